// The rules of the host's own controls in the panel's rows: where a drag or the mouse wheel takes a
// number field, what typed text gives one, and the value Reset puts back.
#pragma once

#include "streams/param_streams.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace vorlane::sim {

// Input the panel cannot take: text that is no number, a parameter the panel has no such control
// for. The message says why.
struct PanelInputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A number field dragged across this many pixels sweeps its slider's range; a fine drag (Shift held)
// moves a tenth as far.
constexpr double kDragPixelsPerRange = 200.0;
constexpr double kFineDragFactor = 0.1;

// Whether the parameter shows as a number field: an integer or a float slider.
bool isNumberField(const PF_ParamDef& def);
// The number a number field holds.
double numberOf(const PF_ParamDef& def);

// Where dragging a number field pixels sideways (negative: to the left) takes it from the number it
// held when the drag began: its slider's range per kDragPixelsPerRange pixels, a whole number for an
// integer slider, held inside the valid range.
double draggedNumber(const PF_ParamDef& def, double from, int pixels, bool fine);

// Where turning the mouse wheel over a number field by notches (negative: down) takes it from the
// number it held: a notch moves it as far as a drag of one pixel does (fine: Shift held), and at
// least by one for an integer slider, whose smaller steps would round away; held inside the valid
// range.
double nudgedNumber(const PF_ParamDef& def, double from, int notches, bool fine);

// A typed number as a field takes it: the number the text gives (numberOfText), and the number the
// field holds, the nearest whole number for an integer slider, held inside the valid range.
struct TypedNumber {
    double typed = 0.0;
    double taken = 0.0;
    // Whether the valid range held it (a whole number rounded from a fraction is not clamped).
    bool clamped = false;
};

// The number typed text gives the number field of the parameter. Text that gives no number throws
// PanelInputError naming the parameter by its name and saying why.
TypedNumber typedNumber(const PF_ParamDef& def, const std::string& text);

// The value the parameter was declared with, for the kinds Reset puts back (sliders, checkboxes,
// colours); nothing for the others.
std::optional<ParamValue> declaredDefault(const PF_ParamDef& def);

} // namespace vorlane::sim
