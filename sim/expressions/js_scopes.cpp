#include "js_scopes.h"

namespace vorlane::sim {
namespace {

// Heap stash entries.
constexpr const char* kBase = "scopeBase";        // the prototype of every global object
constexpr const char* kScopes = "scopes";         // by depth: { global, compiled: [by id] }
constexpr const char* kIsExtensible = "isExtensible";

duk_uarridx_t slot(std::size_t n) { return static_cast<duk_uarridx_t>(n); }

// [ ... ] -> [ ... scope ], creating the scope of `depth` on first use.
void pushScope(duk_context* ctx, std::size_t depth) {
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, kScopes);
    duk_get_prop_index(ctx, -1, slot(depth));
    if (!duk_is_object(ctx, -1)) {
        duk_pop(ctx);
        duk_push_object(ctx);
        duk_push_object(ctx);
        duk_get_prop_string(ctx, -4, kBase);
        duk_set_prototype(ctx, -2);
        duk_put_prop_string(ctx, -2, "global");
        duk_push_array(ctx);
        duk_put_prop_string(ctx, -2, "compiled");
        duk_dup(ctx, -1);
        duk_put_prop_index(ctx, -3, slot(depth));
    }
    duk_replace(ctx, -3);
    duk_pop(ctx);
}

void makeGlobalCurrent(duk_context* ctx, std::size_t depth) {
    pushScope(ctx, depth);
    duk_get_prop_string(ctx, -1, "global");
    duk_set_global_object(ctx);
    duk_pop(ctx);
}

void deleteOwnProperties(duk_context* ctx, duk_idx_t object) {
    duk_enum(ctx, object,
             DUK_ENUM_OWN_PROPERTIES_ONLY | DUK_ENUM_INCLUDE_NONENUMERABLE |
                 DUK_ENUM_INCLUDE_SYMBOLS);
    while (duk_next(ctx, -1, 0) != 0) {
        duk_del_prop(ctx, object);  // throws if the property is not configurable
    }
    duk_pop(ctx);
}

bool hasBasePrototype(duk_context* ctx, duk_idx_t object) {
    duk_get_prototype(ctx, object);
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, kBase);
    const bool same = duk_strict_equals(ctx, -1, -3) != 0;
    duk_pop_3(ctx);
    return same;
}

bool isExtensible(duk_context* ctx, duk_idx_t object) {
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, kIsExtensible);
    duk_dup(ctx, object);
    duk_call(ctx, 1);
    const bool extensible = duk_to_boolean(ctx, -1) != 0;
    duk_pop_2(ctx);
    return extensible;
}

}  // namespace

void initScopes(duk_context* ctx, duk_idx_t base) {
    duk_push_heap_stash(ctx);
    duk_dup(ctx, base);
    duk_put_prop_string(ctx, -2, kBase);
    duk_push_array(ctx);
    duk_put_prop_string(ctx, -2, kScopes);
    duk_get_prop_string(ctx, base, "Object");
    duk_get_prop_string(ctx, -1, "isExtensible");
    duk_put_prop_string(ctx, -3, kIsExtensible);
    duk_pop_2(ctx);
}

void enterScope(duk_context* ctx, std::size_t depth, std::size_t id, std::string_view text) {
    pushScope(ctx, depth);
    duk_get_prop_string(ctx, -1, "global");
    duk_dup(ctx, -1);
    duk_set_global_object(ctx);
    duk_get_prop_string(ctx, -2, "compiled");
    duk_get_prop_index(ctx, -1, slot(id));
    if (!duk_is_function(ctx, -1)) {
        duk_pop(ctx);
        duk_compile_lstring(ctx, DUK_COMPILE_EVAL, text.data(), text.size());
        duk_dup(ctx, -1);
        duk_put_prop_index(ctx, -3, slot(id));
    }
    // [ scope global compiled function ] -> [ function global ]
    duk_replace(ctx, -4);
    duk_pop(ctx);
}

duk_ret_t leaveScope(duk_context* ctx, void* udata) {
    const std::size_t depth = *static_cast<const std::size_t*>(udata);
    pushScope(ctx, depth);
    duk_get_prop_string(ctx, -1, "global");
    const duk_idx_t global = duk_normalize_index(ctx, -1);
    deleteOwnProperties(ctx, global);
    if (!hasBasePrototype(ctx, global) || !isExtensible(ctx, global)) {
        return duk_error(ctx, DUK_ERR_TYPE_ERROR, "the global object was altered");
    }
    duk_pop_2(ctx);
    if (depth > 0) {
        makeGlobalCurrent(ctx, depth - 1);
    }
    return 0;
}

duk_ret_t retireScope(duk_context* ctx, void* udata) {
    const std::size_t depth = *static_cast<const std::size_t*>(udata);
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, kScopes);
    duk_del_prop_index(ctx, -1, slot(depth));
    duk_pop_2(ctx);
    if (depth > 0) {
        makeGlobalCurrent(ctx, depth - 1);
    }
    return 0;
}

}  // namespace vorlane::sim
