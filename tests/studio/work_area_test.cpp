// The work area as I, O and Clear set it, the frames it leaves to play in a composition that may
// have been made shorter since, and the document that keeps it.
#include "document.h"
#include "work_area.h"

#include "build_paths.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace vorlane::studio {
namespace {

// Frames 0 to 149, so 149 is the composition's last frame.
constexpr int kFrames = 150;

TEST(WorkArea, IAndOSetItsEndsAndMoveTheOtherEndWhenItWouldCross)
{
    const struct {
        const char* what;
        std::optional<FrameSpan> before;
        char key; // 'I' sets the start, 'O' the end
        int frame;
        FrameSpan after;
    } cases[] = {
        {"I without one: from there to the end", std::nullopt, 'I', 40, {40, 149}},
        {"O without one: from the start to there", std::nullopt, 'O', 40, {0, 40}},
        {"I before its end keeps the end", FrameSpan{10, 90}, 'I', 40, {40, 90}},
        {"O after its start keeps the start", FrameSpan{10, 90}, 'O', 40, {10, 40}},
        {"I on its end: one frame", FrameSpan{10, 90}, 'I', 90, {90, 90}},
        {"O on its start: one frame", FrameSpan{10, 90}, 'O', 10, {10, 10}},
        {"I after its end: on to the composition's end", FrameSpan{10, 90}, 'I', 120, {120, 149}},
        {"O before its start: from the composition's start", FrameSpan{10, 90}, 'O', 5, {0, 5}},
        {"an end beyond a shorter composition is brought in", FrameSpan{10, 400}, 'I', 20, {20, 149}},
    };
    for (const auto& c : cases) {
        const FrameSpan after = c.key == 'I' ? workAreaStartingAt(c.before, c.frame, kFrames)
                                             : workAreaEndingAt(c.before, c.frame, kFrames);
        EXPECT_EQ(after, c.after) << c.what << ": " << after.first << " to " << after.last;
    }
}

TEST(WorkArea, PlaysItsFramesWithinTheCompositionOrTheWholeComposition)
{
    const struct {
        const char* what;
        std::optional<FrameSpan> area;
        FrameSpan played;
    } cases[] = {
        {"none: the whole composition", std::nullopt, {0, 149}},
        {"within it", FrameSpan{30, 59}, {30, 59}},
        {"past a shorter composition's end: cut there", FrameSpan{100, 400}, {100, 149}},
        {"wholly past its end: the whole composition", FrameSpan{200, 400}, {0, 149}},
    };
    for (const auto& c : cases) {
        // Without an area, or with one that starts past the last frame, the whole 0..149 plays. An
        // area that only runs past the end is cut at 149.
        const FrameSpan played = framesToPlay(c.area, kFrames);
        EXPECT_EQ(played, c.played) << c.what << ": " << played.first << " to " << played.last;
    }
}

// The document keeps the work area and the current frame in its view, which the project saves.
TEST(WorkArea, TheDocumentKeepsItWithTheCurrentFrameInTheProject)
{
    vorlane::test::TempFolder folder("studio_work_area");
    const std::string project = (folder.path() / "project.json").string();
    // Both documents are made alike, so only open() can account for the second one's work area and
    // frame.
    Document doc(vorlane::test::kModulePath, sim::makeDefaultLayer(64, 36));
    EXPECT_FALSE(doc.workArea().has_value());
    EXPECT_EQ(doc.framesToPlay(), (FrameSpan{0, doc.composition().frameCount() - 1}));
    doc.setWorkArea(FrameSpan{30, 59});
    EXPECT_EQ(doc.framesToPlay(), (FrameSpan{30, 59}));

    doc.setCurrentFrame(45);
    EXPECT_EQ(doc.currentFrame(), 45);
    // The effect instance's time follows the current frame, as the frame divided by the
    // composition's fps.
    EXPECT_DOUBLE_EQ(doc.instance().time(), 45 / doc.composition().fps);
    // A frame past the end is clamped to the last frame rather than refused.
    doc.setCurrentFrame(1000);
    EXPECT_EQ(doc.currentFrame(), doc.composition().frameCount() - 1);
    // Set back to 45 so the saved project holds a frame that was set, not one that was clamped.
    doc.setCurrentFrame(45);
    doc.saveAs(project);

    Document opened(vorlane::test::kModulePath, sim::makeDefaultLayer(64, 36));
    opened.open(project);
    ASSERT_TRUE(opened.workArea().has_value());
    EXPECT_EQ(*opened.workArea(), (FrameSpan{30, 59}));
    EXPECT_EQ(opened.currentFrame(), 45);

    // nullopt clears the work area, and playback then goes back to the whole composition.
    doc.setWorkArea(std::nullopt);
    EXPECT_FALSE(doc.workArea().has_value());
}

} // namespace
} // namespace vorlane::studio
