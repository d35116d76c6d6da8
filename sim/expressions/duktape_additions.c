/* Duktape's amalgamated source, with the additions declared in duktape_additions.h. */
#include "duktape.c"

#include "duktape_additions.h"

void vorlane_duk_compile_template(duk_context* ctx, const char* text, duk_size_t length) {
	/* duk_js_compile takes the file name from the stack top; "eval" is duk_compile's own choice for
	 * eval code. */
	duk_push_hstring_stridx(ctx, DUK_STRIDX_EVAL);
	duk_js_compile(ctx, (const duk_uint8_t*) text, length, DUK_COMPILE_EVAL);
}

void vorlane_duk_push_closure(duk_context* ctx, duk_idx_t template_index) {
	duk_hobject* template_object = duk_require_hobject(ctx, template_index);
	duk_hobject* global_scope = ctx->builtins[DUK_BIDX_GLOBAL_ENV];
	duk_hdecenv* own_scope;
	if (!DUK_HOBJECT_IS_COMPFUNC(template_object)) {
		DUK_ERROR_TYPE(ctx, "not a function template");
	}
	/* The function's own scope, as a function body has: a declarative scope whose parent is the
	 * global one. */
	own_scope = duk_hdecenv_alloc(ctx, DUK_HOBJECT_FLAG_EXTENSIBLE | DUK_HOBJECT_CLASS_AS_FLAGS(DUK_HOBJECT_CLASS_DECENV));
	duk_push_hobject(ctx, (duk_hobject*) own_scope);
	DUK_HOBJECT_SET_PROTOTYPE(ctx->heap, (duk_hobject*) own_scope, global_scope);
	DUK_HOBJECT_INCREF(ctx, global_scope);
	duk_js_push_closure(ctx,
	                    (duk_hcompfunc*) template_object,
	                    (duk_hobject*) own_scope,
	                    (duk_hobject*) own_scope,
	                    1 /* add an automatic prototype where the function is a constructor */);
	duk_remove_m2(ctx);
}

duk_bool_t vorlane_duk_own_scope_is_empty(duk_context* ctx, duk_idx_t function_index) {
	duk_hobject* function = duk_require_hobject(ctx, function_index);
	duk_hobject* own_scope;
	if (!DUK_HOBJECT_IS_COMPFUNC(function)) {
		return 0;
	}
	own_scope = DUK_HCOMPFUNC_GET_LEXENV(ctx->heap, (duk_hcompfunc*) function);
	return own_scope != NULL && DUK_HOBJECT_GET_ENEXT(own_scope) == 0;
}

duk_bool_t vorlane_duk_is_pristine(duk_context* ctx, duk_idx_t index, void* prototype) {
	duk_hobject* object = duk_require_hobject(ctx, index);
	/* Entries once used count even when deleted since, which errs on the safe side. */
	return DUK_HOBJECT_GET_ENEXT(object) == 0 && DUK_HOBJECT_GET_ASIZE(object) == 0 &&
	       DUK_HOBJECT_HAS_EXTENSIBLE(object) &&
	       DUK_HOBJECT_GET_PROTOTYPE(ctx->heap, object) == (duk_hobject*) prototype;
}

void vorlane_duk_push_number_array(duk_context* ctx, const duk_double_t* values, duk_uarridx_t count) {
	duk_tval* slot = duk_push_harray_with_size_outptr(ctx, (duk_uint32_t) count);
	duk_uarridx_t i;
	for (i = 0; i < count; i++) {
		DUK_TVAL_SET_NUMBER(slot + i, values[i]); /* numbers hold no references to count */
	}
}
