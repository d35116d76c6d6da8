#include "js_scopes.h"

#include "duktape_additions.h"
#include "engine_state.h"

namespace vorlane::sim {
namespace {

// Heap stash entries.
constexpr const char* kBase = "scopeBase";   // the prototype of every global object
constexpr const char* kTemplates = "templates";  // by expression id: its function template

// Room on each new global object for the names an expression declares, so that declaring them
// does not grow the object's storage step by step.
constexpr duk_uarridx_t kGlobalNames = 16;

// [ ... ] -> [ ... template ], compiling and keeping it on the first run of `id`.
void pushTemplate(duk_context* ctx, EngineState& state, std::size_t id, std::string_view text) {
    if (id < state.templates.size() && state.templates[id] != nullptr) {
        duk_push_heapptr(ctx, state.templates[id]);
        return;
    }
    vorlane_duk_compile_template(ctx, text.data(), text.size());
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, kTemplates);
    duk_dup(ctx, -3);
    duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(id));
    duk_pop_2(ctx);
    if (state.templates.size() <= id) {
        state.templates.resize(id + 1, nullptr);
    }
    state.templates[id] = duk_get_heapptr(ctx, -1);
}

}  // namespace

void initScopes(duk_context* ctx, duk_idx_t base) {
    EngineState& state = engineState(ctx);
    duk_push_heap_stash(ctx);
    duk_dup(ctx, base);
    state.scopeBase = duk_get_heapptr(ctx, -1);
    duk_put_prop_string(ctx, -2, kBase);
    duk_push_array(ctx);
    duk_put_prop_string(ctx, -2, kTemplates);
    duk_pop(ctx);
}

void enterScope(duk_context* ctx, std::size_t id, std::string_view text) {
    EngineState& state = engineState(ctx);
    duk_push_object(ctx);
    vorlane_duk_reserve_properties(ctx, -1, kGlobalNames);
    duk_push_heapptr(ctx, state.scopeBase);
    duk_set_prototype(ctx, -2);
    duk_dup(ctx, -1);
    duk_set_global_object(ctx);
    // The caller's function keeps its own global object alive, so a heap pointer is enough to
    // make it current again when this evaluation ends.
    state.frames.back().global = duk_get_heapptr(ctx, -1);
    pushTemplate(ctx, state, id, text);
    vorlane_duk_push_closure(ctx, -1);
    // [ global template function ] -> [ function global ]
    duk_remove(ctx, -2);
    duk_swap(ctx, -2, -1);
}

duk_ret_t leaveScope(duk_context* ctx, void*) {
    const EngineState& state = engineState(ctx);
    const std::size_t depth = state.frames.size();
    void* caller = depth >= 2 ? state.frames[depth - 2].global : nullptr;
    duk_push_heapptr(ctx, caller != nullptr ? caller : state.scopeBase);
    duk_set_global_object(ctx);
    return 0;
}

}  // namespace vorlane::sim
