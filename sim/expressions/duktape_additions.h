// What the expressions need from Duktape beyond its public API, compiled together with Duktape's
// own source (duktape_additions.c) so that it can use Duktape's internal functions.
#pragma once

#include "duktape.h"

#if defined(__cplusplus)
extern "C" {
#endif

// Pushes a new array of `count` numbers. Its storage is sized at once: an empty array filled
// through the public API grows twice for four elements, and its first store takes the slow
// path that turns the index into a string key.
void vorlane_duk_push_number_array(duk_context* ctx, const duk_double_t* values, duk_uarridx_t count);

#if defined(__cplusplus)
}
#endif
