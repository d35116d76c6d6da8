#include "js_heap.h"

#include "duktape_time_limit.h"
#include "engine_state.h"
#include "js_environment.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

// Duktape's interrupt hook, compiled into our copy of Duktape: stops running code once the
// evaluation in progress has passed its deadline.
extern "C" duk_bool_t vorlane_duktape_timed_out(void* udata)
{
    return static_cast<vorlane::sim::EngineState*>(udata)->pastDeadline() ? 1 : 0;
}

extern "C" duk_bool_t vorlane_duktape_spend(void* udata, unsigned int work)
{
    return static_cast<vorlane::sim::EngineState*>(udata)->spend(work) ? 1 : 0;
}

namespace vorlane::sim {
namespace {

// The allocation functions count the bytes malloc really reserved, so that freeing, which
// Duktape does without a size, subtracts exactly what was added.
EngineState& stateOf(void* udata)
{
    return *static_cast<EngineState*>(udata);
}

bool fits(const EngineState& state, std::size_t more)
{
    return more <= state.memoryLimit - state.memoryInUse;
}

// Allocating is work too: built-ins that build large strings or buffers without a checkpoint of
// their own count through here. The allocator cannot stop an evaluation; past the deadline it
// makes the executor stop before its next instruction.
void spendOnAllocation(EngineState& state, std::size_t size)
{
    const auto work = static_cast<unsigned>(std::min<std::size_t>(size / 64, 1u << 30)) + 1;
    if (state.spend(work) && state.context != nullptr) {
        vorlane_duk_interrupt_soon(state.context);
    }
}

void* allocate(void* udata, duk_size_t size)
{
    EngineState& state = stateOf(udata);
    if (!fits(state, size)) {
        return nullptr;
    }
    spendOnAllocation(state, size);
    void* block = std::malloc(size);
    if (block != nullptr) {
        state.memoryInUse += malloc_usable_size(block);
    }
    return block;
}

void release(void* udata, void* block)
{
    if (block != nullptr) {
        stateOf(udata).memoryInUse -= malloc_usable_size(block);
        std::free(block);
    }
}

void* reallocate(void* udata, void* block, duk_size_t size)
{
    if (block == nullptr) {
        return allocate(udata, size);
    }
    if (size == 0) {
        release(udata, block);
        return nullptr;
    }
    EngineState& state = stateOf(udata);
    const std::size_t before = malloc_usable_size(block);
    if (size > before && !fits(state, size - before)) {
        return nullptr;
    }
    spendOnAllocation(state, size);
    void* moved = std::realloc(block, size);
    if (moved != nullptr) {
        state.memoryInUse = state.memoryInUse - before + malloc_usable_size(moved);
    }
    return moved;
}

[[noreturn]] void onFatal(void*, const char* message)
{
    throw JsHeapFailure(message != nullptr ? message : "fatal JavaScript engine error");
}

} // namespace

JsHeap::JsHeap(EngineState& state) : context_(duk_create_heap(allocate, reallocate, release, &state, onFatal))
{
    if (context_ == nullptr) {
        throw std::runtime_error("cannot create a JavaScript heap within " + std::to_string(state.memoryLimit) +
                                 " bytes");
    }
    if (duk_safe_call(context_, installEnvironment, nullptr, 0, 1) != DUK_EXEC_SUCCESS) {
        const std::string message = duk_safe_to_string(context_, -1);
        duk_destroy_heap(context_);
        throw std::runtime_error("cannot prepare the JavaScript environment: " + message);
    }
    duk_pop(context_);
    state.context = context_;
}

void JsHeap::abandon()
{
    static std::mutex mutex;
    static auto* abandoned = new std::vector<duk_context*>();
    const std::lock_guard<std::mutex> lock(mutex);
    abandoned->push_back(context_);
    context_ = nullptr;
}

JsHeap::~JsHeap()
{
    if (context_ != nullptr) {
        duk_destroy_heap(context_);
    }
}

} // namespace vorlane::sim
