#pragma once

#include "duktape.h"

#include <cstddef>
#include <string_view>

namespace vorlane::sim {

// Global scopes for sloppy-mode expressions.
//
// Expressions are compiled as sloppy eval code, like the host's: the value of the last
// statement is the result, and assigning to an undeclared name creates a global. Each one is
// compiled once to bytecode in which its function is marked to get a declarative scope of its own
// on every call, as a function body and strict eval code get: the names it declares (`var`s and
// functions) go there, where reading them takes one lookup, and end with the call. So that nothing
// else survives an evaluation either, every evaluation runs on a new global object whose prototype
// is the frozen base holding the library (js_environment.h): reading a name finds the base, while
// every global the expression creates lands on the new object, which is dropped afterwards.
// Duktape binds a function to the global scope that is current when the function is made, so an
// evaluation loads its function from the bytecode once its own global object is current.
// Evaluations nest (param() may evaluate another expression); a nested one gets a scope of its
// own, and its caller's scope is made current again when it ends.
//
// The functions below that take a duk_context throw Duktape errors; call them inside a
// protected call.

// Records the base and checks that expressions get their own scope; part of installEnvironment.
void initScopes(duk_context* ctx, duk_idx_t base);

// Makes a new global object current for the innermost evaluation of the heap's EngineState and
// pushes the function of expression `id` (compiled from `text` on its first run in this heap)
// made in it, followed by that global object: [ ... function global ], ready for
// duk_call_method.
void enterScope(duk_context* ctx, std::size_t id, std::string_view text);

// A duk_safe_call function for a nested evaluation that ends: makes the scope of the evaluation
// that called it current again.
duk_ret_t leaveScope(duk_context* ctx, void* unused);

} // namespace vorlane::sim
