// Undo and redo of whole states: each step keeps the state from before a user's gesture and the
// gesture's name. The stack also knows whether the state shown is the one last saved, however it got
// there.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorlane::studio {

template <typename State>
class UndoStack {
public:
    // A gesture, of this name, changed the state; before is what it was. What could be redone is
    // dropped.
    void record(State before, std::string name)
    {
        if (saved && *saved > position)
            saved.reset(); // the saved state was on the branch that is now dropped
        redoable.clear();
        undoable.push_back({std::move(before), std::move(name)});
        ++position;
    }

    bool canUndo() const { return !undoable.empty(); }
    bool canRedo() const { return !redoable.empty(); }
    // The name of the gesture that undo would take back, or redo do again; empty when there is none.
    std::string undoName() const { return undoable.empty() ? std::string() : undoable.back().name; }
    std::string redoName() const { return redoable.empty() ? std::string() : redoable.back().name; }

    // The state to go back to, given the one shown now (kept for redo); nothing when there is none.
    std::optional<State> undo(State current) { return step(undoable, redoable, std::move(current), -1); }
    std::optional<State> redo(State current) { return step(redoable, undoable, std::move(current), +1); }

    // The state shown now is the one on disk.
    void markSaved() { saved = position; }
    bool atSavedState() const { return saved && *saved == position; }

    void clear()
    {
        undoable.clear();
        redoable.clear();
        position = 0;
        saved = 0;
    }

private:
    struct Step {
        State state;
        std::string name;
    };

    // The step moves to the other stack with the state shown now: the same gesture, undone or redone.
    std::optional<State> step(std::vector<Step>& from, std::vector<Step>& to, State current, int direction)
    {
        if (from.empty())
            return std::nullopt;
        Step target = std::move(from.back());
        from.pop_back();
        to.push_back({std::move(current), std::move(target.name)});
        position += direction;
        return std::move(target.state);
    }

    std::vector<Step> undoable;
    std::vector<Step> redoable;
    long position = 0;             // steps recorded, less those undone
    std::optional<long> saved = 0; // the position saved last; none when it can no longer be reached
};

} // namespace vorlane::studio
