#include "js_scopes.h"

#include "duktape_additions.h"
#include "engine_state.h"

namespace vorlane::sim {
namespace {

// Heap stash entries.
constexpr const char* kBase = "scopeBase";   // the prototype of every global object
constexpr const char* kTemplates = "templates";  // by expression id: its function template
constexpr const char* kKept = "keptScopes";  // by depth: by expression id, function and global

duk_uarridx_t slot(std::size_t n) { return static_cast<duk_uarridx_t>(n); }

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
    duk_put_prop_index(ctx, -2, slot(id));
    duk_pop_2(ctx);
    if (state.templates.size() <= id) {
        state.templates.resize(id + 1, nullptr);
    }
    state.templates[id] = duk_get_heapptr(ctx, -1);
}

// Whether the global object at `global` and the function at `function` made in it are as they were
// made: nothing added to the object or declared in the function's own scope, and the object still
// extensible on the base.
bool untouched(duk_context* ctx, const EngineState& state, duk_idx_t function, duk_idx_t global) {
    return vorlane_duk_is_pristine(ctx, global, state.scopeBase) &&
           vorlane_duk_own_scope_is_empty(ctx, function);
}

KeptScope* findKept(EngineState& state, std::size_t depth, std::size_t id) {
    if (depth < state.keptScopes.size() && id < state.keptScopes[depth].size() &&
        state.keptScopes[depth][id].global != nullptr) {
        return &state.keptScopes[depth][id];
    }
    return nullptr;
}

// [ ... ] -> [ ... function global ] with the kept scope of `id` at `depth`, when there is one and
// no evaluation has touched its global object or declared a name in the function's scope since.
bool pushKept(duk_context* ctx, EngineState& state, std::size_t depth, std::size_t id) {
    const KeptScope* kept = findKept(state, depth, id);
    if (kept == nullptr) {
        return false;
    }
    duk_push_heapptr(ctx, kept->function);
    duk_push_heapptr(ctx, kept->global);
    if (!untouched(ctx, state, -2, -1)) {
        duk_pop_2(ctx);
        return false;
    }
    return true;
}

// [ ... ] -> [ ... function global ] with a new global object and the function of `id` made in it.
void pushNew(duk_context* ctx, EngineState& state, std::size_t id, std::string_view text) {
    duk_push_object(ctx);
    duk_push_heapptr(ctx, state.scopeBase);
    duk_set_prototype(ctx, -2);
    duk_dup(ctx, -1);
    duk_set_global_object(ctx);
    pushTemplate(ctx, state, id, text);
    vorlane_duk_push_closure(ctx, -1);
    // [ global template function ] -> [ function global ]
    duk_remove(ctx, -2);
    duk_swap(ctx, -2, -1);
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
    duk_push_array(ctx);
    duk_put_prop_string(ctx, -2, kKept);
    duk_pop(ctx);
}

void enterScope(duk_context* ctx, std::size_t id, std::string_view text) {
    EngineState& state = engineState(ctx);
    if (pushKept(ctx, state, state.frames.size() - 1, id)) {
        duk_dup(ctx, -1);
        duk_set_global_object(ctx);
    } else {
        pushNew(ctx, state, id, text);
    }
    // The caller's function keeps its own global object alive, so a heap pointer is enough to
    // make it current again when this evaluation ends.
    state.frames.back().global = duk_get_heapptr(ctx, -1);
}

void keepScope(duk_context* ctx, std::size_t id, duk_idx_t function) {
    function = duk_normalize_index(ctx, function);
    EngineState& state = engineState(ctx);
    const std::size_t depth = state.frames.size() - 1;
    void* global = state.frames.back().global;
    const KeptScope* kept = findKept(state, depth, id);
    if (kept != nullptr && kept->global == global) {
        return;
    }
    duk_push_heapptr(ctx, global);
    if (!untouched(ctx, state, function, -1)) {
        duk_pop(ctx);
        return;
    }
    // [ ... global ] -> [ ... global stash kept byDepth ]
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, kKept);
    if (!duk_get_prop_index(ctx, -1, slot(depth))) {
        duk_pop(ctx);
        duk_push_array(ctx);
        duk_dup(ctx, -1);
        duk_put_prop_index(ctx, -3, slot(depth));
    }
    duk_dup(ctx, function);
    duk_put_prop_index(ctx, -2, slot(2 * id));
    duk_dup(ctx, -4);
    duk_put_prop_index(ctx, -2, slot(2 * id + 1));
    duk_pop_n(ctx, 4);

    if (state.keptScopes.size() <= depth) {
        state.keptScopes.resize(depth + 1);
    }
    std::vector<KeptScope>& byId = state.keptScopes[depth];
    if (byId.size() <= id) {
        byId.resize(id + 1);
    }
    byId[id] = KeptScope{duk_get_heapptr(ctx, function), global};
}

duk_ret_t leaveScope(duk_context* ctx, void*) {
    const EngineState& state = engineState(ctx);
    const std::size_t frames = state.frames.size();
    void* caller = frames >= 2 ? state.frames[frames - 2].global : nullptr;
    duk_push_heapptr(ctx, caller != nullptr ? caller : state.scopeBase);
    duk_set_global_object(ctx);
    return 0;
}

}  // namespace vorlane::sim
