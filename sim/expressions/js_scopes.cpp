#include "js_scopes.h"

#include "engine_state.h"

namespace vorlane::sim {
namespace {

// Heap stash entries.
constexpr const char* kBase = "scopeBase";   // the prototype of every global object
constexpr const char* kBytecode = "bytecode";  // by expression id: its compiled bytecode

// [ ... ] -> [ ... bytecode ], compiling and keeping it on the first run of `id`.
void pushBytecode(duk_context* ctx, EngineState& state, std::size_t id, std::string_view text) {
    if (id < state.bytecode.size() && state.bytecode[id] != nullptr) {
        duk_push_heapptr(ctx, state.bytecode[id]);
        return;
    }
    duk_compile_lstring(ctx, DUK_COMPILE_EVAL, text.data(), text.size());
    duk_dump_function(ctx);
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, kBytecode);
    duk_dup(ctx, -3);
    duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(id));
    duk_pop_2(ctx);
    if (state.bytecode.size() <= id) {
        state.bytecode.resize(id + 1, nullptr);
    }
    state.bytecode[id] = duk_get_heapptr(ctx, -1);
}

}  // namespace

void initScopes(duk_context* ctx, duk_idx_t base) {
    EngineState& state = engineState(ctx);
    duk_push_heap_stash(ctx);
    duk_dup(ctx, base);
    state.scopeBase = duk_get_heapptr(ctx, -1);
    duk_put_prop_string(ctx, -2, kBase);
    duk_push_array(ctx);
    duk_put_prop_string(ctx, -2, kBytecode);
    duk_pop(ctx);
}

void enterScope(duk_context* ctx, std::size_t id, std::string_view text) {
    EngineState& state = engineState(ctx);
    duk_push_object(ctx);
    duk_push_heapptr(ctx, state.scopeBase);
    duk_set_prototype(ctx, -2);
    duk_dup(ctx, -1);
    duk_set_global_object(ctx);
    // The caller's function keeps its own global object alive, so a heap pointer is enough to
    // make it current again when this evaluation ends.
    state.frames.back().global = duk_get_heapptr(ctx, -1);
    pushBytecode(ctx, state, id, text);
    duk_load_function(ctx);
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
