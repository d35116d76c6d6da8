/*
 * Evaluates the expressions on an effect's parameters at one time, running each at most once per
 * pass, within a time budget for the pass. valuesAt and valueAt enter through inOnePass, which
 * takes the mutex and sets up a Pass. evaluate resolves one parameter: the static value when no
 * enabled expression exists, otherwise the text, compiled again when it changes, run by the engine
 * in run. The engine's resolveParam calls back into evaluate for the parameters an expression
 * reads. Failures turn expressions off and queue messages for takeErrors. While a SharedBudget
 * lives, passes share its budget, settled when the last one ends.
 */
#include "streams/expression_chain.h"

#include "streams/host_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

namespace vorlane::sim {

namespace {

bool expectsColour(const PF_ParamDef& def)
{
    return def.param_type == PF_Param_COLOR;
}

// The least of the budget an outermost expression starts on: with less, even a sound expression
// (tens of microseconds) might be stopped, and then turned off for nothing.
constexpr std::chrono::milliseconds kLeastToStartOn{1};

A_u_char toByte(double component)
{
    // Components outside 0..1 are clamped first; 0.5 gives lround(127.5) = 128.
    return static_cast<A_u_char>(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}

} // namespace

ExpressionChain::ExpressionChain(ParamStreams& paramStreams, uint64_t instanceIdentity, ExpressionLimits chainLimits)
    : streams(paramStreams), limits(chainLimits), engine(EngineLimits{limits.perExpression}), identity(instanceIdentity)
{
}

ExpressionChain::SharedBudget::SharedBudget(ExpressionChain& owner, Clock::duration spentBefore) : chain(owner)
{
    std::lock_guard<std::mutex> lock(chain.mutex);
    // Only the first of overlapping SharedBudgets creates the budget, starting at perEvaluation
    // less spentBefore; later ones only count up.
    if (chain.sharing++ == 0)
        chain.shared.emplace(chain.limits.perEvaluation - spentBefore);
}

ExpressionChain::SharedBudget::~SharedBudget()
{
    std::lock_guard<std::mutex> lock(chain.mutex);
    // The last one to end settles the shared budget and then drops it, so later passes use budgets
    // of their own.
    if (--chain.sharing == 0) {
        chain.settle(*chain.shared);
        chain.shared.reset();
    }
}

ExpressionValue ExpressionChain::staticValue(const PF_ParamDef& def)
{
    // Fixed-point values carry 16 fractional bits: 98304 becomes 1.5.
    constexpr double kFixedOne = 65536.0;
    switch (def.param_type) {
    case PF_Param_FLOAT_SLIDER:
        return def.u.fs_d.value;
    case PF_Param_SLIDER:
        return static_cast<double>(def.u.sd.value);
    case PF_Param_FIX_SLIDER:
        return def.u.fd.value / kFixedOne;
    case PF_Param_ANGLE:
        return def.u.ad.value / kFixedOne;
    case PF_Param_CHECKBOX:
        return def.u.bd.value != 0 ? 1.0 : 0.0;
    case PF_Param_COLOR: {
        const PF_Pixel& p = def.u.cd.value;
        return Colour{p.red / 255.0, p.green / 255.0, p.blue / 255.0, p.alpha / 255.0};
    }
    default:
        return 0.0;
    }
}

void ExpressionChain::applyResult(PF_ParamDef& def, const ExpressionValue& result)
{
    if (const Colour* colour = std::get_if<Colour>(&result)) {
        if (def.param_type == PF_Param_COLOR)
            def.u.cd.value =
                PF_Pixel{toByte((*colour)[3]), toByte((*colour)[0]), toByte((*colour)[1]), toByte((*colour)[2])};
        return;
    }
    const double number = std::get<double>(result);
    switch (def.param_type) {
    case PF_Param_FLOAT_SLIDER:
        def.u.fs_d.value = number;
        break;
    case PF_Param_SLIDER:
        // Rounded, then clamped into -2147483648..2147483647 before the cast, so a huge number
        // gives the extreme value; 2.5 rounds to 3.
        def.u.sd.value = static_cast<A_long>(std::clamp(std::round(number), -2147483648.0, 2147483647.0));
        break;
    case PF_Param_CHECKBOX:
        def.u.bd.value = number != 0.0;
        break;
    default:
        break;
    }
}

void ExpressionChain::turnOff(int index, const std::string& reason)
{
    // The flag sits on the compiled text, so a changed text gets a fresh entry from compiled and
    // runs again.
    compiledTexts[static_cast<size_t>(index)]->turnedOff = true;
    errors.push_back("expression on parameter " + std::to_string(index) + " \"" + streams.at(index).def.name +
                     "\" turned off (its text is kept; the static value is used until the text changes): " + reason);
}

std::string ExpressionChain::budgetReason() const
{
    return "the expressions of one evaluation together ran past their budget of " +
           std::to_string(limits.perEvaluation.count()) + " ms";
}

void ExpressionChain::settle(const Budget& budget)
{
    // A pass that left nothing out re-arms the message, so it is given once for each stretch of
    // passes that leave expressions out.
    if (budget.leftOutCount == 0) {
        saidLeftOut = false;
        return;
    }
    if (saidLeftOut)
        return;
    saidLeftOut = true;
    std::ostringstream message;
    message << budget.leftOutCount << (budget.leftOutCount == 1 ? " expression" : " expressions")
            << " left out of an evaluation at " << budget.firstLeftOutAt
            << " s, static values used: the expressions before them had spent the " << limits.perEvaluation.count()
            << " ms that one evaluation's expressions may take together (said once until every expression runs "
               "again)";
    errors.push_back(message.str());
}

Result<ExpressionValue> ExpressionChain::evaluate(int index, Pass& pass)
{
    // Index 0 is refused in the same way as a parameter that does not exist.
    if (!streams.has(index) || index == 0)
        return Result<ExpressionValue>::failure("there is no parameter " + std::to_string(index));
    const ParamStream& stream = streams.at(index);
    if (!stream.hasExpression || !stream.expressionEnabled)
        return Result<ExpressionValue>::success(staticValue(stream.def));
    const auto slot = static_cast<size_t>(index);
    // An expression already run in this pass gives its stored value, so a parameter read by
    // several others runs once.
    if (pass.done[slot])
        return Result<ExpressionValue>::success(*pass.done[slot]);

    const ExpressionValue own = staticValue(stream.def);
    // An index still in progress means a cycle (a reads b, b reads a). The failure goes back
    // through resolveParam to the expression that asked.
    if (pass.inProgress[slot])
        return Result<ExpressionValue>::failure("parameter " + std::to_string(index) +
                                                " depends on itself through its expression");
    const CompiledText& text = compiled(index, stream.expression);
    // A text that failed to compile is turned off once, with the compiler's message as the reason.
    if (!text.turnedOff && !text.id.ok())
        turnOff(index, text.id.error);
    if (text.turnedOff)
        return Result<ExpressionValue>::success(own);
    // Only outermost expressions check the budget, because nested ones run inside their caller's
    // time. The value stored for one left out keeps a second request from counting it again.
    if (pass.depth == 0 && !canStart(pass.budget)) {
        leaveOut(index, pass);
        pass.done[slot] = own;
        return Result<ExpressionValue>::success(own);
    }
    const Result<ExpressionValue> result = run(index, *text.id.value, own, pass);
    // A failed run falls back to the static value, and that value is stored for the rest of the
    // pass.
    pass.done[slot] = result.ok() ? *result.value : own;
    return Result<ExpressionValue>::success(*pass.done[slot]);
}

bool ExpressionChain::canStart(const Budget& budget)
{
    return budget.left >= kLeastToStartOn;
}

void ExpressionChain::leaveOut(int index, Pass& pass)
{
    Budget& budget = pass.budget;
    const auto slot = static_cast<size_t>(index);
    // leftOut grows to one flag per parameter the first time it is needed; each parameter is
    // counted once.
    if (budget.leftOut.size() <= slot)
        budget.leftOut.resize(pass.done.size());
    if (budget.leftOut[slot])
        return;
    budget.leftOut[slot] = true;
    if (budget.leftOutCount++ == 0)
        budget.firstLeftOutAt = pass.seconds;
}

Result<ExpressionValue> ExpressionChain::run(int index, ExpressionId id, const ExpressionValue& own, Pass& pass)
{
    const bool outermost = pass.depth == 0;
    EvaluationRequest request;
    request.time = pass.seconds;
    request.value = own;
    // The instance identity goes in the bits above the low 16 and the index in the low 16:
    // identity 3 with index 5 gives 0x30005.
    request.propertyId = identity << 16 | static_cast<uint64_t>(index);
    request.resolveParam = [this, &pass](int n) { return evaluate(n, pass); };
    // An outermost expression is limited to what the pass has left when that is less than
    // perExpression: with 4 ms left and 10 ms per expression, it gets 4 ms.
    const bool cutByBudget = outermost && pass.budget.left < limits.perExpression;
    if (cutByBudget)
        request.timeLimit = pass.budget.left;

    const auto slot = static_cast<size_t>(index);
    pass.inProgress[slot] = true;
    ++pass.depth;
    // nestedTime is zeroed for the expressions this one calls. Own time is took less their total,
    // and the caller's total then gains all of took. With 5 ms taken and 3 ms nested, own time is
    // 2 ms.
    const Clock::duration nestedBefore = pass.nestedTime;
    pass.nestedTime = Clock::duration::zero();
    const Clock::time_point started = Clock::now();
    Result<ExpressionValue> result = engine.evaluate(id, request);
    const Clock::duration took = Clock::now() - started;
    pass.ownTimes.emplace_back(index, took - pass.nestedTime);
    pass.nestedTime = nestedBefore + took;
    --pass.depth;
    pass.inProgress[slot] = false;

    const PF_ParamDef& def = streams.at(index).def;
    // A colour parameter needs a colour result, and every other parameter needs a number.
    if (result.ok() && std::holds_alternative<Colour>(*result.value) != expectsColour(def))
        result = Result<ExpressionValue>::failure(expectsColour(def) ? "the result is not a colour"
                                                                     : "the result is not a number");
    if (!result.ok()) {
        // Out of time, every expression under way fails: only the one that spent the time is
        // turned off, once the outermost has ended; the others give their static values this once.
        if (!engine.outOfTime())
            turnOff(index, result.error);
        else if (outermost)
            turnOff(spentMostTime(pass), cutByBudget ? budgetReason() : result.error);
    }
    // Only outermost time is charged to the budget, since it includes the nested time; ownTimes
    // starts empty for the next outermost run.
    if (outermost) {
        pass.budget.left -= took;
        pass.ownTimes.clear();
    }
    return result;
}

int ExpressionChain::spentMostTime(const Pass& pass) const
{
    // Called only after an outermost run has added its own entry, so ownTimes is never empty here.
    const auto most = std::max_element(pass.ownTimes.begin(), pass.ownTimes.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most->first;
}

ExpressionChain::CompiledText& ExpressionChain::compiled(int index, const std::string& text)
{
    std::optional<CompiledText>& known = compiledTexts[static_cast<size_t>(index)];
    // A changed text is compiled again, which also clears any earlier turnedOff.
    if (!known || known->text != text)
        known = CompiledText{text, engine.compile(text)};
    return *known;
}

template <typename Evaluation>
auto ExpressionChain::inOnePass(A_long hostTime, Evaluation f)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Grows the table to one slot per stream before any index is used in it.
    if (compiledTexts.size() < static_cast<size_t>(streams.count()))
        compiledTexts.resize(static_cast<size_t>(streams.count()));
    Budget own(limits.perEvaluation);
    // The pass draws on the shared budget while one exists, and otherwise on a budget of its own.
    Pass pass(secondsOf(hostTime), streams.count(), shared ? *shared : own);
    auto values = f(pass);
    // A shared budget is settled by its last SharedBudget instead of here.
    if (!shared)
        settle(own);
    return values;
}

std::vector<PF_ParamDef> ExpressionChain::valuesAt(A_long hostTime)
{
    return inOnePass(hostTime, [this](Pass& pass) {
        std::vector<PF_ParamDef> defs;
        defs.reserve(static_cast<size_t>(streams.count()));
        for (int i = 0; i < streams.count(); ++i) {
            const ParamStream& stream = streams.at(i);
            defs.push_back(stream.def);
            // Parameter 0 is skipped. When evaluation fails, the copied static definition stays as
            // it is.
            if (i != 0 && stream.hasExpression && stream.expressionEnabled)
                if (const Result<ExpressionValue> value = evaluate(i, pass); value.ok())
                    applyResult(defs.back(), *value.value);
        }
        return defs;
    });
}

PF_ParamDef ExpressionChain::valueAt(int index, A_long hostTime)
{
    return inOnePass(hostTime, [this, index](Pass& pass) {
        PF_ParamDef def = streams.at(index).def;
        if (streams.at(index).hasExpression && streams.at(index).expressionEnabled)
            if (const Result<ExpressionValue> value = evaluate(index, pass); value.ok())
                applyResult(def, *value.value);
        return def;
    });
}

std::vector<std::string> ExpressionChain::takeErrors()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> taken;
    // Swapping hands the messages over and leaves the list empty for the next ones.
    taken.swap(errors);
    return taken;
}

} // namespace vorlane::sim
