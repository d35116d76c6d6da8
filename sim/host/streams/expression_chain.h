// Evaluates the expressions on an instance's parameters at a time, each parameter at most once per
// evaluation, the chain of param() references followed and a cycle reported instead of looping.
#pragma once

#include "expression_engine.h"
#include "pf_effect.h"
#include "streams/param_streams.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vorlane::sim {

class ExpressionChain {
public:
    // identity tells this instance's properties from another's: wiggle's noise depends on it, so
    // two instances with the same seed still drift differently.
    ExpressionChain(ParamStreams& streams, uint64_t identity);

    // Every parameter's definition at the time: the expression's result where one is enabled and
    // evaluates, else the static value. An expression that fails is left out for this evaluation
    // and its message kept (takeErrors).
    std::vector<PF_ParamDef> valuesAt(A_long hostTime);
    PF_ParamDef valueAt(int index, A_long hostTime);

    // Messages of the expressions that failed since the last call, oldest first.
    std::vector<std::string> takeErrors();

    // The JavaScript form of a parameter's static value (numbers; colours as [r, g, b, a] in 0..1).
    static ExpressionValue staticValue(const PF_ParamDef& def);
    // Puts an expression's result into a definition: numbers as they are, colours rounded to the
    // nearest byte and clamped.
    static void applyResult(PF_ParamDef& def, const ExpressionValue& result);

private:
    // One evaluation at one time: results of expressions so far and the parameters being evaluated,
    // by index.
    struct Pass {
        Pass(double time, int parameters)
            : seconds(time), done(static_cast<size_t>(parameters)), inProgress(static_cast<size_t>(parameters))
        {
        }
        double seconds;
        std::vector<std::optional<ExpressionValue>> done;
        std::vector<bool> inProgress;
    };
    Result<ExpressionValue> evaluate(int index, Pass& pass);
    // The engine's id for the expression on parameter `index`, asked of the engine again only when
    // the text changed: looking a long text up costs more than comparing it.
    const Result<ExpressionId>& compiled(int index, const std::string& text);
    void fail(int index, const std::string& message);

    ParamStreams& streams;
    ExpressionEngine engine;
    struct CompiledText {
        std::string text;
        Result<ExpressionId> id;
    };
    std::vector<std::optional<CompiledText>> compiledTexts; // by parameter index
    uint64_t identity;
    std::mutex mutex;
    std::vector<std::string> errors;
};

} // namespace vorlane::sim
