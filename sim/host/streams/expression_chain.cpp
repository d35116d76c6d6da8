#include "streams/expression_chain.h"

#include "streams/host_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vorlane::sim {

namespace {

bool expectsColour(const PF_ParamDef& def)
{
    return def.param_type == PF_Param_COLOR;
}

A_u_char toByte(double component)
{
    return static_cast<A_u_char>(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}

// An expression that runs longer than this is stopped. Far above what any real expression needs (tens
// of microseconds), so that a slow or busy machine never stops a sound one.
constexpr std::chrono::milliseconds kExpressionTimeLimit{500};

} // namespace

ExpressionChain::ExpressionChain(ParamStreams& paramStreams, uint64_t instanceIdentity)
    : streams(paramStreams), engine(EngineLimits{kExpressionTimeLimit}), identity(instanceIdentity)
{
}

ExpressionValue ExpressionChain::staticValue(const PF_ParamDef& def)
{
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
        def.u.sd.value = static_cast<A_long>(std::clamp(std::round(number), -2147483648.0, 2147483647.0));
        break;
    case PF_Param_CHECKBOX:
        def.u.bd.value = number != 0.0;
        break;
    default:
        break;
    }
}

void ExpressionChain::fail(int index, const std::string& message)
{
    const std::string name = streams.at(index).def.name;
    errors.push_back("expression on parameter " + std::to_string(index) + " \"" + name +
                     "\" disabled for this evaluation: " + message);
}

Result<ExpressionValue> ExpressionChain::evaluate(int index, Pass& pass)
{
    if (!streams.has(index) || index == 0)
        return Result<ExpressionValue>::failure("there is no parameter " + std::to_string(index));
    const ParamStream& stream = streams.at(index);
    if (!stream.hasExpression || !stream.expressionEnabled)
        return Result<ExpressionValue>::success(staticValue(stream.def));
    const auto slot = static_cast<size_t>(index);
    if (pass.done[slot])
        return Result<ExpressionValue>::success(*pass.done[slot]);

    const ExpressionValue own = staticValue(stream.def);
    if (pass.inProgress[slot])
        return Result<ExpressionValue>::failure("parameter " + std::to_string(index) +
                                                " depends on itself through its expression");

    pass.inProgress[slot] = true;
    Result<ExpressionValue> result = [&] {
        const Result<ExpressionId>& id = compiled(index, stream.expression);
        if (!id.ok())
            return Result<ExpressionValue>::failure(id.error);
        EvaluationRequest request;
        request.time = pass.seconds;
        request.value = own;
        request.propertyId = identity << 16 | static_cast<uint64_t>(index);
        request.resolveParam = [this, &pass](int n) { return evaluate(n, pass); };
        return engine.evaluate(*id.value, request);
    }();
    pass.inProgress[slot] = false;

    if (result.ok() && std::holds_alternative<Colour>(*result.value) != expectsColour(stream.def))
        result = Result<ExpressionValue>::failure(expectsColour(stream.def) ? "the result is not a colour"
                                                                            : "the result is not a number");
    if (!result.ok()) {
        fail(index, result.error);
        result = Result<ExpressionValue>::success(own);
    }
    pass.done[slot] = *result.value;
    return result;
}

const Result<ExpressionId>& ExpressionChain::compiled(int index, const std::string& text)
{
    const auto slot = static_cast<size_t>(index);
    if (compiledTexts.size() <= slot)
        compiledTexts.resize(slot + 1);
    std::optional<CompiledText>& known = compiledTexts[slot];
    if (!known || known->text != text)
        known = CompiledText{text, engine.compile(text)};
    return known->id;
}

std::vector<PF_ParamDef> ExpressionChain::valuesAt(A_long hostTime)
{
    std::lock_guard<std::mutex> lock(mutex);
    Pass pass(secondsOf(hostTime), streams.count());
    std::vector<PF_ParamDef> defs;
    defs.reserve(static_cast<size_t>(streams.count()));
    for (int i = 0; i < streams.count(); ++i) {
        const ParamStream& stream = streams.at(i);
        defs.push_back(stream.def);
        if (i != 0 && stream.hasExpression && stream.expressionEnabled) {
            const Result<ExpressionValue> value = evaluate(i, pass);
            if (value.ok())
                applyResult(defs.back(), *value.value);
        }
    }
    return defs;
}

PF_ParamDef ExpressionChain::valueAt(int index, A_long hostTime)
{
    std::lock_guard<std::mutex> lock(mutex);
    Pass pass(secondsOf(hostTime), streams.count());
    PF_ParamDef def = streams.at(index).def;
    if (streams.at(index).hasExpression && streams.at(index).expressionEnabled) {
        const Result<ExpressionValue> value = evaluate(index, pass);
        if (value.ok())
            applyResult(def, *value.value);
    }
    return def;
}

std::vector<std::string> ExpressionChain::takeErrors()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> taken;
    taken.swap(errors);
    return taken;
}

} // namespace vorlane::sim
