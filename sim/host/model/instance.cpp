/*
 * One effect instance: its parameter streams, an expression chain over them, its sequence-data
 * handle and its time in host units. Commands carrying parameters build a fresh ParamArray from
 * the chain at a host time, take an input record from the host core and go out through
 * HostCore::send; some then copy the values the effect changed back into the streams. Sequence
 * commands pass the instance's handle in and, from the outcome and the handle table, decide
 * whether the handle handed back is kept or disposed of. command() routes any selector to the
 * matching path.
 */
#include "model/instance.h"

#include "streams/expression_chain.h"

#include <algorithm>
#include <cmath>

namespace vorlane::sim {

Instance::Instance(HostCore& host, uint64_t serial)
    : host_(host), expressions_(std::make_unique<ExpressionChain>(streams_, serial))
{
}

// Defaulted here, where ExpressionChain is a complete type, because the header only
// forward-declares it and unique_ptr needs the complete type to delete it.
Instance::~Instance() = default;

void Instance::setTime(double seconds)
{
    hostTime_ = toHostTime(seconds);
}

void Instance::setFrameRate(double framesPerSecond)
{
    // A non-finite, zero or negative rate is ignored and the previous rate (30 at first) stays.
    if (std::isfinite(framesPerSecond) && framesPerSecond > 0)
        fps = framesPerSecond;
}

A_long Instance::timeStep() const
{
    // Rounded to the nearest tick and never below 1, so a very high frame rate still steps time
    // forward.
    return std::max<A_long>(1, static_cast<A_long>(std::lround(kTimeScale / fps)));
}

ParamArray Instance::buildParams(A_long hostTime)
{
    ParamArray array;
    array.defs = expressions_->valuesAt(hostTime);
    // Cleared so that a CHANGED_VALUE flag seen after the command can only have been set by the
    // effect.
    for (PF_ParamDef& def : array.defs)
        def.uu.change_flags = 0;
    array.pointers.reserve(array.defs.size());
    // The pointers point into defs, so defs must not grow after this; returning by value moves the
    // vector's storage, which keeps them valid.
    for (PF_ParamDef& def : array.defs)
        array.pointers.push_back(&def);
    return array;
}

CommandOutcome Instance::sendWithParams(PF_Cmd cmd, A_long hostTime, PF_LayerDef* output, void* extra,
                                        bool takeBackChanges)
{
    // The values the command starts with and those the effect checks out during it spend one budget.
    const ExpressionChain::SharedBudget budget(*expressions_);
    ParamArray array = buildParams(hostTime);
    PF_InData in = host_.makeInData(this);
    // The command's time, which callers may pass apart from the instance's own time.
    in.current_time = hostTime;
    PF_OutData out{};
    const CommandOutcome outcome = host_.send(cmd, in, out, array.data(), output, extra);
    // Starts at 1 to skip the input-layer slot and stops at the shorter of array and streams; with
    // 4 definitions and 3 streams, only 1 and 2 are taken back.
    if (takeBackChanges)
        for (int i = 1; i < static_cast<int>(array.defs.size()) && i < streams_.count(); ++i)
            if (array.defs[i].uu.change_flags & PF_ChangeFlag_CHANGED_VALUE)
                streams_.takeBack(i, array.defs[i]);
    return outcome;
}

CommandOutcome Instance::sendSequence(PF_Cmd cmd, PF_Handle incoming, PF_Handle* produced)
{
    PF_InData in = host_.makeInData(this);
    in.sequence_data = incoming;
    PF_OutData out{};
    const CommandOutcome outcome = host_.send(cmd, in, out, nullptr, nullptr, nullptr);
    // A handle is kept only when the handle table knows it as live; anything else the effect put
    // there becomes null.
    if (produced != nullptr)
        *produced = host_.handles().isLive(out.sequence_data) ? out.sequence_data : nullptr;
    return outcome;
}

PF_Handle Instance::keptSequenceData(const CommandOutcome& outcome, PF_Handle produced)
{
    // A successful setup keeps whatever the effect handed back, null included, and sequenceSetUp()
    // then reads false.
    if (outcome.code == PF_Err_NONE)
        return produced;
    // A set-up that failed has no sequence data, and gets no Sequence setdown to dispose of what it
    // handed back: the host disposes of it.
    if (produced != nullptr)
        host_.handles().dispose(produced);
    return nullptr;
}

CommandOutcome Instance::paramsSetup()
{
    streams_ = ParamStreams(); // the effect declares its parameters afresh
    PF_InData in = host_.makeInData(this);
    PF_OutData out{};
    return host_.send(PF_Cmd_PARAMS_SETUP, in, out, nullptr, nullptr, nullptr);
}

CommandOutcome Instance::sequenceSetup()
{
    PF_Handle produced = nullptr;
    // The instance's current sequence data goes in as the incoming handle.
    const CommandOutcome outcome = sendSequence(PF_Cmd_SEQUENCE_SETUP, sequenceData_, &produced);
    sequenceData_ = keptSequenceData(outcome, produced);
    return outcome;
}

CommandOutcome Instance::sequenceResetup(const std::optional<std::vector<uint8_t>>& flat)
{
    // The flat bytes become a handle that lives only for this command.
    PF_Handle incoming = flat ? host_.handles().allocateCopy(*flat) : nullptr;
    PF_Handle produced = nullptr;
    const CommandOutcome outcome = sendSequence(PF_Cmd_SEQUENCE_RESETUP, incoming, &produced);
    // Kept when the effect handed the same handle back as its sequence data; skipped when the
    // effect already disposed of it.
    if (incoming != nullptr && incoming != produced && host_.handles().isLive(incoming))
        host_.handles().dispose(incoming); // the flat copy is the host's
    sequenceData_ = keptSequenceData(outcome, produced);
    return outcome;
}

CommandOutcome Instance::sequenceFlatten(std::optional<std::vector<uint8_t>>& flat)
{
    PF_Handle produced = nullptr;
    const CommandOutcome outcome = sendSequence(PF_Cmd_SEQUENCE_FLATTEN, sequenceData_, &produced);
    // Cleared first, so a flatten that hands nothing back leaves flat empty.
    flat.reset();
    if (produced != nullptr) {
        flat = host_.handles().bytes(produced);
        // When the effect returns its live sequence data itself, the instance still holds that
        // block, so it must not be disposed of.
        if (produced != sequenceData_)
            host_.handles().dispose(produced); // the host keeps the bytes, not the block
    }
    return outcome;
}

CommandOutcome Instance::sequenceSetdown()
{
    const CommandOutcome outcome = sendSequence(PF_Cmd_SEQUENCE_SETDOWN, sequenceData_, nullptr);
    // Still live after setdown means the effect did not dispose of it: a breach only when the
    // command succeeded, but freed either way.
    if (sequenceData_ != nullptr && host_.handles().isLive(sequenceData_)) {
        if (outcome.code == PF_Err_NONE)
            host_.reportBreach(BreachKind::Handle, "sequence data not disposed at Sequence setdown");
        host_.handles().dispose(sequenceData_);
    }
    // Cleared in every case, so the instance reads as not set up even after a failed setdown.
    sequenceData_ = nullptr;
    return outcome;
}

CommandOutcome Instance::updateParamsUI()
{
    return sendWithParams(PF_Cmd_UPDATE_PARAMS_UI, hostTime_, nullptr, nullptr, true);
}

CommandOutcome Instance::userChangedParam(int index)
{
    PF_UserChangedParamExtra extra{index};
    return sendWithParams(PF_Cmd_USER_CHANGED_PARAM, hostTime_, nullptr, &extra, true);
}

std::optional<CommandOutcome> Instance::setParam(int index, const ParamValue& value)
{
    // set refuses a value that does not fit the parameter's type; then nothing is sent.
    if (!streams_.set(index, value))
        return std::nullopt;
    if (streams_.at(index).def.flags & PF_ParamFlag_SUPERVISE)
        return userChangedParam(index);
    // An unsupervised change sends no command and reports a default outcome of PF_Err_NONE.
    return CommandOutcome{};
}

CommandOutcome Instance::render(double seconds, Layer& input, Layer& output, int resolutionDivisor)
{
    const A_long hostTime = toHostTime(seconds);
    const ExpressionChain::SharedBudget budget(*expressions_);
    ParamArray array = buildParams(hostTime);
    PF_LayerDef inputDef = input.def();
    // Slot 0 carries the input layer; an empty array, before any parameter is added, gets none.
    if (!array.defs.empty())
        array.defs[0].u.ld = inputDef;
    PF_LayerDef outputDef = output.def();
    PF_InData in = host_.makeInData(this);
    in.current_time = hostTime;
    in.width = input.width();
    in.height = input.height();
    in.extent_hint = inputDef.extent_hint;
    // The divisor is clamped to at least 1; a divisor of 2 gives a scale of 1/2 on both axes.
    in.downsample_x = in.downsample_y = PF_RationalScale{1, static_cast<A_u_long>(std::max(1, resolutionDivisor))};
    PF_OutData out{};
    // Render takes no changed values back, unlike the UI commands.
    return host_.send(PF_Cmd_RENDER, in, out, array.data(), &outputDef, nullptr);
}

CommandOutcome Instance::event(PF_EventExtra& extra)
{
    return sendWithParams(PF_Cmd_EVENT, hostTime_, nullptr, &extra, true);
}

CommandOutcome Instance::command(PF_Cmd cmd)
{
    switch (cmd) {
    case PF_Cmd_ABOUT:
        return host_.about();
    case PF_Cmd_GLOBAL_SETUP:
        return host_.globalSetup();
    case PF_Cmd_GLOBAL_SETDOWN:
        return host_.globalSetdown();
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
        // A 4 by 4 test layer stands in for a real frame when Render comes in by selector.
        Layer input = makeDefaultLayer(4, 4);
        Layer output(4, 4);
        return render(time(), input, output);
    }
    case PF_Cmd_EVENT: {
        PF_EventExtra extra{};
        // The event targets the stream of the custom control.
        extra.effect_win.index = streams_.customControlIndex();
        return event(extra);
    }
    default:
        // Other commands get the parameter array at the instance's time, but values the effect
        // changes are not taken back.
        return sendWithParams(cmd, hostTime_, nullptr, nullptr, false);
    }
}

} // namespace vorlane::sim
