// The window's renderer writes the pixels JUCE's own software renderer writes, whether it copies an
// opaque image row by row or leaves the drawing to JUCE.
#include "peer_painting.h"
#include "window_renderer.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorlane::studio {
namespace {

// The same seed always gives the same image. Every pixel gets a random 32-bit colour, so the image
// needn't be cleared first.
juce::Image noise(juce::Image::PixelFormat format, int width, int height, int seed)
{
    juce::Image image(format, width, height, false, juce::SoftwareImageType());
    juce::Random random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt(x, y, juce::Colour(static_cast<juce::uint32>(random.nextInt())));
    return image;
}

TEST(WindowRenderer, WritesThePixelsOfJucesRendererWhereverAnImageLands)
{
    // Two sources of one size and different seeds: one opaque, one whose random alpha forces
    // blending.
    const juce::Image rgb = noise(juce::Image::RGB, 37, 23, 1);
    const juce::Image argb = noise(juce::Image::ARGB, 37, 23, 2);
    const juce::RectangleList<int> wholeTarget(juce::Rectangle<int>(0, 0, 64, 48));
    // A first clip of two rectangles rather than one, so the renderer can't treat it as a single
    // area.
    juce::RectangleList<int> twoAreas(juce::Rectangle<int>(2, 3, 20, 11));
    twoAreas.add(juce::Rectangle<int>(30, 20, 25, 25));
    const struct {
        const char* name;
        juce::RectangleList<int> clip; // the context's first clip, in the target's pixels
        std::function<void(juce::Graphics&)> draw;
    } cases[] = {
        {"at whole pixels", wholeTarget, [&](juce::Graphics& g) { g.drawImageAt(rgb, 3, 5); }},
        {"at the display's pixels under a scale of 2", wholeTarget,
         [&](juce::Graphics& g) {
             g.addTransform(juce::AffineTransform::scale(2.0f));
             // The two scales cancel, so the image still lands on whole target pixels although the
             // context has carried a transform.
             g.addTransform(juce::AffineTransform::scale(0.5f));
             g.drawImageAt(rgb, 7, 9);
         }},
        {"in two areas, less one", twoAreas,
         [&](juce::Graphics& g) {
             // Cuts a 4 × 4 hole out of the clip.
             g.excludeClipRegion({10, 6, 4, 4});
             g.drawImageAt(rgb, 1, 1);
         }},
        {"partly off the target", wholeTarget, [&](juce::Graphics& g) { g.drawImageAt(rgb, -10, 40); }},
        {"an eighth of a pixel off", wholeTarget,
         [&](juce::Graphics& g) { g.drawImageTransformed(rgb, juce::AffineTransform::translation(3.1f, 5.0f)); }},
        {"a quarter of a pixel off", wholeTarget,
         [&](juce::Graphics& g) { g.drawImageTransformed(rgb, juce::AffineTransform::translation(3.25f, 5.0f)); }},
        {"a quarter of a pixel off at low quality", wholeTarget,
         [&](juce::Graphics& g) {
             g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
             g.drawImageTransformed(rgb, juce::AffineTransform::translation(3.25f, 5.0f));
         }},
        {"scaled", wholeTarget,
         [&](juce::Graphics& g) { g.drawImageTransformed(rgb, juce::AffineTransform::scale(1.5f)); }},
        {"at half opacity", wholeTarget,
         [&](juce::Graphics& g) {
             g.setOpacity(0.5f);
             g.drawImageAt(rgb, 3, 5);
         }},
        {"clipped by a path", wholeTarget,
         [&](juce::Graphics& g) {
             juce::Path ellipse;
             ellipse.addEllipse(0.0f, 0.0f, 40.0f, 30.0f);
             // A non-rectangular clip leaves partly covered edge pixels.
             g.reduceClipRegion(ellipse);
             g.drawImageAt(rgb, 3, 5);
         }},
        {"with alpha", wholeTarget, [&](juce::Graphics& g) { g.drawImageAt(argb, 3, 5); }},
        {"in a transparency layer", wholeTarget,
         [&](juce::Graphics& g) {
             g.beginTransparencyLayer(0.5f);
             g.drawImageAt(rgb, 3, 5);
             g.endTransparencyLayer();
         }},
    };
    // Every case runs on both an ARGB and an RGB target, so each is checked with and without the
    // opaque target that a row copy needs.
    for (const juce::Image::PixelFormat format : {juce::Image::ARGB, juce::Image::RGB})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == juce::Image::ARGB ? ", with alpha" : ", opaque"));
            // Both targets start from the same noise, so pixels the draw must leave alone are
            // compared too.
            const juce::Image byJuce = noise(format, 64, 48, 3), byWindow = byJuce.createCopy();
            {
                juce::LowLevelGraphicsSoftwareRenderer context(byJuce, {}, c.clip);
                juce::Graphics g(context);
                c.draw(g);
            }
            {
                const auto context = WindowLook().createGraphicsContext(byWindow, {}, c.clip);
                // Without this the test could end up comparing JUCE's renderer with itself.
                ASSERT_NE(dynamic_cast<WindowRenderer*>(context.get()), nullptr);
                juce::Graphics g(*context);
                c.draw(g);
            }
            EXPECT_TRUE(vorlane::test::sameBytes(byJuce, byWindow));
        }
}

} // namespace
} // namespace vorlane::studio
