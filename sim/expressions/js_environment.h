#pragma once

#include "duktape.h"

namespace vorlane::sim {

// Prepares a new heap for expressions; a duk_safe_call function (its user data is unused).
//
// The original global object becomes the shared, frozen base of every global scope (see
// js_scopes.h): it keeps the standard ECMAScript library and gains the expression functions
// (js_functions.h); everything else Duktape puts there (Duktape, CBOR, Buffer, TextEncoder,
// TextDecoder, performance, globalThis) is removed. eval and Function stay: what they compile
// lands in the same clean global scope as the expression itself. Then every object reachable
// from the base is frozen, so that no evaluation can change what a later one sees.
duk_ret_t installEnvironment(duk_context* ctx, void* unused);

} // namespace vorlane::sim
