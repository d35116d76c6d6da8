#include "instance.h"

#include "expression_chain.h"

#include <cmath>

namespace vorlane::sim {

Instance::Instance(Host& host, uint64_t serial) : owner(host), chain(std::make_unique<ExpressionChain>(params, serial))
{
}

Instance::~Instance() = default;

void Instance::setTime(double seconds)
{
    currentTime = toHostTime(seconds);
}

void Instance::setFrameRate(double framesPerSecond)
{
    if (std::isfinite(framesPerSecond) && framesPerSecond > 0)
        fps = framesPerSecond;
}

A_long Instance::timeStep() const
{
    return std::max<A_long>(1, static_cast<A_long>(std::lround(kTimeScale / fps)));
}

ParamArray Instance::buildParams(A_long hostTime)
{
    ParamArray array;
    array.defs = chain->valuesAt(hostTime);
    for (PF_ParamDef& def : array.defs)
        def.uu.change_flags = 0;
    array.pointers.reserve(array.defs.size());
    for (PF_ParamDef& def : array.defs)
        array.pointers.push_back(&def);
    return array;
}

CommandOutcome Instance::sendWithParams(PF_Cmd cmd, A_long hostTime, PF_LayerDef* output, void* extra,
                                        bool takeBackChanges)
{
    ParamArray array = buildParams(hostTime);
    PF_InData in = owner.makeInData(this);
    in.current_time = hostTime;
    PF_OutData out{};
    const CommandOutcome outcome = owner.send(cmd, in, out, array.data(), output, extra);
    if (takeBackChanges)
        for (int i = 1; i < static_cast<int>(array.defs.size()) && i < params.count(); ++i)
            if (array.defs[i].uu.change_flags & PF_ChangeFlag_CHANGED_VALUE)
                params.takeBack(i, array.defs[i]);
    return outcome;
}

CommandOutcome Instance::sendSequence(PF_Cmd cmd, PF_Handle incoming, PF_Handle* produced)
{
    PF_InData in = owner.makeInData(this);
    in.sequence_data = incoming;
    PF_OutData out{};
    const CommandOutcome outcome = owner.send(cmd, in, out, nullptr, nullptr, nullptr);
    if (produced != nullptr)
        *produced = owner.handles().isLive(out.sequence_data) ? out.sequence_data : nullptr;
    return outcome;
}

PF_Handle Instance::keptSequenceData(const CommandOutcome& outcome, PF_Handle produced)
{
    if (outcome.code == PF_Err_NONE)
        return produced;
    // A set-up that failed has no sequence data, and gets no Sequence setdown to dispose of what it
    // handed back: the host disposes of it.
    if (produced != nullptr)
        owner.handles().dispose(produced);
    return nullptr;
}

CommandOutcome Instance::paramsSetup()
{
    params = ParamStreams(); // the effect declares its parameters afresh
    PF_InData in = owner.makeInData(this);
    PF_OutData out{};
    return owner.send(PF_Cmd_PARAMS_SETUP, in, out, nullptr, nullptr, nullptr);
}

CommandOutcome Instance::sequenceSetup()
{
    PF_Handle produced = nullptr;
    const CommandOutcome outcome = sendSequence(PF_Cmd_SEQUENCE_SETUP, sequence, &produced);
    sequence = keptSequenceData(outcome, produced);
    return outcome;
}

CommandOutcome Instance::sequenceResetup(const std::optional<std::vector<uint8_t>>& flat)
{
    PF_Handle incoming = flat ? owner.handles().allocateCopy(*flat) : nullptr;
    PF_Handle produced = nullptr;
    const CommandOutcome outcome = sendSequence(PF_Cmd_SEQUENCE_RESETUP, incoming, &produced);
    if (incoming != nullptr && incoming != produced && owner.handles().isLive(incoming))
        owner.handles().dispose(incoming); // the flat copy is the host's
    sequence = keptSequenceData(outcome, produced);
    return outcome;
}

CommandOutcome Instance::sequenceFlatten(std::optional<std::vector<uint8_t>>& flat)
{
    PF_Handle produced = nullptr;
    const CommandOutcome outcome = sendSequence(PF_Cmd_SEQUENCE_FLATTEN, sequence, &produced);
    flat.reset();
    if (produced != nullptr) {
        flat = owner.handles().bytes(produced);
        if (produced != sequence)
            owner.handles().dispose(produced); // the host keeps the bytes, not the block
    }
    return outcome;
}

CommandOutcome Instance::sequenceSetdown()
{
    const CommandOutcome outcome = sendSequence(PF_Cmd_SEQUENCE_SETDOWN, sequence, nullptr);
    if (sequence != nullptr && owner.handles().isLive(sequence)) {
        if (outcome.code == PF_Err_NONE)
            owner.reportBreach(BreachKind::Handle, "sequence data not disposed at Sequence setdown");
        owner.handles().dispose(sequence);
    }
    sequence = nullptr;
    return outcome;
}

CommandOutcome Instance::updateParamsUI()
{
    return sendWithParams(PF_Cmd_UPDATE_PARAMS_UI, currentTime, nullptr, nullptr, true);
}

CommandOutcome Instance::userChangedParam(int index)
{
    PF_UserChangedParamExtra extra{index};
    return sendWithParams(PF_Cmd_USER_CHANGED_PARAM, currentTime, nullptr, &extra, true);
}

std::optional<CommandOutcome> Instance::setParam(int index, const ParamValue& value)
{
    if (!params.set(index, value))
        return std::nullopt;
    if (params.at(index).def.flags & PF_ParamFlag_SUPERVISE)
        return userChangedParam(index);
    return CommandOutcome{};
}

CommandOutcome Instance::render(double seconds, Layer& input, Layer& output)
{
    const A_long hostTime = toHostTime(seconds);
    ParamArray array = buildParams(hostTime);
    PF_LayerDef inputDef = input.def();
    if (!array.defs.empty())
        array.defs[0].u.ld = inputDef;
    PF_LayerDef outputDef = output.def();
    PF_InData in = owner.makeInData(this);
    in.current_time = hostTime;
    in.width = input.width();
    in.height = input.height();
    in.extent_hint = inputDef.extent_hint;
    PF_OutData out{};
    return owner.send(PF_Cmd_RENDER, in, out, array.data(), &outputDef, nullptr);
}

CommandOutcome Instance::event(PF_EventExtra& extra)
{
    return sendWithParams(PF_Cmd_EVENT, currentTime, nullptr, &extra, true);
}

CommandOutcome Instance::command(PF_Cmd cmd)
{
    switch (cmd) {
    case PF_Cmd_ABOUT:
        return owner.about();
    case PF_Cmd_GLOBAL_SETUP:
        return owner.globalSetup();
    case PF_Cmd_GLOBAL_SETDOWN:
        return owner.globalSetdown();
    case PF_Cmd_PARAMS_SETUP:
        return paramsSetup();
    case PF_Cmd_SEQUENCE_SETUP:
        return sequenceSetup();
    case PF_Cmd_SEQUENCE_RESETUP:
        return sequenceResetup(std::nullopt);
    case PF_Cmd_SEQUENCE_FLATTEN: {
        std::optional<std::vector<uint8_t>> flat;
        return sequenceFlatten(flat);
    }
    case PF_Cmd_SEQUENCE_SETDOWN:
        return sequenceSetdown();
    case PF_Cmd_RENDER: {
        Layer input = makeDefaultLayer(4, 4);
        Layer output(4, 4);
        return render(time(), input, output);
    }
    case PF_Cmd_EVENT: {
        PF_EventExtra extra{};
        extra.effect_win.index = params.customControlIndex();
        return event(extra);
    }
    default:
        return sendWithParams(cmd, currentTime, nullptr, nullptr, false);
    }
}

} // namespace vorlane::sim
