// A new frame paints again only what shows something else, and the window then shows what painting
// all of the viewer shows.
#include "peer_painting.h"
#include "viewer_view.h"
#include "window_renderer.h"

#include <gtest/gtest.h>

namespace vorlane::studio {
namespace {

// The layer's shape (transparent around it) in one colour, as the effect fills it.
sim::Layer shapeIn(const PF_Pixel& colour)
{
    sim::Layer frame = sim::makeDefaultLayer(160, 90);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.at(x, y).alpha != 0)
                frame.at(x, y) = PF_Pixel{frame.at(x, y).alpha, colour.red, colour.green, colour.blue};
    return frame;
}

// A viewer in the studio window's look, on a screen of its own.
struct PaintedViewer {
    explicit PaintedViewer(int scale)
    {
        viewer.setLookAndFeel(&look);
        viewer.setBounds(0, 0, 400, 260);
        window = std::make_unique<vorlane::test::PeerPainting>(viewer, scale);
    }
    ~PaintedViewer() { viewer.setLookAndFeel(nullptr); }

    // A display pixel of the layer's pixel (x, y).
    juce::Point<int> pixelOf(float x, float y, int scale) const
    {
        const juce::Point<float> corner = viewer.layerPointAt({}) * -static_cast<float>(viewer.shownZoom());
        return ((corner + juce::Point<float>(x, y) * static_cast<float>(viewer.shownZoom())) *
                static_cast<float>(scale))
            .toInt();
    }

    WindowLook look;
    ViewerView viewer;
    std::unique_ptr<vorlane::test::PeerPainting> window;
};

TEST(ViewerPainting, ANewFramePaintsWhatChangedAndTheWindowShowsTheWholeFrame)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const sim::Layer red = shapeIn(PF_Pixel{255, 255, 0, 0}), blue = shapeIn(PF_Pixel{255, 0, 0, 255});
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("at scale " + std::to_string(scale));
        PaintedViewer played(scale);
        played.viewer.show(red, 160, 90, "frame 1");
        played.window->paintWhole();
        played.viewer.show(blue, 160, 90, "frame 2");
        const juce::RectangleList<int> painted = played.window->paintMarked();
        EXPECT_TRUE(painted.containsPoint(played.pixelOf(80, 45, scale))) << "the shape's middle";
        EXPECT_FALSE(painted.containsPoint(played.pixelOf(3, 3, scale))) << "the transparent corner";
        EXPECT_TRUE(painted.containsPoint(juce::Point<int>(20, 250) * scale)) << "the caption";

        PaintedViewer shown(scale);
        shown.viewer.show(blue, 160, 90, "frame 2");
        shown.window->paintWhole();
        EXPECT_TRUE(vorlane::test::sameBytes(played.window->screen(), shown.window->screen()));

        played.viewer.show(blue, 160, 90, "frame 2");
        EXPECT_FALSE(played.window->paintMarked().containsPoint(played.pixelOf(80, 45, scale)))
            << "the same frame again";
    }
}

} // namespace
} // namespace vorlane::studio
