#include "js_scopes.h"

#include "engine_state.h"

#include <cstdint>

namespace vorlane::sim {
namespace {

// Heap stash entries.
constexpr const char* kBase = "scopeBase";    // the prototype of every global object
constexpr const char* kBytecode = "bytecode"; // by expression id: its function's bytecode

// Duktape's bytecode of a function starts with a marker byte, the counts of its instructions,
// constants and inner functions (4 bytes each), of its registers and arguments (2 bytes each),
// its first and last line (4 bytes each), then its flags (4 bytes, big-endian). The flag below
// gives the function a new declarative scope on every call. initScopes checks that it does.
constexpr std::size_t kFlagsOffset = 1 + 3 * 4 + 2 * 2 + 2 * 4;
constexpr std::uint32_t kOwnScopeFlag = std::uint32_t{1} << (7 + 11);

// Run on a new heap: gives 1 only when a declared name lands in the expression's own scope.
constexpr std::string_view kOwnScopeProbe = "var probe = 1; probe === 1 && this.probe === undefined ? 1 : 0";

// [ ... ] -> [ ... bytecode ] of sloppy eval code whose function gets a scope of its own.
void pushCompiled(duk_context* ctx, std::string_view text)
{
    duk_compile_lstring(ctx, DUK_COMPILE_EVAL, text.data(), text.size());
    duk_dump_function(ctx);
    duk_size_t size = 0;
    auto* bytes = static_cast<unsigned char*>(duk_get_buffer(ctx, -1, &size));
    if (bytes == nullptr || size < kFlagsOffset + 4) {
        (void)duk_error(ctx, DUK_ERR_ERROR, "Duktape's bytecode is shorter than expected");
    }
    bytes[kFlagsOffset + 1] |= static_cast<unsigned char>(kOwnScopeFlag >> 16);
}

// [ ... ] -> [ ... bytecode ], compiling and keeping it on the first run of `id`.
void pushBytecode(duk_context* ctx, EngineState& state, std::size_t id, std::string_view text)
{
    if (id < state.bytecode.size() && state.bytecode[id] != nullptr) {
        duk_push_heapptr(ctx, state.bytecode[id]);
        return;
    }
    pushCompiled(ctx, text);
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

// [ ... bytecode ] -> [ ... function global ], with a new global object current.
void loadInNewGlobal(duk_context* ctx, const EngineState& state)
{
    duk_push_object(ctx);
    duk_push_heapptr(ctx, state.scopeBase);
    duk_set_prototype(ctx, -2);
    duk_dup(ctx, -1);
    duk_set_global_object(ctx);
    // [ bytecode global ] -> [ global function ] -> [ function global ]
    duk_swap(ctx, -2, -1);
    duk_load_function(ctx);
    duk_swap(ctx, -2, -1);
}

void checkOwnScope(duk_context* ctx, const EngineState& state)
{
    pushCompiled(ctx, kOwnScopeProbe);
    loadInNewGlobal(ctx, state);
    duk_call_method(ctx, 0);
    const bool ownScope = duk_get_number_default(ctx, -1, 0.0) == 1.0;
    duk_pop(ctx);
    duk_push_heapptr(ctx, state.scopeBase);
    duk_set_global_object(ctx);
    if (!ownScope) {
        (void)duk_error(ctx, DUK_ERR_ERROR, "expressions do not get a scope of their own in this Duktape");
    }
}

} // namespace

void initScopes(duk_context* ctx, duk_idx_t base)
{
    EngineState& state = engineState(ctx);
    duk_push_heap_stash(ctx);
    duk_dup(ctx, base);
    state.scopeBase = duk_get_heapptr(ctx, -1);
    duk_put_prop_string(ctx, -2, kBase);
    duk_push_array(ctx);
    duk_put_prop_string(ctx, -2, kBytecode);
    duk_pop(ctx);
    checkOwnScope(ctx, state);
}

void enterScope(duk_context* ctx, std::size_t id, std::string_view text)
{
    EngineState& state = engineState(ctx);
    pushBytecode(ctx, state, id, text);
    loadInNewGlobal(ctx, state);
    // The caller's function keeps its own global object alive, so a heap pointer is enough to
    // make it current again when this evaluation ends.
    state.frames.back().global = duk_get_heapptr(ctx, -1);
}

duk_ret_t leaveScope(duk_context* ctx, void*)
{
    const EngineState& state = engineState(ctx);
    const std::size_t frames = state.frames.size();
    void* caller = frames >= 2 ? state.frames[frames - 2].global : nullptr;
    duk_push_heapptr(ctx, caller != nullptr ? caller : state.scopeBase);
    duk_set_global_object(ctx);
    return 0;
}

} // namespace vorlane::sim
