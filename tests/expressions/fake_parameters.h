/*
 * Helpers for testing ExpressionEngine. FakeParameters maps each parameter index to a value and,
 * optionally, a compiled expression. valueAt() evaluates that expression with a resolveParam
 * callback that calls valueAt() again, so param(n) inside an expression reads other parameters
 * recursively at the same time. A stack of the indices being evaluated turns a reference cycle
 * into a failure instead of endless recursion. evaluateText() compiles and evaluates one text on
 * its own, and numberOf() unwraps a numeric result, reporting failures through gtest.
 */
#pragma once

#include "expression_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorlane::sim::test {

// A stand-in for the host's parameter table of one effect instance: each parameter holds a
// value, and may carry an expression that param() evaluates at the same time, with cycles
// reported as errors.
class FakeParameters {
public:
    explicit FakeParameters(ExpressionEngine& engine, std::uint64_t instance = 1) : engine_(engine), instance_(instance)
    {
    }

    // Creates the entry if it is missing, and keeps any expression already set.
    void set(int index, ExpressionValue value) { parameters_[index].value = value; }

    void setExpression(int index, const std::string& text)
    {
        const Result<ExpressionId> id = engine_.compile(text);
        // On a compile failure the ASSERT returns from this function early, so the parameter is
        // left without an expression.
        ASSERT_TRUE(id.ok()) << id.error;
        parameters_[index].expression = *id.value;
    }

    Result<ExpressionValue> valueAt(int index, double time)
    {
        const auto found = parameters_.find(index);
        if (found == parameters_.end()) {
            return Result<ExpressionValue>::failure("no parameter " + std::to_string(index));
        }
        const Parameter& parameter = found->second;
        if (!parameter.expression) {
            return Result<ExpressionValue>::success(parameter.value);
        }
        // Example: if 1 uses param(2) and 2 uses param(1), evaluating 1 pushes 1, resolving 2
        // pushes 2, and resolving 1 again finds it on the stack.
        if (std::find(evaluating_.begin(), evaluating_.end(), index) != evaluating_.end()) {
            return Result<ExpressionValue>::failure("parameter " + std::to_string(index) + " depends on itself");
        }
        evaluating_.push_back(index);
        EvaluationRequest request;
        request.time = time;
        request.value = parameter.value;
        // The instance goes in the high 32 bits and the index in the low 32 bits; instance 1,
        // index 5 gives 0x100000005, so each parameter of each instance gets its own id.
        request.propertyId = instance_ << 32 | static_cast<std::uint32_t>(index);
        // The lambda captures this, so the object must outlive the evaluation, and dependencies
        // are evaluated at the caller's time.
        request.resolveParam = [this, time](int n) { return valueAt(n, time); };
        Result<ExpressionValue> result = engine_.evaluate(*parameter.expression, request);
        // Popping after each evaluation means that two separate references to the same parameter
        // are not mistaken for a cycle.
        evaluating_.pop_back();
        return result;
    }

    double numberAt(int index, double time)
    {
        const Result<ExpressionValue> result = valueAt(index, time);
        EXPECT_TRUE(result.ok()) << result.error;
        // If the evaluation fails, 0.0 is returned after the EXPECT so the test can go on; a
        // successful non-number result makes std::get throw.
        return result.ok() ? std::get<double>(*result.value) : 0.0;
    }

    Colour colourAt(int index, double time)
    {
        const Result<ExpressionValue> result = valueAt(index, time);
        EXPECT_TRUE(result.ok()) << result.error;
        return result.ok() ? std::get<Colour>(*result.value) : Colour{};
    }

private:
    struct Parameter {
        // A parameter created through setExpression alone starts with this value as its own.
        ExpressionValue value = 0.0;
        std::optional<ExpressionId> expression;
    };

    ExpressionEngine& engine_;
    std::uint64_t instance_;
    std::map<int, Parameter> parameters_;
    std::vector<int> evaluating_;
};

// Evaluates one text on its own: `time` and `value` as given, param(n) answering n * 10.
inline Result<ExpressionValue> evaluateText(ExpressionEngine& engine, const std::string& text, double time = 0.0,
                                            ExpressionValue value = 0.0, std::uint64_t propertyId = 1)
{
    const Result<ExpressionId> id = engine.compile(text);
    if (!id.ok()) {
        return Result<ExpressionValue>::failure(id.error);
    }
    EvaluationRequest request;
    request.time = time;
    request.value = value;
    request.propertyId = propertyId;
    // param(3), for example, answers 30 and never fails.
    request.resolveParam = [](int n) { return Result<ExpressionValue>::success(n * 10.0); };
    return engine.evaluate(*id.value, request);
}

inline double numberOf(ExpressionEngine& engine, const std::string& text, double time = 0.0,
                       std::uint64_t propertyId = 1)
{
    // value is always 0.0 here; only the text, the time and the property id vary.
    const Result<ExpressionValue> result = evaluateText(engine, text, time, 0.0, propertyId);
    EXPECT_TRUE(result.ok()) << text << ": " << result.error;
    return result.ok() ? std::get<double>(*result.value) : 0.0;
}

} // namespace vorlane::sim::test
