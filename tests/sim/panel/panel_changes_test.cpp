// The panel brought up to date after a change draws again only what changed (the rows whose values
// moved, the effect's areas whose drawing came out different) and then shows, byte for byte, what
// drawing the whole panel anew shows.
#include "bridge_fixture.h"
#include "params/parameter_indices.h"

#include <string>
#include <vector>

namespace vorlane::sim::test {
namespace {

using namespace param; // the effect's parameter indices

// A part of the panel a change may draw again.
enum class Part { FrequencyRow, ColourOutRow, Title, Control, Whole };

// What a case changes after the panel was drawn whole.
enum class Change { Nothing, Time, Number, Stop, RowShown, Scale };

struct ChangeCase {
    const char* name;
    int displayScale;
    Change change;
    std::vector<Part> drawnAgain; // in the order the panel draws them
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class PanelChanges : public BridgeTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void make(Change change)
    {
        switch (change) {
        case Change::Nothing:
            break;
        case Change::Time:
            instance->setTime(1.5);
            break;
        case Change::Number:
            ASSERT_EQ(panel->typeNumber(kFrequency, "7").outcome.code, PF_Err_NONE);
            break;
        case Change::Stop:
            setStops({{0.0, kOpaqueBlue, 100.0}, {0.3, kOpaqueRed, 100.0}});
            break;
        case Change::RowShown:
            ASSERT_EQ(panel->toggle(kLoop).code, PF_Err_NONE);
            break;
        case Change::Scale:
            panel->setDisplayScale(2);
            break;
        }
    }

    // Where each part lies, in panel points.
    CanvasRect where(Part part) const
    {
        const auto rowOf = [this](int index) {
            const int top = panel->rowOf(index).value().top;
            return CanvasRect{0, top, ControlPanel::kPanelWidth, top + ControlPanel::kRowHeight};
        };
        const auto areaOf = [this](PanelArea area) {
            const PF_Rect f = panel->frame(area);
            return CanvasRect{f.left, f.top, f.right + 1, f.bottom + 1};
        };
        switch (part) {
        case Part::FrequencyRow:
            return rowOf(kFrequency);
        case Part::ColourOutRow:
            return rowOf(kColorOut);
        case Part::Title:
            return areaOf(PanelArea::Title);
        case Part::Control:
            return areaOf(PanelArea::Control);
        case Part::Whole:
            break;
        }
        return CanvasRect{0, 0, ControlPanel::kPanelWidth, panel->picture().height / panel->displayScale()};
    }
};

std::vector<std::tuple<int, int, int, int>> corners(const std::vector<CanvasRect>& rects)
{
    std::vector<std::tuple<int, int, int, int>> result;
    for (const CanvasRect& r : rects)
        result.emplace_back(r.left, r.top, r.right, r.bottom);
    return result;
}

TEST_P(PanelChanges, DrawOnlyWhatChangedAndLeaveThePanelAsAWholeDrawingWould)
{
    const ChangeCase& c = GetParam();
    panel->setDisplayScale(c.displayScale);
    panel->drawPanel();
    make(c.change);

    const std::vector<CanvasRect> drawn = panel->drawChanges();
    std::vector<CanvasRect> expected;
    for (const Part part : c.drawnAgain)
        expected.push_back(where(part));
    EXPECT_EQ(corners(drawn), corners(expected));

    const RgbPicture updated = panel->picture();
    const RgbPicture whole = panel->drawPanel();
    ASSERT_EQ(updated.width, whole.width);
    ASSERT_EQ(updated.height, whole.height);
    EXPECT_TRUE(updated.rgb == whole.rgb) << "the panel brought up to date differs from the panel drawn anew";
    EXPECT_TRUE(panel->drawChanges().empty()) << "drawn twice, nothing is left to draw";
}

const ChangeCase kChanges[] = {
    {"NothingChanged", 1, Change::Nothing, {}},
    // "Color Out" follows the time; the stops, and so the effect's drawing, do not.
    {"TimeMoved", 1, Change::Time, {Part::ColourOutRow}},
    {"TimeMovedAtScaleTwo", 2, Change::Time, {Part::ColourOutRow}},
    // At time 0 "Color Out" is the same at any frequency: the Frequency row alone changes.
    {"NumberTyped", 1, Change::Number, {Part::FrequencyRow}},
    {"StopMoved", 1, Change::Stop, {Part::ColourOutRow, Part::Title, Part::Control}},
    // "Loop time (sec)" appears under Loop: every row under it moves.
    {"RowShown", 1, Change::RowShown, {Part::Whole}},
    {"ScaleChanged", 1, Change::Scale, {Part::Whole}},
};

INSTANTIATE_TEST_SUITE_P(Changes, PanelChanges, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorlane::sim::test
