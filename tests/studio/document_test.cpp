#include "document.h"

#include "build_paths.h"
#include "params/parameter_indices.h"
#include "project_file.h"
#include "streams/param_streams.h"
#include "temp_folder.h"
#include "timeline_colours.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace vorlane::studio {
namespace {

using param::kFrequency;
using param::kSeed;
constexpr int kFirstStopPosition = param::stopPosition(0);

class DocumentTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return (folder / name).string(); }

    static double number(Document& doc, int index)
    {
        const PF_ParamDef& def = doc.instance().streams().at(index).def;
        return def.param_type == PF_Param_SLIDER ? def.u.sd.value : def.u.fs_d.value;
    }

    // A gradient gesture with the mouse: the first stop's handle pressed and dragged by dx.
    static void dragFirstStop(Document& doc, int dx)
    {
        doc.beginGesture();
        doc.panel().click(sim::PanelArea::Control, 12, 90, 1, false);
        doc.panel().drag(12 + dx / 2, 90, false);
        doc.panel().drag(12 + dx, 90, true);
        doc.endGesture();
    }

    vorlane::test::TempFolder folder{"studio_document"};
    Document doc{vorlane::test::kModulePath, sim::Layer{}};
};

TEST_F(DocumentTest, ANewDocumentHasNothingToSaveOrUndo)
{
    EXPECT_FALSE(doc.unsaved());
    EXPECT_FALSE(doc.canUndo());
    EXPECT_TRUE(doc.path().empty());
    EXPECT_EQ(doc.layer().width(), 1280);
}

TEST_F(DocumentTest, AGestureIsOneUndoStepThatRestoresEveryValueAndTheSequenceData)
{
    const InstanceState start = captureState(doc.instance());
    doc.beginGesture();
    for (double f : {1.0, 2.0, 3.5})
        doc.instance().setParam(kFrequency, sim::ParamValue::ofNumber(f));
    doc.instance().setParam(kSeed, sim::ParamValue::ofNumber(77));
    EXPECT_TRUE(doc.endGesture());
    dragFirstStop(doc, 100);
    EXPECT_GT(number(doc, kFirstStopPosition), 0.2);
    EXPECT_TRUE(doc.unsaved());

    ASSERT_TRUE(doc.undo()); // the drag
    EXPECT_EQ(number(doc, kFirstStopPosition), 0.0);
    EXPECT_EQ(number(doc, kFrequency), 3.5);
    ASSERT_TRUE(doc.undo()); // the whole number gesture at once
    EXPECT_EQ(captureState(doc.instance()).project, start.project);
    EXPECT_EQ(captureState(doc.instance()).sequence, start.sequence);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.unsaved());

    ASSERT_TRUE(doc.redo());
    ASSERT_TRUE(doc.redo());
    EXPECT_GT(number(doc, kFirstStopPosition), 0.2);
    EXPECT_EQ(number(doc, kSeed), 77);
    EXPECT_TRUE(doc.host().breaches().empty());
}

TEST_F(DocumentTest, AGestureThatChangesNothingRecordsNothing)
{
    doc.beginGesture();
    doc.panel().click(sim::PanelArea::Control, 200, 10, 1, true); // a click on the bar away from the stops' row
    const bool changed = doc.endGesture();
    doc.beginGesture();
    doc.instance().setParam(kFrequency, sim::ParamValue::ofNumber(number(doc, kFrequency)));
    EXPECT_FALSE(doc.endGesture());
    EXPECT_EQ(doc.canUndo(), changed);
}

TEST_F(DocumentTest, SavingMarksTheDocumentSavedAndUndoingPastItDoesNot)
{
    dragFirstStop(doc, 60);
    doc.saveAs(file("a.json"));
    EXPECT_FALSE(doc.unsaved());
    EXPECT_EQ(doc.path(), file("a.json"));
    doc.undo();
    EXPECT_TRUE(doc.unsaved());
    doc.redo();
    EXPECT_FALSE(doc.unsaved());

    // What was saved is the document as it showed, and it opens the same.
    Document reopened(vorlane::test::kModulePath, sim::Layer{});
    reopened.open(file("a.json"));
    EXPECT_EQ(captureState(reopened.instance()).project, captureState(doc.instance()).project);
    EXPECT_FALSE(reopened.unsaved());
    EXPECT_FALSE(reopened.canUndo());
}

TEST_F(DocumentTest, SaveWithoutAFileIsRefused)
{
    EXPECT_THROW(doc.save(), std::runtime_error);
}

TEST_F(DocumentTest, ADamagedProjectIsRefusedAndTheDocumentKeepsItsState)
{
    dragFirstStop(doc, 60);
    std::ofstream(file("bad.json")) << "{\"format\": \"vorlane-project\", \"format_version\": 1";
    const std::string before = captureState(doc.instance()).project;
    sim::Instance* instance = &doc.instance();
    EXPECT_THROW(doc.open(file("bad.json")), sim::ProjectError);
    EXPECT_EQ(&doc.instance(), instance);
    EXPECT_EQ(captureState(doc.instance()).project, before);
    EXPECT_TRUE(doc.canUndo());
    EXPECT_TRUE(doc.unsaved());
}

TEST_F(DocumentTest, ResetPutsTheDeclaredDefaultsBackAsOneStep)
{
    dragFirstStop(doc, 60);
    doc.beginGesture();
    doc.panel().typeNumber(kFrequency, "7");
    doc.endGesture();
    doc.beginGesture();
    EXPECT_EQ(doc.panel().reset().code, PF_Err_NONE);
    EXPECT_TRUE(doc.endGesture());
    EXPECT_EQ(number(doc, kFrequency), 0.5);
    EXPECT_EQ(number(doc, kFirstStopPosition), 0.0);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(number(doc, kFrequency), 7.0);
}

