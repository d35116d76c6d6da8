/*
 * Turns a new heap's global object into the shared base for expressions. installEnvironment strips
 * every own global that is not in kStandardGlobals, adds the expression API, freezes everything
 * reachable from the base and hands it to initScopes. The order matters: stripping comes first so
 * that the freeze walk does not reach the removed objects. Freezing comes after
 * defineExpressionApi so that the added functions and thisProperty are frozen too, and initScopes
 * runs last, on the finished base. Each step runs inside the caller's duk_safe_call, so a Duktape
 * error in any of them reaches the caller as a failed call.
 */
#include "js_environment.h"

#include "js_functions.h"
#include "js_scopes.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vorlane::sim {
namespace {

// The global names of the ECMAScript standard library, as far as Duktape provides them.
constexpr std::string_view kStandardGlobals[] = {"NaN",
                                                 "Infinity",
                                                 "undefined",
                                                 "eval",
                                                 "isNaN",
                                                 "isFinite",
                                                 "parseInt",
                                                 "parseFloat",
                                                 "decodeURI",
                                                 "decodeURIComponent",
                                                 "encodeURI",
                                                 "encodeURIComponent",
                                                 "escape",
                                                 "unescape",
                                                 "Object",
                                                 "Function",
                                                 "Array",
                                                 "String",
                                                 "Boolean",
                                                 "Number",
                                                 "Symbol",
                                                 "Date",
                                                 "RegExp",
                                                 "Error",
                                                 "EvalError",
                                                 "RangeError",
                                                 "ReferenceError",
                                                 "SyntaxError",
                                                 "TypeError",
                                                 "URIError",
                                                 "Math",
                                                 "JSON",
                                                 "Reflect",
                                                 "Proxy",
                                                 "ArrayBuffer",
                                                 "DataView",
                                                 "Int8Array",
                                                 "Uint8Array",
                                                 "Uint8ClampedArray",
                                                 "Int16Array",
                                                 "Uint16Array",
                                                 "Int32Array",
                                                 "Uint32Array",
                                                 "Float32Array",
                                                 "Float64Array"};

// Freezes `root` and every object reachable from it through property values, accessors and
// prototypes.
constexpr std::string_view kDeepFreeze = R"(function (root) {
    var pending = [root];
    while (pending.length > 0) {
        var object = pending.pop();
        if (object === null || object === undefined ||
            (typeof object !== 'object' && typeof object !== 'function') ||
            Object.isFrozen(object)) {
            continue;
        }
        Object.freeze(object);
        pending.push(Object.getPrototypeOf(object));
        Reflect.ownKeys(object).forEach(function (key) {
            var property = Object.getOwnPropertyDescriptor(object, key);
            pending.push(property.value, property.get, property.set);
        });
    }
})";

// Only string keys can be standard names: a symbol key never matches, so every symbol-keyed global
// is deleted.
bool isStandardGlobal(duk_context* ctx, duk_idx_t key)
{
    if (duk_is_symbol(ctx, key) || !duk_is_string(ctx, key)) {
        return false;
    }
    duk_size_t length = 0;
    // The name is compared with its full length, not up to its first NUL, so a key that merely
    // starts with a standard name does not match.
    const char* name = duk_get_lstring(ctx, key, &length);
    const std::string_view view(name, length);
    return std::find(std::begin(kStandardGlobals), std::end(kStandardGlobals), view) != std::end(kStandardGlobals);
}

void keepOnlyStandardGlobals(duk_context* ctx, duk_idx_t global)
{
    // Duktape's built-in globals are non-enumerable, so without these flags most of them would
    // escape the check and survive; symbols are included for the same reason.
    duk_enum(ctx, global, DUK_ENUM_OWN_PROPERTIES_ONLY | DUK_ENUM_INCLUDE_NONENUMERABLE | DUK_ENUM_INCLUDE_SYMBOLS);
    // With get_value 0, duk_next pushes only the key, which each branch then consumes.
    while (duk_next(ctx, -1, 0) != 0) {
        if (isStandardGlobal(ctx, -1)) {
            duk_pop(ctx);
        } else {
            // Consumes the key on top of the stack and deletes that property from the global
            // object.
            duk_del_prop(ctx, global);
        }
    }
    // Pops the enumerator.
    duk_pop(ctx);
}

// Compiles kDeepFreeze as a strict function (this heap runs it once), calls it with the root as
// its only argument and discards the result. The walk uses an explicit list instead of recursion.
// An object that is already frozen is skipped, which also ends cycles. Getters and setters are
// pushed as well, so native getters such as time are frozen too.
void deepFreeze(duk_context* ctx, duk_idx_t root)
{
    duk_compile_lstring(ctx, DUK_COMPILE_FUNCTION | DUK_COMPILE_STRICT, kDeepFreeze.data(), kDeepFreeze.size());
    duk_dup(ctx, root);
    duk_call(ctx, 1);
    duk_pop(ctx);
}

} // namespace

duk_ret_t installEnvironment(duk_context* ctx, void*)
{
    duk_push_global_object(ctx);
    // Converted to an absolute index because each step pushes values that would shift a relative
    // -1.
    const duk_idx_t base = duk_normalize_index(ctx, -1);
    keepOnlyStandardGlobals(ctx, base);
    defineExpressionApi(ctx, base);
    deepFreeze(ctx, base);
    initScopes(ctx, base);
    // No return value; the safe call still leaves one value on the stack for its caller to pop.
    return 0;
}

} // namespace vorlane::sim
