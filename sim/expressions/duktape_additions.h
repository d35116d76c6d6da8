// What the expressions need from Duktape beyond its public API, compiled together with Duktape's
// own source (duktape_additions.c) so that it can use Duktape's internal functions. Each does what
// Duktape itself does inside its public calls, without the steps our use does not need.
#pragma once

#include "duktape.h"

#if defined(__cplusplus)
extern "C" {
#endif

// [ ... ] -> [ ... template ]: compiles sloppy eval code into a function template, the form from
// which Duktape makes a function each time it is instantiated. Throws a SyntaxError as
// duk_compile does. Templates must stay out of reach of JavaScript code.
void vorlane_duk_compile_template(duk_context* ctx, const char* text, duk_size_t length);

// [ ... ] -> [ ... function ]: a function made from the template at `template_index` in the global
// scope that is current now, with a scope of its own for the names it declares, as a function body
// has. Without that scope, eval code declares its names on the global object, where every read of
// them costs two lookups through the object and its prototype instead of one.
void vorlane_duk_push_closure(duk_context* ctx, duk_idx_t template_index);

// True when the function at `function_index`, made by vorlane_duk_push_closure, has declared
// nothing in its own scope.
duk_bool_t vorlane_duk_own_scope_is_empty(duk_context* ctx, duk_idx_t function_index);

// True when the object at `index` has no own properties, is extensible and has `prototype` (a
// heap pointer) as its prototype: the state in which a new object made for that prototype starts.
duk_bool_t vorlane_duk_is_pristine(duk_context* ctx, duk_idx_t index, void* prototype);

// Pushes a new array of `count` numbers. Its storage is sized at once: an empty array filled
// through the public API grows twice for four elements, and its first store takes the slow
// path that turns the index into a string key.
void vorlane_duk_push_number_array(duk_context* ctx, const duk_double_t* values, duk_uarridx_t count);

#if defined(__cplusplus)
}
#endif
