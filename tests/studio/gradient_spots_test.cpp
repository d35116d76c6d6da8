// What the studio finds under the pointer in the effect's control area, held against what a click
// there does in the effect itself: a press on a stop's handle grabs it, a press on the empty handle
// row adds a stop, any other press does neither.
#include "gradient_spots.h"

#include "build_paths.h"
#include "document.h"
#include "gradient/gradient_stop.h"
#include "params/parameter_indices.h"

#include <gtest/gtest.h>

namespace vorlane::studio {
namespace {

class GradientSpotsTest : public ::testing::Test {
protected:
    // The stops' count and positions, set as the parameters' values.
    void setPositions(const std::vector<double>& positions)
    {
        sim::Instance& instance = doc.instance();
        instance.setParam(param::kColorGradient, sim::ParamValue::ofNumber(static_cast<double>(positions.size())));
        for (size_t t = 0; t < positions.size(); ++t)
            instance.setParam(param::stopPosition(static_cast<int>(t)), sim::ParamValue::ofNumber(positions[t]));
    }

    int count() { return doc.instance().streams().at(param::kColorGradient).def.u.sd.value; }

    // What a single click at the point does in the effect, taken back afterwards.
    GradientSpot clickedSpot(int x, int y)
    {
        const int before = count();
        doc.beginGesture();
        const sim::PanelEventResult result = doc.panel().click(sim::PanelArea::Control, x, y, 1, true);
        const int after = count();
        if (doc.endGesture())
            doc.undo();
        if (result.grabbed >= 0)
            return GradientSpot::Stop;
        return after > before ? GradientSpot::EmptyRow : GradientSpot::Elsewhere;
    }

    // Every few points of the control area and each pixel across the handle row: the spot the
    // studio finds is what a click there does.
    void expectTheSpotsOfTheClicks()
    {
        for (int y : {0, 40, 81, 82, 90, 99})
            for (int x = 0; x < 400; x += y == 90 ? 1 : 7) {
                const GradientSpot found = gradientSpotAt(doc.instance().streams(), x, y);
                ASSERT_EQ(found, clickedSpot(x, y)) << "at " << x << ", " << y;
            }
    }

    Document doc{vorlane::test::kModulePath, sim::Layer{}};
};

TEST_F(GradientSpotsTest, AStopsHandleTheEmptyRowAndTheRestAreWhereTheEffectHasThem)
{
    setPositions({0.0, 0.3, 0.31, 1.0});
    ASSERT_NO_FATAL_FAILURE(expectTheSpotsOfTheClicks());
    EXPECT_FALSE(gradientIsFull(doc.instance().streams()));
}

// With every stop in use, a press on the empty row adds nothing: the studio knows that row and that
// the gradient is full.
TEST_F(GradientSpotsTest, WithEveryStopInUseThePressOnTheEmptyRowAddsNothing)
{
    std::vector<double> positions;
    for (int t = 0; t < kMaxGradientStops; ++t)
        positions.push_back(t / 62.0); // the left half, so that half the row is empty
    setPositions(positions);
    ASSERT_TRUE(gradientIsFull(doc.instance().streams()));
    EXPECT_EQ(gradientSpotAt(doc.instance().streams(), 300, 90), GradientSpot::EmptyRow);
    EXPECT_EQ(clickedSpot(300, 90), GradientSpot::Elsewhere) << "the effect added a 33rd stop";
    EXPECT_EQ(count(), kMaxGradientStops);
}

} // namespace
} // namespace vorlane::studio
