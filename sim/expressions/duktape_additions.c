/* Duktape's amalgamated source, with the additions declared in duktape_additions.h. */
#include "duktape.c"

#include "duktape_additions.h"

void vorlane_duk_push_number_array(duk_context* ctx, const duk_double_t* values, duk_uarridx_t count) {
	duk_tval* slot = duk_push_harray_with_size_outptr(ctx, (duk_uint32_t) count);
	duk_uarridx_t i;
	for (i = 0; i < count; i++) {
		DUK_TVAL_SET_NUMBER(slot + i, values[i]); /* numbers hold no references to count */
	}
}
