/*
 * Checks the conversion of the effect's RGB panel pictures into JUCE images: each pixel keeps its
 * colour, and copying an area into a canvas of another size writes only where the area, the
 * picture and the canvas overlap.
 */
#include "picture_image.h"

#include <gtest/gtest.h>

namespace vorlane::studio {
namespace {

TEST(PictureImage, PanelPicturesKeepTheirColoursAndClipAtTheEdges)
{
    // Pixel i gets (40i, 255 − 40i, 7i), so all six pixels differ and a swapped channel or
    // position would show.
    sim::RgbPicture picture{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        picture.rgb.insert(picture.rgb.end(), {uint8_t(40 * i), uint8_t(255 - 40 * i), uint8_t(7 * i)});
    const juce::Image image = imageOfPicture(picture);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint8_t* p = picture.pixel(x, y);
            EXPECT_EQ(image.getPixelAt(x, y), juce::Colour(p[0], p[1], p[2])) << x << "," << y;
        }

    // An area of it into an image of another size: only what lies inside both is copied.
    juce::Image canvas(juce::Image::RGB, 2, 4, true, juce::SoftwareImageType());
    // The canvas was made cleared, so any pixel left black was not written; row 2 lies past the
    // picture's two rows.
    copyPictureArea(canvas, picture, {1, 1, 5, 5});
    EXPECT_EQ(canvas.getPixelAt(1, 1), image.getPixelAt(1, 1));
    EXPECT_EQ(canvas.getPixelAt(0, 1), juce::Colour(0, 0, 0)) << "left of the area";
    EXPECT_EQ(canvas.getPixelAt(1, 0), juce::Colour(0, 0, 0)) << "above the area";
    EXPECT_EQ(canvas.getPixelAt(1, 2), juce::Colour(0, 0, 0)) << "below the picture";
}

} // namespace
} // namespace vorlane::studio
