#pragma once

#include "expression_engine.h"

#include "duktape.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane::sim {

// One evaluation in progress: what `time`, `value`, `param()` and `wiggle()` answer from.
struct EvaluationFrame {
    double time;
    ExpressionValue value;
    std::uint64_t propertyId;
    double seedOffset; // set by seedRandom(); 0 until then
    bool timeless;     // set by seedRandom()
    const ParamResolver* resolveParam;
    void* global = nullptr; // heap pointer of the evaluation's global object (js_scopes.h)
};

// The state that Duktape's hooks (allocation, time-out) and the native functions of one heap
// reach through the heap's user data.
struct EngineState {
    explicit EngineState(const EngineLimits& limits) : timeLimit(limits.timeLimit), memoryLimit(limits.memoryLimit) {}

    // Starts the clock of an outermost evaluation that may run this long.
    void startClock(std::chrono::nanoseconds limit)
    {
        runLimit = limit;
        deadline = std::chrono::steady_clock::now() + limit;
        clockRunning = true;
        timedOut = false;
        workBeforeClock = kWorkPerClockRead;
    }
    void stopClock() { clockRunning = false; }
    // Asked by Duktape every few hundred thousand instructions, and by the engine when an
    // evaluation ends; once true, stays true until the next outermost evaluation starts.
    bool pastDeadline()
    {
        if (clockRunning && !timedOut && std::chrono::steady_clock::now() > deadline) {
            timedOut = true;
        }
        return clockRunning && timedOut;
    }
    // Asked at Duktape's checkpoints inside its C code and by the allocator, with the work done
    // since the last one: the clock is read once enough work was done to be worth it (tens of
    // microseconds to a millisecond of it), so that a checkpoint costs a subtraction.
    bool spend(unsigned work)
    {
        if (!clockRunning || timedOut) {
            return timedOut && clockRunning;
        }
        workBeforeClock -= static_cast<std::int64_t>(work);
        if (workBeforeClock > 0) {
            return false;
        }
        workBeforeClock = kWorkPerClockRead;
        return pastDeadline();
    }

    // Steps of a few to a hundred nanoseconds each (a property access, a regular-expression step,
    // 64 bytes allocated, 256 bytes compared) between two readings of the clock.
    static constexpr std::int64_t kWorkPerClockRead = 10000;

    std::chrono::milliseconds timeLimit;
    std::chrono::nanoseconds runLimit{}; // the outermost evaluation's own: timeLimit or shorter
    std::chrono::steady_clock::time_point deadline{};
    bool clockRunning = false;
    bool timedOut = false;
    std::int64_t workBeforeClock = kWorkPerClockRead;

    std::size_t memoryLimit;
    std::size_t memoryInUse = 0;

    // Evaluations in progress, the innermost last.
    std::vector<EvaluationFrame> frames;
    // The last error of the host's resolver, kept here while param() throws it.
    std::string paramError;

    // Heap pointers to objects the heap stash keeps alive, so that the hot paths need no
    // property lookups: the base of every global scope, the object propertyGroup() returns,
    // and the bytecode of each expression id (null until its first run).
    void* scopeBase = nullptr;
    void* propertyGroup = nullptr;
    std::vector<void*> bytecode;
    // The heap's only thread, for the allocator (js_heap.cpp); null while the heap is made.
    duk_context* context = nullptr;
};

// The state of the heap that runs `ctx`.
inline EngineState& engineState(duk_context* ctx)
{
    duk_memory_functions functions;
    duk_get_memory_functions(ctx, &functions);
    return *static_cast<EngineState*>(functions.udata);
}

} // namespace vorlane::sim
