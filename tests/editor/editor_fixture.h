// An editor over a parameter array, with a host that offers the colour picker.
#pragma once

#include "fake_picker_host.h"
#include "gradient_designer_param.h"
#include "parameter_array.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorlane::test {

class EditorTest : public ::testing::Test {
protected:
    // Builds the editor from the parameters as they stand (which rewrites them) and makes it
    // visible, as the bridge does, so that presses find the component under the pointer.
    GradientDesignerParam& buildEditor();

    // The middle of handle i, at y = 90 in the handle row.
    juce::Point<int> handlePoint(int index) const;

    FakePickerHost host;
    ParameterArray params;
    std::unique_ptr<GradientDesignerParam> editor;
};

// Handle x for a position in the 400 × 100 editor: 378 × position + 6, truncated.
int handleX(double position);

} // namespace vorlane::test
