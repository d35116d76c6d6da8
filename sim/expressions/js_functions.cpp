/*
 * Implements the native functions that expressions call and installs them on the global base. Each
 * function reads the innermost EvaluationFrame of engineState(ctx).frames. A nested evaluation
 * started through param's resolver therefore sees its own time, value, seed and resolver, and the
 * outer frame is seen again once it ends. seedRandom writes the seed offset and the timeless flag
 * into the current frame, and later wiggle calls in the same frame read them. The object that
 * holds param lives in the heap stash, so it stays alive for EngineState::propertyGroup.
 */
#include "js_functions.h"

#include "engine_state.h"
#include "js_heap.h"
#include "js_values.h"
#include "linear_interpolation.h"
#include "wiggle_noise.h"

#include <climits>
#include <cmath>
#include <exception>

// Native functions are called from Duktape, and Duktape errors unwind with longjmp: whatever
// runs a Duktape call that may throw keeps only trivially destructible locals. The one place
// that needs C++ objects, the call of the host's resolver, is a function of its own that
// returns before anything is thrown.

namespace vorlane::sim {
namespace {

// Heap stash: the effect's group, kept alive there for EngineState::propertyGroup.
constexpr const char* kPropertyGroup = "propertyGroup";

// Requires at least one frame: these functions are meant to be called only while an evaluation is
// running.
EvaluationFrame& currentFrame(duk_context* ctx)
{
    return engineState(ctx).frames.back();
}

// Accepts only real numbers, with no coercion: "3", true and null all raise a TypeError. duk_error
// does not return, so the last line is reached only for a number; NaN is a number and passes.
double numberArg(duk_context* ctx, duk_idx_t index, const char* function, const char* name)
{
    if (!duk_is_number(ctx, index)) {
        const char* description = pushDescription(ctx, index);
        (void)duk_error(ctx, DUK_ERR_TYPE_ERROR, "%s: %s must be a number, got %s", function, name, description);
    }
    return duk_get_number(ctx, index);
}

// Only undefined counts as omitted, so an explicit null is a TypeError, not the fallback.
double optionalNumberArg(duk_context* ctx, duk_idx_t index, const char* function, const char* name, double fallback)
{
    return duk_is_undefined(ctx, index) ? fallback : numberArg(ctx, index, function, name);
}

duk_ret_t jsTime(duk_context* ctx)
{
    duk_push_number(ctx, currentFrame(ctx).time);
    return 1;
}

duk_ret_t jsValue(duk_context* ctx)
{
    pushValue(ctx, currentFrame(ctx).value);
    return 1;
}

duk_ret_t jsPropertyGroup(duk_context* ctx)
{
    // Accepts no argument or exactly the number 1; 2, "1" or 1.5 raise a RangeError.
    if (!duk_is_undefined(ctx, 0) && !(duk_is_number(ctx, 0) && duk_get_number(ctx, 0) == 1.0)) {
        const char* description = pushDescription(ctx, 0);
        return duk_error(ctx, DUK_ERR_RANGE_ERROR, "propertyGroup: only level 1 (the effect) is available, got %s",
                         description);
    }
    // Each call returns the same frozen object, found through the heap pointer recorded at setup.
    duk_push_heapptr(ctx, engineState(ctx).propertyGroup);
    return 1;
}

// Asks the host for parameter `index`. On failure the message is left in `error`, which the
// engine state keeps, so that nothing needs destroying when the caller throws. An exception of
// the host becomes such a message; a failure of the heap itself goes on up to the outermost
// evaluate(), which gives the heap up.
bool resolveParam(const ParamResolver& resolver, int index, ExpressionValue& out, std::string& error)
{
    // The resolver may run a nested evaluation on this same heap. A failure it reports comes back
    // as the Result's message.
    try {
        Result<ExpressionValue> result = resolver(index);
        if (result.ok()) {
            out = *result.value;
            return true;
        }
        error = std::move(result.error);
    } catch (const JsHeapFailure&) {
        throw;
    } catch (const std::exception& failure) {
        error = std::string("the host failed: ") + failure.what();
    } catch (...) {
        error = "the host failed";
    }
    return false;
}

duk_ret_t jsParam(duk_context* ctx)
{
    // A non-number reads as NaN, and NaN fails the floor test below, as do 2.5 and Infinity. For
    // example, 3 becomes index 3, and -1 passes and is left to the resolver.
    const double number = duk_get_number_default(ctx, 0, NAN);
    if (!duk_is_number(ctx, 0) || std::floor(number) != number || std::fabs(number) > INT_MAX) {
        const char* description = pushDescription(ctx, 0);
        return duk_error(ctx, DUK_ERR_TYPE_ERROR, "param: the index must be an integer, got %s", description);
    }
    const int index = static_cast<int>(number);
    EngineState& state = engineState(ctx);
    const ParamResolver* resolver = currentFrame(ctx).resolveParam;
    ExpressionValue value = 0.0;
    // There is no resolver when the request has none or its std::function is empty.
    if (resolver == nullptr || !*resolver) {
        return duk_error(ctx, DUK_ERR_ERROR, "param(%d): this property has no parameters", index);
    }
    // The message is kept in the engine state because duk_error unwinds with longjmp: a local
    // std::string would never be destroyed, and its c_str() must stay valid while the error is
    // built.
    if (!resolveParam(*resolver, index, value, state.paramError)) {
        return duk_error(ctx, DUK_ERR_ERROR, "param(%d): %s", index, state.paramError.c_str());
    }
    pushValue(ctx, value);
    return 1;
}

duk_ret_t jsSeedRandom(duk_context* ctx)
{
    const double offset = numberArg(ctx, 0, "seedRandom", "offset");
    EvaluationFrame& frame = currentFrame(ctx);
    frame.seedOffset = offset;
    // An omitted second argument is undefined and so false; any truthy value, such as 1 or "x",
    // makes the seed timeless.
    frame.timeless = duk_to_boolean(ctx, 1) != 0;
    return 0;
}

duk_ret_t jsWiggle(duk_context* ctx)
{
    // A copy is read before the arguments are checked; the seed and time come from the frame the
    // call is made in.
    const EvaluationFrame frame = currentFrame(ctx);
    WiggleShape shape{};
    shape.frequency = numberArg(ctx, 0, "wiggle", "freq");
    shape.amplitude = numberArg(ctx, 1, "wiggle", "amp");
    const double octaves = optionalNumberArg(ctx, 2, "wiggle", "octaves", 1.0);
    shape.amplitudeMultiplier = optionalNumberArg(ctx, 3, "wiggle", "amp_mult", 0.5);
    const double t = optionalNumberArg(ctx, 4, "wiggle", "t", frame.time);
    // Written as a negation so that NaN is rejected too.
    if (!(octaves >= 0.0 && octaves <= kMaxWiggleOctaves)) {
        const char* description = pushDescription(ctx, 2);
        return duk_error(ctx, DUK_ERR_RANGE_ERROR, "wiggle: octaves must be 0 to %d, got %s", kMaxWiggleOctaves,
                         description);
    }
    // Fractional octaves round up: 2.3 gives 3 and 0 stays 0.
    shape.octaves = static_cast<int>(std::ceil(octaves));
    // The property id goes into the seed, so two properties running the same expression wiggle
    // differently.
    const std::uint64_t seed = wiggleSeed(frame.seedOffset, frame.propertyId);
    if (const double* number = std::get_if<double>(&frame.value)) {
        duk_push_number(ctx, *number + wiggleOffset(seed, 0, shape, t, frame.timeless));
        return 1;
    }
    Colour colour = std::get<Colour>(frame.value);
    // Each component, alpha included, uses its own index as the noise channel; a number uses
    // channel 0.
    for (unsigned i = 0; i < colour.size(); ++i) {
        colour[i] += wiggleOffset(seed, i, shape, t, frame.timeless);
    }
    pushValue(ctx, colour);
    return 1;
}

// A hole or a missing element reads as undefined and raises a TypeError naming which array. The
// element is popped afterwards so the stack is the same on each pass of the loop.
double arrayElement(duk_context* ctx, duk_idx_t array, duk_uarridx_t i, const char* name)
{
    duk_get_prop_index(ctx, array, i);
    if (!duk_is_number(ctx, -1)) {
        const char* description = pushDescription(ctx, -1);
        (void)duk_error(ctx, DUK_ERR_TYPE_ERROR, "linear: element %lu of %s is %s, not a number",
                        static_cast<unsigned long>(i), name, description);
    }
    const double element = duk_get_number(ctx, -1);
    duk_pop(ctx);
    return element;
}

duk_ret_t jsLinear(duk_context* ctx)
{
    // linear is registered with DUK_VARARGS, so the top of the stack is the true argument count.
    const duk_idx_t count = duk_get_top(ctx);
    if (count != 3 && count != 5) {
        return duk_error(ctx, DUK_ERR_TYPE_ERROR, "linear: expects 3 or 5 arguments, got %d", static_cast<int>(count));
    }
    const double t = numberArg(ctx, 0, "linear", "t");
    const double tMin = count == 5 ? numberArg(ctx, 1, "linear", "tMin") : 0.0;
    const double tMax = count == 5 ? numberArg(ctx, 2, "linear", "tMax") : 1.0;
    // The values are always the last two arguments: at indices 1 and 2 for 3 arguments, and at 3
    // and 4 for 5.
    const duk_idx_t from = count - 2;
    const duk_idx_t to = count - 1;
    // Computed once and used for every element.
    const double weight = linearWeight(t, tMin, tMax);
    if (duk_is_number(ctx, from) && duk_is_number(ctx, to)) {
        duk_push_number(ctx, blend(duk_get_number(ctx, from), duk_get_number(ctx, to), weight));
        return 1;
    }
    // A number paired with an array, or any other kind of value, ends up here.
    if (!duk_is_array(ctx, from) || !duk_is_array(ctx, to)) {
        return duk_error(ctx, DUK_ERR_TYPE_ERROR, "linear: the values must be two numbers or two arrays of numbers");
    }
    const duk_size_t length = duk_get_length(ctx, from);
    if (duk_get_length(ctx, to) != length) {
        return duk_error(ctx, DUK_ERR_TYPE_ERROR, "linear: the arrays have different lengths (%lu and %lu)",
                         static_cast<unsigned long>(length), static_cast<unsigned long>(duk_get_length(ctx, to)));
    }
    // The result array goes on top. The inputs stay at their absolute indices, and after each
    // number is pushed, -2 is the result array. Two empty arrays give an empty array.
    duk_push_array(ctx);
    for (duk_uarridx_t i = 0; i < length; ++i) {
        const double a = arrayElement(ctx, from, i, "the first value");
        const double b = arrayElement(ctx, to, i, "the second value");
        duk_push_number(ctx, blend(a, b, weight));
        duk_put_prop_index(ctx, -2, i);
    }
    return 1;
}

void putFunction(duk_context* ctx, duk_idx_t object, const char* name, duk_c_function function, duk_idx_t argumentCount)
{
    // Normalized before the push, which would otherwise shift a relative index: the -1 passed in
    // defineExpressionApi would then point at the new function.
    object = duk_normalize_index(ctx, object);
    duk_push_c_function(ctx, function, argumentCount);
    duk_put_prop_string(ctx, object, name);
}

void putGetter(duk_context* ctx, duk_idx_t object, const char* name, duk_c_function getter)
{
    object = duk_normalize_index(ctx, object);
    duk_push_string(ctx, name);
    duk_push_c_function(ctx, getter, 0);
    duk_def_prop(ctx, object, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_ENUMERABLE);
}

} // namespace

// Functions with a fixed argument count get missing arguments as undefined and lose any extra
// ones, which is what optionalNumberArg and seedRandom's timeless flag rely on.
void defineExpressionApi(duk_context* ctx, duk_idx_t global)
{
    global = duk_normalize_index(ctx, global);
    putGetter(ctx, global, "time", jsTime);
    putGetter(ctx, global, "value", jsValue);
    putFunction(ctx, global, "seedRandom", jsSeedRandom, 2);
    putFunction(ctx, global, "wiggle", jsWiggle, 5);
    putFunction(ctx, global, "linear", jsLinear, DUK_VARARGS);

    // The group is reached only through propertyGroup(), out of the environment's deep
    // freeze, so it is frozen here.
    duk_push_heap_stash(ctx);
    // Stack: the stash, then the new group object.
    duk_push_object(ctx);
    duk_push_c_function(ctx, jsParam, 1);
    duk_freeze(ctx, -1);
    duk_put_prop_string(ctx, -2, "param");
    duk_freeze(ctx, -1);
    // The heap pointer is taken before the put below, which pops the object; the stash entry keeps
    // the object from being collected.
    engineState(ctx).propertyGroup = duk_get_heapptr(ctx, -1);
    duk_put_prop_string(ctx, -2, kPropertyGroup);
    // Pops the stash.
    duk_pop(ctx);

    // thisProperty is not frozen here; installEnvironment's deep freeze reaches it through the
    // global object.
    duk_push_object(ctx);
    putFunction(ctx, -1, "propertyGroup", jsPropertyGroup, 1);
    duk_put_prop_string(ctx, global, "thisProperty");
}

} // namespace vorlane::sim
