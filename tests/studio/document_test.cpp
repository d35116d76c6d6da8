#include "document.h"

#include "build_paths.h"
#include "params/parameter_indices.h"
#include "project_file.h"
#include "streams/param_streams.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

} // namespace
} // namespace vorlane::studio
