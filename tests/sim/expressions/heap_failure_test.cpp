// A fatal Duktape error: the heap is given up and the engine goes on with a new one.

#include "engine_state.h"
#include "fake_parameters.h"
#include "js_heap.h"

#include <gtest/gtest.h>

namespace vorlane::sim::test {
namespace {

TEST(ExpressionHeapFailure, FatalErrorsBecomeJsHeapFailure)
{
    // EngineState is built directly with default limits, so a single heap can be tested without an
    // ExpressionEngine.
    EngineState state{EngineLimits{}};
    JsHeap heap(state);
    // duk_fatal on this heap's context becomes a C++ JsHeapFailure exception instead of ending the
    // process.
    EXPECT_THROW(duk_fatal(heap.context(), "simulated"), JsHeapFailure);
}

TEST(ExpressionHeapFailure, TheEngineRestartsAndKeepsItsExpressions)
{
    ExpressionEngine engine;
    const ExpressionId plain = *engine.compile("time * 2").value;
    const ExpressionId failing = *engine.compile("thisProperty.propertyGroup(1).param(1)").value;
    EvaluationRequest request;
    request.time = 3.0;
    // The failure is thrown from inside a param call, in the middle of an evaluation.
    request.resolveParam = [](int) -> Result<ExpressionValue> { throw JsHeapFailure("simulated"); };
    const Result<ExpressionValue> failed = engine.evaluate(failing, request);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error, "the JavaScript engine failed and was restarted: simulated");
    // The id for "time * 2" was compiled before the restart and still works on the new heap: 3 * 2
    // = 6.
    const Result<ExpressionValue> after = engine.evaluate(plain, request);
    ASSERT_TRUE(after.ok()) << after.error;
    EXPECT_EQ(std::get<double>(*after.value), 6.0);
}

} // namespace
} // namespace vorlane::sim::test
