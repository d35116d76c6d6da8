// Paints the designer for a few stop lists, as the control draws it (800 × 200 over the panel's
// background), into PNG files in the build folder for a person to look at.
#include "gradient/drawing_gradient.h"
#include "editor/gradient_designer.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

struct Picture {
    const char* name;
    GradientStopList stops;
};

// Fills an 800 × 200 RGB image with the panel's grey, then paints a 400 × 100 designer at scale
// 2.0 over it.
juce::Image paintDesigner(const GradientStopList& stops)
{
    juce::Image image(juce::Image::RGB, 800, 200, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xFF2B2B2B));
    GradientDesigner designer(drawingGradient(stops), 400, 100, 2.0f);
    designer.paintEntireComponent(g, false);
    return image;
}

TEST(DesignerPictures, WrittenPngsHoldThePaintedPixels)
{
    // Covers the two default stops, an empty list, stops out of order, alphas of 0.5 and 0, and
    // two stops at one position.
    const Picture pictures[] = {
        {"default_blue_to_red", {{0.0, 0.0f, 0.0f, 1.0f, 1.0f}, {1.0, 1.0f, 0.0f, 0.0f, 1.0f}}},
        {"no_stops", {}},
        {"red_green_blue_unsorted",
         {{0.8, 0.0f, 0.0f, 1.0f, 1.0f}, {0.2, 1.0f, 0.0f, 0.0f, 1.0f}, {0.5, 0.0f, 1.0f, 0.0f, 1.0f}}},
        {"translucent_and_transparent",
         {{0.1, 1.0f, 0.5f, 0.0f, 1.0f}, {0.45, 0.2f, 0.6f, 1.0f, 0.5f}, {0.7, 0.0f, 0.0f, 0.0f, 0.0f},
          {0.95, 0.6f, 0.0f, 0.8f, 1.0f}}},
        {"equal_positions", {{0.5, 1.0f, 1.0f, 0.0f, 1.0f}, {0.5, 0.0f, 0.8f, 0.8f, 1.0f}}},
    };

    const juce::File folder(VORLANE_EDITOR_ARTEFACT_DIR);
    // createDirectory also succeeds when the folder already exists, so reruns pass.
    ASSERT_TRUE(folder.createDirectory());
    for (const Picture& picture : pictures) {
        const juce::Image painted = paintDesigner(picture.stops);
        const juce::File file = folder.getChildFile(juce::String(picture.name) + ".png");
        // juce::FileOutputStream appends to an existing file, so the old PNG is deleted first.
        file.deleteFile();
        {
            // Closing this stream at the end of the scope flushes the PNG before it is read back.
            juce::FileOutputStream out(file);
            ASSERT_TRUE(out.openedOk()) << file.getFullPathName();
            ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(painted, out));
        }

        juce::FileInputStream in(file);
        const juce::Image read = juce::PNGImageFormat().decodeImage(in);
        ASSERT_TRUE(read.isValid()) << picture.name;
        ASSERT_EQ(read.getBounds(), painted.getBounds());
        // Every third pixel in both directions is compared on its RGB bits only, with the alpha
        // byte masked off.
        for (int y = 0; y < 200; y += 3)
            for (int x = 0; x < 800; x += 3)
                ASSERT_EQ(read.getPixelAt(x, y).getARGB() & 0xFFFFFF, painted.getPixelAt(x, y).getARGB() & 0xFFFFFF)
                    << picture.name << " at " << x << "," << y;
    }
}

} // namespace
} // namespace vorlane
