#pragma once

#include "duktape.h"

#include <cstddef>
#include <string_view>

namespace vorlane::sim {

// Global scopes for sloppy-mode expressions.
//
// Expressions are compiled as sloppy eval code, like the host's: the value of the last
// statement is the result, and assigning to an undeclared name creates a global. The names the
// code declares (`var`s and functions) go into a declarative scope of the evaluation's own, as
// a function body's do, where reading them takes one lookup. So that nothing survives an
// evaluation, every evaluation runs on a new global object whose prototype is the frozen base
// holding the library (js_environment.h): reading a name finds the base, while every global the
// expression creates lands on the new object, which is dropped when the evaluation ends.
//
// Duktape binds a function to the global scope that is current when the function is made, so
// an expression is compiled once into a function template, and an evaluation makes its function
// from the template in its own scope. An evaluation that declares nothing and leaves its global
// object as it found it leaves nothing to drop either: the object and the function are kept, and
// the next evaluation of that expression at the same depth uses them again.
// Evaluations nest (param() may evaluate another expression); a nested one gets a scope of its
// own, and its caller's scope is made current again when it ends.
//
// The functions below that take a duk_context throw Duktape errors; call them inside a
// protected call.

// Records the base; part of installEnvironment.
void initScopes(duk_context* ctx, duk_idx_t base);

// Makes a global object current for the innermost evaluation of the heap's EngineState, a kept
// one that is still untouched or else a new one, and pushes the function of expression `id`
// (compiled from `text` on its first run in this heap) made in it, followed by that global
// object: [ ... function global ], ready for duk_call_method.
void enterScope(duk_context* ctx, std::size_t id, std::string_view text);

// After the innermost evaluation ran expression `id` to its end: keeps its global object and
// the function at `function` for the next evaluation of `id` at the same depth, when the object
// is as untouched as it was made and the function's own scope is empty.
void keepScope(duk_context* ctx, std::size_t id, duk_idx_t function);

// A duk_safe_call function for a nested evaluation that ends: makes the scope of the evaluation
// that called it current again.
duk_ret_t leaveScope(duk_context* ctx, void* unused);

}  // namespace vorlane::sim
