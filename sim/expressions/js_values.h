#pragma once

#include "expression_value.h"

#include "duktape.h"

namespace vorlane::sim {

// Conversions between JavaScript values and ExpressionValue. They may throw Duktape errors
// (reading an array element can run a getter); call them inside a protected call.

// Pushes a number, or a colour as a new array [r, g, b, a].
void pushValue(duk_context* ctx, const ExpressionValue& value);

// Reads the expression result at `index` as a value of the same kind as `like`. A number must
// be finite. A colour is an array of 3 numbers (alpha 1) or 4, each finite; they are clamped
// to 0..1, the range a colour parameter holds. Returns false, with a message pushed, when the
// result has another shape.
bool readResult(duk_context* ctx, duk_idx_t index, const ExpressionValue& like, ExpressionValue& out);

// Pushes the message for a thrown value: an Error's own text ("RangeError: ..."), or the value
// itself for anything else that was thrown.
void pushThrownText(duk_context* ctx, duk_idx_t index);

// Pushes a short description of the value at `index` for messages ("a string", "an array of 2
// elements", "NaN") and returns it; runs no JavaScript.
const char* pushDescription(duk_context* ctx, duk_idx_t index);

} // namespace vorlane::sim
