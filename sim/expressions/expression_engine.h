#pragma once

#include "expression_value.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorlane::sim {

using ExpressionId = std::size_t;

// Answers thisProperty.propertyGroup(1).param(index): the parameter's static value, or its own
// expression evaluated at the same time (it may call evaluate() of the same engine again). An
// error (an unknown index, a cycle between expressions) becomes a JavaScript Error thrown by
// param(), with the message as its text.
using ParamResolver = std::function<Result<ExpressionValue>(int index)>;

struct EvaluationRequest {
    double time = 0.0;            // seconds; `time` in the expression
    ExpressionValue value = 0.0;  // the property's own value; `value` in the expression. The
                                  // result must be of the same kind (number or colour).
    std::uint64_t propertyId = 0; // which property this is: wiggle's noise depends on it
    ParamResolver resolveParam;
    // A shorter time limit for this evaluation than the engine's (the rest of a host's budget for
    // several expressions together); an outermost evaluation stops at whichever comes first, and
    // a nested one keeps the deadline of the evaluation it runs in.
    std::optional<std::chrono::nanoseconds> timeLimit;
};

struct EngineLimits {
    // Longest run of one evaluation, nested evaluations included (they share the deadline of
    // the outermost one).
    std::chrono::milliseconds timeLimit{100};
    // Most memory the JavaScript heap may hold; an expression that wants more fails with
    // "Error: alloc failed (the memory limit is ... bytes)".
    std::size_t memoryLimit = std::size_t{64} << 20;
};

struct EngineState;
class JsHeap;

// Runs the JavaScript expressions of properties, on its own Duktape heap.
//
// Expressions run as the host's expressions run: sloppy mode, the value of the last statement is
// the result, and assigning to an undeclared name works. The names an expression declares (var,
// function) live in a scope of its own, as in a function body, and assigned undeclared names on
// the global object. Nothing an evaluation creates survives it: each evaluation starts on a clean
// global scope, and the standard objects are frozen.
// Expressions see `time`, `value`, `thisProperty.propertyGroup(1).param(n)`, `seedRandom`,
// `wiggle`, `linear` and the standard ECMAScript library, and nothing that reaches files, the
// network, other processes or the engine itself.
//
// A result of the wrong kind, a number that is not finite, an uncaught exception, a run past the
// time or memory limit: each is an error result with a message; the engine stays usable. The
// time limit holds inside Duktape's built-ins and regular-expression engine too, which stop at
// checkpoints in their loops (cmake/DuktapeSource.cmake): an evaluation ends soon after its
// deadline whatever it calls.
//
// An engine belongs to one thread at a time; engines on different threads are independent.
class ExpressionEngine {
public:
    explicit ExpressionEngine(EngineLimits limits = {});
    ~ExpressionEngine();
    ExpressionEngine(const ExpressionEngine&) = delete;
    ExpressionEngine& operator=(const ExpressionEngine&) = delete;

    // Checks the text; the same text always gets the same id. A malformed text gets the
    // compiler's message, for instance "SyntaxError: unterminated string (line 1, end of
    // input)".
    Result<ExpressionId> compile(std::string_view text);

    // Runs a compiled expression. A colour result may be an array of 3 numbers (alpha 1) or 4;
    // its components are clamped to 0..1.
    Result<ExpressionValue> evaluate(ExpressionId id, const EvaluationRequest& request);

    // Whether the evaluation in progress (from a resolver, after a nested one returned) or the last
    // one has run past its deadline: it fails, or failed, for lack of time, whatever it said.
    bool outOfTime() const;

private:
    // The heap; a new one is created at construction and after a fatal error.
    JsHeap& heap();
    Result<ExpressionValue> run(ExpressionId id, const EvaluationRequest& request);

    EngineLimits limits;
    std::unordered_map<std::string, ExpressionId> idsByText; // text -> id
    std::vector<const std::string*> textsById;               // id -> text (a key of idsByText)
    std::unique_ptr<EngineState> engineState;
    std::unique_ptr<JsHeap> liveHeap;
};

} // namespace vorlane::sim
