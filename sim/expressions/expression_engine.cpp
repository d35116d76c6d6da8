#include "expression_engine.h"

#include "engine_state.h"
#include "js_heap.h"
#include "js_scopes.h"
#include "js_values.h"

#include <algorithm>

namespace vorlane::sim {
namespace {

// Deeper nesting than any sane chain of expressions; it stops a resolver that recurses without
// noticing a cycle long before the C stack runs out.
constexpr std::size_t kMaxNesting = 32;

// What runExpression needs and gives; passed through duk_safe_call, so trivially destructible.
struct RunCall {
    std::size_t id;
    std::string_view text;
    ExpressionValue like;
    ExpressionValue result;
    bool resultOk;
};

// [ ] -> [ result or message ]
duk_ret_t runExpression(duk_context* ctx, void* udata)
{
    RunCall& call = *static_cast<RunCall*>(udata);
    enterScope(ctx, call.id, call.text);
    // [ function global ] -> [ function function global ] -> [ function result ]
    duk_dup(ctx, -2);
    duk_insert(ctx, -3);
    duk_call_method(ctx, 0);
    duk_remove(ctx, -2);
    call.resultOk = readResult(ctx, -1, call.like, call.result);
    return 1;
}

// Pushes the evaluation's frame for as long as it runs, and runs the clock for the outermost
// one.
class FrameScope {
public:
    FrameScope(EngineState& state, const EvaluationRequest& request) : engineState(state)
    {
        if (engineState.frames.empty()) {
            const std::chrono::nanoseconds limit = engineState.timeLimit;
            engineState.startClock(request.timeLimit ? std::min(limit, *request.timeLimit) : limit);
        }
        engineState.frames.push_back(
            EvaluationFrame{request.time, request.value, request.propertyId, 0.0, false, &request.resolveParam});
    }
    ~FrameScope()
    {
        engineState.frames.pop_back();
        if (engineState.frames.empty()) {
            engineState.stopClock();
        }
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    EngineState& engineState;
};

std::string popString(duk_context* ctx)
{
    std::string text = duk_safe_to_string(ctx, -1);
    duk_pop(ctx);
    return text;
}

// Takes the value an evaluation threw off the stack, as the message of its failure.
std::string popThrown(duk_context* ctx, std::size_t memoryLimit)
{
    pushThrownText(ctx, -1);
    duk_remove(ctx, -2);
    std::string message = popString(ctx);
    if (message == "Error: alloc failed") {
        message += " (the memory limit is " + std::to_string(memoryLimit) + " bytes)";
    }
    return message;
}

// A shortened limit may be a fraction of a millisecond: said in whole ones, rounded up.
std::string timeoutMessage(std::chrono::nanoseconds limit)
{
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(limit).count();
    return "RangeError: execution timeout (the limit is " + std::to_string(milliseconds) + " ms)";
}

} // namespace

ExpressionEngine::ExpressionEngine(EngineLimits limits) : limits(limits)
{
    heap();
}

ExpressionEngine::~ExpressionEngine() = default;

JsHeap& ExpressionEngine::heap()
{
    if (!liveHeap) {
        engineState = std::make_unique<EngineState>(limits);
        engineState->frames.reserve(kMaxNesting);
        liveHeap = std::make_unique<JsHeap>(*engineState);
    }
    return *liveHeap;
}

Result<ExpressionId> ExpressionEngine::compile(std::string_view text)
{
    const std::string key(text);
    if (const auto known = idsByText.find(key); known != idsByText.end()) {
        return Result<ExpressionId>::success(known->second);
    }
    duk_context* ctx = heap().context();
    if (duk_pcompile_lstring(ctx, DUK_COMPILE_EVAL, text.data(), text.size()) != 0) {
        return Result<ExpressionId>::failure(popString(ctx));
    }
    duk_pop(ctx);
    const ExpressionId id = textsById.size();
    textsById.push_back(&idsByText.emplace(key, id).first->first);
    return Result<ExpressionId>::success(id);
}

Result<ExpressionValue> ExpressionEngine::evaluate(ExpressionId id, const EvaluationRequest& request)
{
    if (id >= textsById.size()) {
        return Result<ExpressionValue>::failure("no expression has the id " + std::to_string(id));
    }
    heap(); // a new one after a fatal error
    if (!engineState->frames.empty()) {
        return run(id, request);
    }
    try {
        return run(id, request);
    } catch (const JsHeapFailure& failure) {
        // The next call builds a new heap; the expressions are compiled again as they run.
        liveHeap->abandon();
        liveHeap.reset();
        return Result<ExpressionValue>::failure(std::string("the JavaScript engine failed and was restarted: ") +
                                                failure.what());
    }
}

Result<ExpressionValue> ExpressionEngine::run(ExpressionId id, const EvaluationRequest& request)
{
    using Outcome = Result<ExpressionValue>;
    EngineState& state = *engineState;
    std::size_t depth = state.frames.size();
    if (depth >= kMaxNesting) {
        return Outcome::failure("expressions nested more than " + std::to_string(kMaxNesting) + " deep");
    }
    if (depth > 0 && state.timedOut) {
        return Outcome::failure(timeoutMessage(state.runLimit));
    }
    FrameScope frame(state, request);
    duk_context* ctx = liveHeap->context();
    RunCall call{id, *textsById[id], request.value, 0.0, false};
    Outcome outcome;
    if (duk_safe_call(ctx, runExpression, &call, 0, 1) != DUK_EXEC_SUCCESS) {
        outcome = Outcome::failure(popThrown(ctx, limits.memoryLimit));
    } else if (!call.resultOk) {
        outcome = Outcome::failure(popString(ctx));
    } else {
        duk_pop(ctx);
        outcome = Outcome::success(call.result);
    }
    // A nested evaluation gives its caller's scope back. That fails only when the heap has no
    // memory left for it; this evaluation then fails too, so that the caller's param() throws
    // rather than letting it go on in a scope that is not its own. An outermost evaluation
    // leaves its scope current: nothing runs before the next evaluation sets its own.
    if (depth > 0) {
        if (duk_safe_call(ctx, leaveScope, nullptr, 0, 1) != DUK_EXEC_SUCCESS) {
            outcome = Outcome::failure(popThrown(ctx, limits.memoryLimit));
        } else {
            duk_pop(ctx);
        }
    }
    // Also catches a run that went past the deadline inside one built-in call, where Duktape
    // does not look at the clock.
    if (state.pastDeadline()) {
        return Outcome::failure(timeoutMessage(state.runLimit));
    }
    return outcome;
}

bool ExpressionEngine::outOfTime() const
{
    return engineState && engineState->timedOut;
}

} // namespace vorlane::sim
