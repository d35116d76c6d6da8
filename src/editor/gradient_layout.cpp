/*
 * Computes the bar and handle-row rectangles from the bounds and scale, and converts between stop
 * positions and pixel columns.
 */
#include "editor/gradient_layout.h"

#include <algorithm>

namespace vorlane {

GradientLayout::GradientLayout(juce::Rectangle<int> bounds, float scale)
    : handleSize(static_cast<int>(12.0f * scale), static_cast<int>(18.0f * scale)),
      bar(handleSize.x, 0, std::max(0, bounds.getWidth() - 2 * handleSize.x),
          std::max(0, bounds.getHeight() - handleSize.y)),
      row(bar.getX(), bar.getBottom(), bar.getWidth(), handleSize.y)
{
}

GradientLayout GradientLayout::ofEditor()
{
    return GradientLayout({kEditorWidth, kEditorHeight}, 1.0f);
}

juce::Rectangle<int> GradientLayout::handleBounds(double position) const
{
    // Position 0.5 in that bar gives 378 × 0.5 + 12 - 6 = 195 as the handle's left edge.
    const double left = (bar.getWidth() + 2) * position + bar.getX() - handleSize.x / 2;
    return {static_cast<int>(left), row.getY(), handleSize.x, handleSize.y};
}

double GradientLayout::positionAt(int x) const
{
    // This inverts the handle centre: x = 201 gives (201 - 12) / 378 = 0.5.
    return (x - bar.getX()) / static_cast<double>(bar.getWidth() + 2);
}

} // namespace vorlane
