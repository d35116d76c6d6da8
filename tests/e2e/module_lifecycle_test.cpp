// Loading and unloading the module with gestures and draws in between: everything the effect
// builds is gone by the end of each event, and JUCE's singletons when the module is unloaded
// (LeakSanitizer reports anything left, in a sanitizer build).
#include "bridge_fixture.h"

namespace vorlane::sim::test {
namespace {

TEST(ModuleLifecycleTest, ThreeLoadsWithGesturesAndDrawsLeaveNothingBehind)
{
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        auto host = loadHost();
        Instance& instance = applyOk(*host);
        {
            ControlPanel panel(instance);
            panel.click(PanelArea::Control, 12, kHandleRowY, 1, false);
            panel.drag(100, kHandleRowY, false);
            panel.drag(120, kHandleRowY, true);
            host->queuePickerAnswer(std::nullopt);
            panel.click(PanelArea::Control, 120, kHandleRowY, 2, false);
            panel.click(PanelArea::Control, 200, 40, 1, false); // left open: the panel ends it
            const RgbPicture picture = panel.drawPanel();
            EXPECT_EQ(picture.width, 440);
        }
        expectCleanShutdown(*host);
    }
}

} // namespace
} // namespace vorlane::sim::test
