/*
 * Paints one stop handle in three layers: a light grey roof and a shadow, then the stop's colour
 * over white in a square swatch at the bottom, then a black outline of roof, walls and floor.
 */
#include "editor/colour_point.h"

namespace vorlane {

GradientDesigner::ColourPoint::ColourPoint(double pointPosition, juce::Colour pointColour)
    : position(pointPosition), colour(pointColour)
{
}

void GradientDesigner::ColourPoint::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const float half = static_cast<float>(w) * 0.5f;
    const float right = static_cast<float>(w);
    // The swatch is the bottom w × w square, shrunk 2 pixels on each side; a 12 × 18 handle gives
    // an 8 × 8 swatch at (2, 8).
    const juce::Rectangle<int> swatch = getLocalBounds().removeFromBottom(w).reduced(2);

    juce::Path roof;
    // The base sits one pixel below the eaves line and the apex lies at w / 2 by integer division;
    // a 12-wide handle gives base y 7 and apex (6, 0).
    roof.addTriangle(0.0f, half + 1.0f, right, half + 1.0f, static_cast<float>(w / 2), 0.0f);
    g.setColour(juce::Colours::lightgrey);
    g.fillPath(roof, juce::AffineTransform());
    // The shadow is offset one pixel right and down, so once the swatch covers it only a grey edge
    // remains on the right and bottom.
    g.fillRect(swatch.translated(1, 1)); // shadow

    g.setColour(juce::Colours::grey);
    g.drawHorizontalLine(static_cast<int>(half), 0.0f, right);

    // A translucent colour shows over white, not over whatever lies under the handle.
    g.setColour(juce::Colours::white);
    g.fillRect(swatch);
    g.setColour(colour);
    g.fillRect(swatch);

    juce::Path outline;
    outline.startNewSubPath(0.0f, half);
    outline.lineTo(half, 0.0f);
    outline.lineTo(right, half);
    g.setColour(juce::Colours::black);
    g.strokePath(outline, juce::PathStrokeType(1.0f), juce::AffineTransform());
    // The floor and both walls run from the eaves down to the bottom.
    g.drawHorizontalLine(h - 1, 0.0f, right);
    g.drawVerticalLine(0, half, static_cast<float>(h));
    g.drawVerticalLine(w - 1, half, static_cast<float>(h));
}

} // namespace vorlane
