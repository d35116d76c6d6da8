#include "picture_image.h"

#include <gtest/gtest.h>

namespace vorlane::studio {
namespace {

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
    copyPictureInto(canvas, picture, 2, 3); // only the top-left 2 × 1 pixels land inside
    EXPECT_EQ(canvas.getPixelAt(2, 3), image.getPixelAt(0, 0));
    EXPECT_EQ(canvas.getPixelAt(3, 3), image.getPixelAt(1, 0));
    EXPECT_EQ(canvas.getPixelAt(1, 3), juce::Colour(0, 0, 0));
    EXPECT_EQ(canvas.getPixelAt(2, 2), juce::Colour(0, 0, 0));
}

} // namespace
} // namespace vorlane::studio
