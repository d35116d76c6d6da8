/*
 * Checks how layer pixels and panel pictures become JUCE images. copyLayerToImage must write a
 * layer of PF_Pixels into an ARGB image of the same width, with the colours premultiplied by
 * alpha. imageOfPicture must reproduce an RGB picture pixel for pixel. copyPictureInto must place
 * a picture at an offset on a canvas, dropping whatever falls outside it.
 */
#include "picture_image.h"
#include "viewer_frame.h"

#include <gtest/gtest.h>

namespace vorlane::studio {
namespace {

// Layers small and large (a large one is converted in two bands) keep every pixel's colour and
// alpha in the image, premultiplied as JUCE keeps them.
TEST(ViewerFrame, LayerPixelsBecomeTheImagesPixels)
{
    // These four pixels cover a range of alphas, including 0 and 255, so that premultiplication is
    // tested at both ends.
    const PF_Pixel samples[] = {{255, 10, 200, 30}, {0, 90, 90, 90}, {128, 255, 0, 64}, {1, 255, 255, 255}};
    for (const int side : {4, 300}) {
        sim::Layer layer(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                layer.at(x, y) = samples[(x + 3 * y) % 4];
        juce::Image image;
        copyLayerToImage(layer, image);
        ASSERT_EQ(image.getWidth(), side);
        ASSERT_EQ(image.getFormat(), juce::Image::ARGB);
        const juce::Image::BitmapData bits(image, juce::Image::BitmapData::readOnly);
        for (const auto [x, y] :
             {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 0}, {side - 1, side - 1}, {side / 2, side / 2 + 1}}) {
            const PF_Pixel& p = layer.at(x, y);
            const auto& stored = *reinterpret_cast<const juce::PixelARGB*>(bits.getPixelPointer(x, y));
            const std::string where = std::to_string(side) + ": " + std::to_string(x) + "," + std::to_string(y);
            EXPECT_EQ(stored.getAlpha(), p.alpha) << where;
            // The expected value is premultiplied; for example, red 255 at alpha 30 is stored as
            // 30. Half a unit of rounding is allowed.
            EXPECT_NEAR(stored.getRed(), p.red * p.alpha / 255.0, 0.5) << where;
            EXPECT_NEAR(stored.getGreen(), p.green * p.alpha / 255.0, 0.5) << where;
            EXPECT_NEAR(stored.getBlue(), p.blue * p.alpha / 255.0, 0.5) << where;
        }
    }
}

TEST(PictureImage, PanelPicturesKeepTheirColoursAndClipAtTheEdges)
{
    sim::RgbPicture picture{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        picture.rgb.insert(picture.rgb.end(), {uint8_t(40 * i), uint8_t(255 - 40 * i), uint8_t(7 * i)});
    const juce::Image image = imageOfPicture(picture);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint8_t* p = picture.pixel(x, y);
            EXPECT_EQ(image.getPixelAt(x, y), juce::Colour(p[0], p[1], p[2])) << x << "," << y;
        }

    juce::Image canvas(juce::Image::RGB, 4, 4, true, juce::SoftwareImageType());
    // Placed at 2,3 on a 4×4 canvas, the picture's columns land at x 2 and 3 and its first row at
    // y 3. Everything else falls outside.
    copyPictureInto(canvas, picture, 2, 3); // only the top-left 2 × 1 pixels land inside
    EXPECT_EQ(canvas.getPixelAt(2, 3), image.getPixelAt(0, 0));
    EXPECT_EQ(canvas.getPixelAt(3, 3), image.getPixelAt(1, 0));
    // The canvas was created cleared, so pixels beside and above the copy stay black.
    EXPECT_EQ(canvas.getPixelAt(1, 3), juce::Colour(0, 0, 0));
    EXPECT_EQ(canvas.getPixelAt(2, 2), juce::Colour(0, 0, 0));
}

} // namespace
} // namespace vorlane::studio
