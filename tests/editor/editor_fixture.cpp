/*
 * Builds the fixture's editor over the parameter array, with param::kColorGradient as its first
 * index, and locates handles, whose centres lie at y 90 and whose left edges handleX computes.
 */
#include "editor_fixture.h"

#include "parameter_indices.h"

namespace vorlane::test {

GradientDesignerParam& EditorTest::buildEditor()
{
    editor = std::make_unique<GradientDesignerParam>(host.inData(), params.get(), param::kColorGradient);
    editor->setVisible(true);
    return *editor;
}

juce::Point<int> EditorTest::handlePoint(int index) const
{
    return {editor->getChildComponent(index)->getBounds().getCentreX(), 90};
}

int handleX(double position)
{
    // For position 0.5: 378 × 0.5 + 6 = 195.
    return static_cast<int>(378.0 * position + 6.0);
}

} // namespace vorlane::test
