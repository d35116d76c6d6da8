/*
 * Moves expression values between C++ and the Duktape value stack. pushValue builds a number or an
 * [r, g, b, a] array, and readResult checks a result against the kind of an expected value through
 * readNumber or readColour. Every failing read leaves exactly one message string pushed above what
 * was there before. That message is built from pushDescription's text, which is pushed and then
 * removed, and pushThrownText likewise leaves one string for a thrown value.
 */
#include "js_values.h"

#include <algorithm>
#include <cmath>

namespace vorlane::sim {
namespace {

// Replaces the description pushed for `index` by `format` filled with it; returns false.
bool fail(duk_context* ctx, duk_idx_t index, const char* format)
{
    const char* description = pushDescription(ctx, index);
    // The format copies the description before it is removed, so the stack goes from [ ...
    // description message ] to [ ... message ].
    duk_push_sprintf(ctx, format, description);
    duk_remove(ctx, -2);
    return false;
}

bool readNumber(duk_context* ctx, duk_idx_t index, double& out)
{
    if (!duk_is_number(ctx, index)) {
        return fail(ctx, index, "the expression gave %s, not a number");
    }
    out = duk_get_number(ctx, index);
    // Infinity and NaN pass duk_is_number, so they are rejected here; out keeps the rejected
    // value.
    if (!std::isfinite(out)) {
        return fail(ctx, index, "the expression gave %s, not a finite number");
    }
    return true;
}

bool readColour(duk_context* ctx, duk_idx_t index, Colour& out)
{
    const char* notColour = "the expression gave %s, not a colour (an array of 3 or 4 numbers)";
    if (!duk_is_array(ctx, index)) {
        return fail(ctx, index, notColour);
    }
    const duk_size_t length = duk_get_length(ctx, index);
    if (length != 3 && length != 4) {
        return fail(ctx, index, notColour);
    }
    // Alpha starts at 1, so a 3-element array reads as opaque; a 4-element one overwrites it.
    out = Colour{0.0, 0.0, 0.0, 1.0};
    for (duk_size_t i = 0; i < length; ++i) {
        duk_get_prop_index(ctx, index, static_cast<duk_uarridx_t>(i));
        // The NaN default and the type check together reject non-numbers, NaN and infinities; e.g.
        // [1, 0.5, "x"] fails at element 2.
        const double component = duk_get_number_default(ctx, -1, NAN);
        if (!duk_is_number(ctx, -1) || !std::isfinite(component)) {
            const char* description = pushDescription(ctx, -1);
            duk_push_sprintf(ctx, "element %d of the colour is %s, not a finite number", static_cast<int>(i),
                             description);
            // Stack is [ ... element description message ]: the message replaces the element, then
            // the description is popped, leaving only the message pushed.
            duk_replace(ctx, -3);
            duk_pop(ctx);
            return false;
        }
        // Out-of-range components are clamped, not rejected: 1.5 reads as 1, -0.2 as 0.
        out[i] = std::clamp(component, 0.0, 1.0);
        duk_pop(ctx);
    }
    return true;
}

} // namespace

void pushValue(duk_context* ctx, const ExpressionValue& value)
{
    if (const double* number = std::get_if<double>(&value)) {
        duk_push_number(ctx, *number);
        return;
    }
    const Colour& colour = std::get<Colour>(value);
    duk_push_array(ctx);
    for (std::size_t i = 0; i < colour.size(); ++i) {
        duk_push_number(ctx, colour[i]);
        duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i));
    }
}

bool readResult(duk_context* ctx, duk_idx_t index, const ExpressionValue& like, ExpressionValue& out)
{
    // An absolute index is needed because the readers push elements and descriptions and then
    // still read the result, which a negative index would no longer reach.
    index = duk_normalize_index(ctx, index);
    if (std::holds_alternative<double>(like)) {
        double number = 0.0;
        const bool ok = readNumber(ctx, index, number);
        // out is written even when the read fails.
        out = number;
        return ok;
    }
    Colour colour{};
    const bool ok = readColour(ctx, index, colour);
    out = colour;
    return ok;
}

void pushThrownText(duk_context* ctx, duk_idx_t index)
{
    const bool isError = duk_is_error(ctx, index) != 0;
    duk_dup(ctx, index);
    // duk_safe_to_string converts the copy in place, leaving the thrown value where it was; for an
    // Error this is its toString text.
    const char* text = duk_safe_to_string(ctx, -1);
    if (!isError) {
        // Non-Error values get a prefix, and the unprefixed copy is removed, so one string is
        // pushed either way.
        duk_push_sprintf(ctx, "uncaught exception: %s", text);
        duk_remove(ctx, -2);
    }
}

const char* pushDescription(duk_context* ctx, duk_idx_t index)
{
    switch (duk_get_type(ctx, index)) {
    case DUK_TYPE_UNDEFINED:
        return duk_push_string(ctx, "undefined");
    case DUK_TYPE_NULL:
        return duk_push_string(ctx, "null");
    case DUK_TYPE_BOOLEAN:
        return duk_push_string(ctx, duk_get_boolean(ctx, index) ? "true" : "false");
    case DUK_TYPE_NUMBER:
        duk_dup(ctx, index);
        // A copy is converted so the value at index stays a number; NaN and Infinity come out as
        // their names.
        return duk_to_string(ctx, -1);
    case DUK_TYPE_STRING:
        // Duktape reports symbols with the string type, so they are told apart here.
        return duk_push_string(ctx, duk_is_symbol(ctx, index) ? "a symbol" : "a string");
    case DUK_TYPE_OBJECT:
        if (duk_is_array(ctx, index)) {
            return duk_push_sprintf(ctx, "an array of %lu elements",
                                    static_cast<unsigned long>(duk_get_length(ctx, index)));
        }
        return duk_push_string(ctx, duk_is_function(ctx, index) ? "a function" : "an object");
    default:
        return duk_push_string(ctx, "a value of an unusual type");
    }
}

} // namespace vorlane::sim
