#include "undo_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane::studio {
namespace {

// A document's state stands in as a number; each edit adds one.
struct Edits {
    UndoStack<int> stack;
    int state = 0;

    void edit()
    {
        stack.record(state, "Edit " + std::to_string(state + 1));
        ++state;
    }
    bool undo()
    {
        const auto target = stack.undo(state);
        if (target)
            state = *target;
        return target.has_value();
    }
    bool redo()
    {
        const auto target = stack.redo(state);
        if (target)
            state = *target;
        return target.has_value();
    }
};

TEST(UndoStack, UndoAndRedoWalkTheStatesInOrder)
{
    Edits e;
    e.edit();
    e.edit();
    e.edit();
    ASSERT_EQ(e.state, 3);
    EXPECT_TRUE(e.undo());
    EXPECT_EQ(e.state, 2);
    EXPECT_TRUE(e.undo());
    EXPECT_TRUE(e.undo());
    EXPECT_EQ(e.state, 0);
    EXPECT_FALSE(e.undo());
    EXPECT_EQ(e.state, 0);
    EXPECT_TRUE(e.redo());
    EXPECT_TRUE(e.redo());
    EXPECT_EQ(e.state, 2);
    EXPECT_TRUE(e.stack.canRedo());
}

// Each step keeps its gesture's name whichever way it goes: undo names the last edit, redo the one
// undone last.
TEST(UndoStack, UndoAndRedoNameTheStepTheyWouldTake)
{
    Edits e;
    EXPECT_EQ(e.stack.undoName(), "");
    e.edit();
    e.edit();
    EXPECT_EQ(e.stack.undoName(), "Edit 2");
    EXPECT_EQ(e.stack.redoName(), "");
    e.undo();
    EXPECT_EQ(e.stack.undoName(), "Edit 1");
    EXPECT_EQ(e.stack.redoName(), "Edit 2");
    e.undo();
    EXPECT_EQ(e.stack.undoName(), "");
    EXPECT_EQ(e.stack.redoName(), "Edit 1");
    e.redo();
    EXPECT_EQ(e.stack.undoName(), "Edit 1");
    EXPECT_EQ(e.stack.redoName(), "Edit 2");
}

TEST(UndoStack, AnEditAfterUndoDropsWhatCouldBeRedone)
{
    Edits e;
    e.edit();
    e.edit();
    e.undo();
    e.state = 10; // a different edit from state 1
    e.stack.record(1, "Other");
    EXPECT_FALSE(e.stack.canRedo());
    EXPECT_FALSE(e.redo());
    EXPECT_TRUE(e.undo());
    EXPECT_EQ(e.state, 1);
}

// Whether the state shown is the saved one, after each action of a session.
TEST(UndoStack, KnowsWhetherTheStateShownIsTheSavedOne)
{
    struct Case {
        const char* actions; // e edit, u undo, r redo, s save
        std::vector<bool> saved;
    };
    const Case cases[] = {
        {"", {}},
        {"e", {false}},
        {"eu", {false, true}},
        {"esu", {false, true, false}},
        {"esur", {false, true, false, true}},
        {"eesuu", {false, false, true, false, false}},
        // The saved state was undone and replaced by another edit: it cannot be reached again.
        {"esuer", {false, true, false, false, false}},
        {"esueu", {false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        Edits e;
        EXPECT_TRUE(e.stack.atSavedState()) << "a new document";
        std::vector<bool> seen;
        for (const char* a = c.actions; *a != '\0'; ++a) {
            if (*a == 'e')
                e.edit();
            else if (*a == 'u')
                e.undo();
            else if (*a == 'r')
                e.redo();
            else
                e.stack.markSaved();
            seen.push_back(e.stack.atSavedState());
        }
        EXPECT_EQ(seen, c.saved) << c.actions;
    }
}

TEST(UndoStack, ClearForgetsEverythingAndCountsAsSaved)
{
    Edits e;
    e.edit();
    e.edit();
    e.undo();
    e.stack.clear();
    EXPECT_FALSE(e.stack.canUndo());
    EXPECT_FALSE(e.stack.canRedo());
    EXPECT_TRUE(e.stack.atSavedState());
}

} // namespace
} // namespace vorlane::studio
