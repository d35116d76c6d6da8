// Evaluates the expressions on an instance's parameters at a time, each parameter at most once per
// evaluation, the chain of param() references followed and a cycle reported instead of looping.
//
// An expression that fails (a syntax error, a throw, a result of the wrong kind, a run past its time
// or memory limit) is turned off for this chain, as a host turns off an expression that errors: its
// parameter gives its static value from then on, and the user is told once which expression was
// turned off and why. Its text stays in the stream, so a saved project keeps it (enabled as it
// was); a new text on the parameter runs again, and so does every expression of a project opened
// again (a new instance, a new chain). The expressions of one evaluation also share a budget of
// time: what is left when it is spent gives its static value for that evaluation, so that no
// evaluation costs more than the budget whatever the expressions do.
#pragma once

#include "expression_engine.h"
#include "pf_effect.h"
#include "streams/param_streams.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vorlane::sim {

struct ExpressionLimits {
    // An expression that runs longer than this is stopped. Far above what any real expression needs
    // (tens of microseconds), so that a slow or busy machine never stops a sound one.
    std::chrono::milliseconds perExpression{500};
    // All the expressions of one evaluation together: one expression's whole limit and a little more.
    // The first runaway expression of an evaluation runs to its own limit (and is said to have),
    // with room to spare for sound expressions around it (the effect's own take tens of
    // microseconds together), while a frame of a project whose every expression loops costs little
    // more than one runaway expression: about half a second, and a program's window answers
    // within that.
    std::chrono::milliseconds perEvaluation{600};
};

class ExpressionChain {
public:
    // identity tells this instance's properties from another's: wiggle's noise depends on it, so
    // two instances with the same seed still drift differently.
    ExpressionChain(ParamStreams& streams, uint64_t identity, ExpressionLimits limits = {});

    // Every parameter's definition at the time: the expression's result where one is enabled, not
    // turned off, and evaluates, else the static value.
    std::vector<PF_ParamDef> valuesAt(A_long hostTime);
    PF_ParamDef valueAt(int index, A_long hostTime);

    // Messages since the last call, oldest first: each expression turned off, once, with its
    // parameter and the reason; and, once until every expression runs again, that expressions were
    // left out of an evaluation whose budget was spent.
    std::vector<std::string> takeErrors();

    // While one lives, every evaluation of the chain spends one budget: a host command that asks for
    // values several times (the parameters, then each one the effect checks out), or a program's
    // action that renders a frame, draws the panel and the timeline. They nest: the outermost one's
    // budget is spent. Without one, each evaluation has a budget of its own. An outermost one that
    // goes on from work that already took some time (opening the project whose first frame it
    // shows) starts with that much less.
    class SharedBudget {
    public:
        explicit SharedBudget(ExpressionChain& chain, std::chrono::steady_clock::duration spentBefore = {});
        ~SharedBudget();
        SharedBudget(const SharedBudget&) = delete;
        SharedBudget& operator=(const SharedBudget&) = delete;

    private:
        ExpressionChain& chain;
    };

    // The JavaScript form of a parameter's static value (numbers; colours as [r, g, b, a] in 0..1).
    static ExpressionValue staticValue(const PF_ParamDef& def);
    // Puts an expression's result into a definition: numbers as they are, colours rounded to the
    // nearest byte and clamped.
    static void applyResult(PF_ParamDef& def, const ExpressionValue& result);

private:
    using Clock = std::chrono::steady_clock;

    // The time the expressions of one evaluation (or of a shared budget) may still take, and the
    // parameters whose expressions were left out once it was spent.
    struct Budget {
        explicit Budget(Clock::duration time) : left(time) {}
        Clock::duration left;
        std::vector<bool> leftOut; // by index
        int leftOutCount = 0;
        double firstLeftOutAt = 0.0; // seconds
    };
    // One evaluation at one time: results of expressions so far, the parameters being evaluated,
    // and the time each expression of the outermost evaluation under way took itself (without the
    // expressions it read), by index.
    struct Pass {
        Pass(double time, int parameters, Budget& budget)
            : seconds(time),
              done(static_cast<size_t>(parameters)),
              inProgress(static_cast<size_t>(parameters)),
              budget(budget)
        {
        }
        double seconds;
        std::vector<std::optional<ExpressionValue>> done;
        std::vector<bool> inProgress;
        Budget& budget;
        int depth = 0;
        Clock::duration nestedTime{}; // taken by the expressions the one running has read so far
        std::vector<std::pair<int, Clock::duration>> ownTimes;
    };
    // An evaluation at a time with the budget in force; f(pass) does the work.
    template <typename Evaluation>
    auto inOnePass(A_long hostTime, Evaluation f);
    Result<ExpressionValue> evaluate(int index, Pass& pass);
    // Whether an outermost expression may start on what is left of the budget.
    static bool canStart(const Budget& budget);
    static void leaveOut(int index, Pass& pass);
    // Runs the expression on parameter index at the outermost level or nested in another.
    Result<ExpressionValue> run(int index, ExpressionId id, const ExpressionValue& own, Pass& pass);
    // The parameter whose expression took the most time itself in the outermost evaluation that just
    // ran out of time: the one that spent it.
    int spentMostTime(const Pass& pass) const;
    // The engine's id for the expression on parameter `index`, asked of the engine again only when
    // the text changed: looking a long text up costs more than comparing it. A new text is not
    // turned off.
    struct CompiledText {
        std::string text;
        Result<ExpressionId> id;
        bool turnedOff = false;
    };
    CompiledText& compiled(int index, const std::string& text);
    void turnOff(int index, const std::string& reason);
    // Says, once until an evaluation leaves nothing out, that one left expressions out.
    void settle(const Budget& budget);
    std::string budgetReason() const;

    ParamStreams& streams;
    ExpressionLimits limits;
    ExpressionEngine engine;
    std::vector<std::optional<CompiledText>> compiledTexts; // by parameter index
    uint64_t identity;
    std::mutex mutex;
    std::vector<std::string> errors;
    int sharing = 0; // SharedBudgets alive
    std::optional<Budget> shared;
    bool saidLeftOut = false;
};

} // namespace vorlane::sim