// Each gesture's step is named for what it did, and Undo and Redo name it on the way back and forth.
TEST_F(DocumentTest, EachStepIsNamedForWhatTheGestureDid)
{
    using Panel = sim::ControlPanel;
    const struct {
        const char* name;
        std::function<void(Panel&)> act;
        std::string given; // the name the panel gives, or none
    } cases[] = {
        {"Add Stop", [](Panel& p) { p.click(sim::PanelArea::Control, 200, 90, 1, true); }, ""},
        {"Move Stop",
         [](Panel& p) {
             p.click(sim::PanelArea::Control, 200, 90, 1, false);
             p.drag(250, 90, true);
         },
         ""},
        // The first stop dragged past the others: the triplets take the stops in their new order.
        {"Move Stop",
         [](Panel& p) {
             p.click(sim::PanelArea::Control, 12, 90, 1, false);
             p.drag(395, 90, true);
         },
         ""},
        {"Change Colour",
         [this](Panel& p) {
             doc.host().queuePickerAnswer(PF_PixelFloat{1.0f, 0.2f, 0.8f, 0.4f});
             p.click(sim::PanelArea::Control, 250, 90, 2, false);
         },
         ""},
        {"Remove Stop",
         [](Panel& p) {
             p.click(sim::PanelArea::Control, 250, 90, 1, false);
             p.drag(250, 200, true);
         },
         ""},
        {"Change Frequency", [](Panel& p) { p.typeNumber(kFrequency, "2*3"); }, ""},
        {"Change Seed", [](Panel& p) { p.wheelNumber(kSeed, 2, false); }, ""},
        {"Change Loop", [](Panel& p) { p.toggle(param::kLoop); }, ""},
        {"Reset", [](Panel& p) { p.reset(); }, "Reset"},
    };
    for (const auto& c : cases) {
        doc.beginGesture();
        c.act(doc.panel());
        ASSERT_TRUE(doc.endGesture(c.given)) << c.name << " changed nothing";
        EXPECT_EQ(doc.undoName(), c.name);
        EXPECT_EQ(doc.redoName(), "");
    }
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
        EXPECT_EQ(doc.undoName(), c->name);
        ASSERT_TRUE(doc.undo());
        EXPECT_EQ(doc.redoName(), c->name);
    }
    EXPECT_FALSE(doc.canUndo());
}

// Undo in the middle of a gesture (the mouse wheel's, which has no release to end it) takes back
// what the gesture did so far, and redo does it again.
TEST_F(DocumentTest, UndoDuringAGestureEndsItAndTakesItBack)
{
    const double before = number(doc, kFrequency);
    doc.beginGesture();
    EXPECT_FALSE(doc.canUndo()) << "nothing has changed yet";
    doc.panel().wheelNumber(kFrequency, 3, false);
    EXPECT_TRUE(doc.canUndo());
    EXPECT_EQ(doc.undoName(), "Change Frequency");
    ASSERT_TRUE(doc.undo());
    EXPECT_FALSE(doc.inGesture());
    EXPECT_EQ(number(doc, kFrequency), before);
    EXPECT_EQ(doc.redoName(), "Change Frequency");
    ASSERT_TRUE(doc.redo());
    EXPECT_NE(number(doc, kFrequency), before);
}

TEST_F(DocumentTest, WhatTheInstanceEvaluatesSharesOneBudgetUntilTheProgramEndsIt)
{
    // Five parameters whose expressions run away: more than one budget can turn off.
    doc.saveAs(file("runaway.json"));
    nlohmann::json project = nlohmann::json::parse(std::ifstream(file("runaway.json")));
    for (int i = 0; i < 5; ++i)
        project["params"][i]["expression"] = {{"text", "for (;;) {}"}, {"enabled", true}};
    std::ofstream(file("runaway.json")) << project.dump();
    const auto turnedOff = [](const std::vector<std::string>& notes) {
        return std::count_if(notes.begin(), notes.end(),
                             [](const std::string& note) { return note.find("turned off") != std::string::npos; });
    };
    std::vector<std::function<void()>> ends;
    doc.setBudgetEnding([&ends](std::function<void()> end) { ends.push_back(std::move(end)); });

    // Opening evaluates them once, and the first frame goes on with what is left of that budget:
    // nothing, so the rest are left out of it.
    doc.open(file("runaway.json"));
    const std::vector<std::string> opened = doc.takeExpressionNotes();
    EXPECT_GE(turnedOff(opened), 1);
    EXPECT_EQ(opened.size(), static_cast<size_t>(turnedOff(opened)) + 1) << "the note on those left out";
    ASSERT_EQ(ends.size(), 1u) << "no budget went on from opening";
    doc.instance().expressions().valuesAt(0);
    doc.panel().drawPanel();
    frameColours(doc.instance(), 30.0, 150);
    EXPECT_TRUE(doc.takeExpressionNotes().empty()) << "ran on a spent budget, or said the same note again";
    EXPECT_EQ(ends.size(), 1u);

    // Once the program ends it, the next evaluation has a budget of its own.
    ends.front()();
    doc.instance().expressions().valuesAt(0);
    EXPECT_GE(turnedOff(doc.takeExpressionNotes()), 1);
    EXPECT_EQ(ends.size(), 2u);
    doc.setBudgetEnding({});
}

} // namespace
} // namespace vorlane::studio
