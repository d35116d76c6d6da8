#pragma once

#include "duktape.h"

#include <cstddef>
#include <string_view>

namespace vorlane::sim {

// Global scopes for sloppy-mode expressions.
//
// Expressions are compiled as sloppy eval code, like the host's: the value of the last
// statement is the result, and assigning to an undeclared name creates a global. Such code
// declares its `var`s and functions on the global object too. So that nothing survives an
// evaluation, the global object an expression sees is an empty object whose prototype is the
// frozen base holding the library (js_environment.h); reading a name finds the base, while
// every name the expression creates lands on the empty object, which is emptied again when the
// evaluation ends.
//
// Evaluations nest (param() may evaluate another expression), and a nested one must neither
// see nor disturb the names of the one that called it. Each nesting depth therefore has its own
// global object, and an expression is compiled once for each depth it runs at, since Duktape
// binds a compiled function to the global scope of its compilation.
//
// The functions below that take a duk_context throw Duktape errors; call them inside a
// protected call.

// Records the base; part of installEnvironment.
void initScopes(duk_context* ctx, duk_idx_t base);

// Makes the global object of `depth` the current one and pushes the function compiled from
// `text` for that depth followed by that global object: [ ... function global ], ready for
// duk_call_method. `id` names the text in the cache of compiled functions.
void enterScope(duk_context* ctx, std::size_t depth, std::size_t id, std::string_view text);

// A duk_safe_call function; `udata` points to the std::size_t depth. Empties the global object
// of that depth and makes the one of the depth below current again. Fails (throws) when the
// expression left the object in a state that cannot be undone: a property that cannot be
// deleted, a changed prototype, or an object made non-extensible.
duk_ret_t leaveScope(duk_context* ctx, void* udata);

// A duk_safe_call function; `udata` points to the std::size_t depth. Drops the global object of
// that depth and the functions compiled for it, when leaveScope failed; the next evaluation at
// that depth starts on a new object.
duk_ret_t retireScope(duk_context* ctx, void* udata);

}  // namespace vorlane::sim
