// Where the gradient bar and the stop handles lie in a gradient editor of a given size and scale.
// The drawn designer and the parameter-bound editor share it, so a handle that the user grabs lies
// exactly where it is drawn.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vorlane {

class GradientLayout {
public:
    // Handles are 12 × 18 pixels times the scale (each product truncated). The bar keeps a handle
    // width free on the left and right, starts at the top and ends where the handle row begins.
    GradientLayout(juce::Rectangle<int> bounds, float scale);

    // The size the parameter-bound editor gives itself, in the effect's control area that it fills
    // from the top left corner, and its layout there (scale 1): where a press reaches its handles.
    static constexpr int kEditorWidth = 400;
    static constexpr int kEditorHeight = 100;
    static GradientLayout ofEditor();

    juce::Rectangle<int> gradientArea() const { return bar; }
    juce::Rectangle<int> pointArea() const { return row; }

    // A handle for a position: centred (half a handle width to the left, by integer division) on
    // (bar width + 2) × position from the bar's left edge, truncated toward zero, in the handle row.
    // Position 1.0 thus lies two pixels beyond the bar's right edge.
    juce::Rectangle<int> handleBounds(double position) const;

    // The position that a horizontal pixel coordinate stands for, by the same (bar width + 2)
    // factor: the bar's left edge is 0.
    double positionAt(int x) const;

private:
    juce::Point<int> handleSize;
    juce::Rectangle<int> bar;
    juce::Rectangle<int> row;
};

} // namespace vorlane
