// The AEGP suites: undo groups, effect and stream references, stream values, expressions and the
// hidden flag, acting on the parameter streams of the instance they refer to.
#include "aegp_suites.h"
#include "model/host_call.h"
#include "model/host_core.h"
#include "model/instance.h"
#include "streams/expression_chain.h"
#include "suites/suite_tables.h"

namespace vorlane::sim {

namespace {

// A failure injected into the call returns before the group opens; a null name is recorded as
// empty.
PF_Err startUndoGroup(const A_char* name)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::StartUndoGroup,
                       std::string("name=\"") + (name != nullptr ? name : "") + "\"");
    if (call.injected())
        return call.injectedCode();
    host.holdings().startUndoGroup();
    return PF_Err_NONE;
}

PF_Err endUndoGroup()
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::EndUndoGroup);
    // The group is closed before the injected result is looked at, and a close with no open group
    // is a breach whatever was injected.
    if (!host.holdings().endUndoGroup()) {
        host.reportBreach(BreachKind::UndoGroup, "AEGP_EndUndoGroup without an open undo group");
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // Closing made to fail still closes the group: the effect has done its part.
    return call.injected() ? static_cast<PF_Err>(call.injectedCode()) : PF_Err_NONE;
}

PF_Err getNewEffectForEffect(AEGP_PluginID, PF_ProgPtr effectRef, AEGP_EffectRefH* effect)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::GetNewEffectForEffect);
    if (call.injected())
        return call.injectedCode();
    // Looks the instance up by the effect's handle; an unknown handle or a null out pointer is
    // refused, and the refusal is recorded with setResult.
    Instance* instance = host.findInstance(effectRef);
    if (instance == nullptr || effect == nullptr) {
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    *effect = reinterpret_cast<AEGP_EffectRefH>(host.holdings().newEffectReference(*instance));
    return PF_Err_NONE;
}

PF_Err getNewEffectStreamByIndex(AEGP_PluginID, AEGP_EffectRefH effect, PF_ParamIndex index, AEGP_StreamRefH* stream)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::GetNewEffectStreamByIndex, "index=" + std::to_string(index));
    if (call.injected())
        return call.injectedCode();
    const AegpRef* owner = host.holdings().liveEffect(effect);
    // index <= 0 keeps the input layer out of reach, and the effect reference must still be live
    // for the index to be checked against its instance.
    if (owner == nullptr || stream == nullptr || index <= 0 || !owner->instance->streams().has(index)) {
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    *stream = reinterpret_cast<AEGP_StreamRefH>(host.holdings().newStreamReference(*owner->instance, index));
    return PF_Err_NONE;
}

PF_Err disposeStream(AEGP_StreamRefH stream)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::DisposeStream);
    // A stream disposed twice or never handed out is reported as a breach and refused, before any
    // injection is considered.
    if (!host.holdings().disposeStream(stream)) {
        host.reportBreach(BreachKind::AegpReference, "AEGP_DisposeStream of a stream that is not live");
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // A disposal made to fail still frees the reference: the effect has done its part.
    return call.injected() ? static_cast<PF_Err>(call.injectedCode()) : PF_Err_NONE;
}

PF_Err disposeEffect(AEGP_EffectRefH effect)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::DisposeEffect);
    // Same order as disposeStream: liveness first, injected result after.
    if (!host.holdings().disposeEffect(effect)) {
        host.reportBreach(BreachKind::AegpReference, "AEGP_DisposeEffect of an effect that is not live");
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // A disposal made to fail still frees the reference: the effect has done its part.
    return call.injected() ? static_cast<PF_Err>(call.injectedCode()) : PF_Err_NONE;
}

// Runs change on the stream's parameter when the reference is live; records the outcome.
template <typename Change>
PF_Err onStream(HostFunction function, AEGP_StreamRefH stream, std::string arguments, Change change)
{
    // Shared by the stream setters: an injected failure returns before the reference is looked up,
    // and the parameter index is added to the recorded arguments only once the reference is known
    // live.
    HostCore& host = HostCore::current();
    HostCallScope call(host, function, std::move(arguments));
    if (call.injected())
        return call.injectedCode();
    const AegpRef* ref = host.holdings().liveStream(stream);
    if (ref == nullptr) {
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    call.addArgument("index=" + std::to_string(ref->index));
    // The change's own error is what both the caller and the record get.
    const PF_Err err = change(*ref->instance, ref->index);
    call.setResult(err);
    return err;
}

PF_Err setStreamValue(AEGP_PluginID, AEGP_StreamRefH stream, AEGP_StreamValue2* value)
{
    // The argument text is built before the null check, so a null value records empty arguments
    // and the change refuses it.
    return onStream(HostFunction::SetStreamValue, stream,
                    value != nullptr ? "value=" + std::to_string(value->val.one_d) : "",
                    [value](Instance& instance, int index) {
                        // Only the one-dimensional value is read: set converts it to the
                        // parameter's type, refuses it for colours or when it is not finite, and
                        // turns it into a checkbox's on or off.
                        if (value == nullptr || !instance.streams().set(index, ParamValue::ofNumber(value->val.one_d)))
                            return PF_Err_BAD_CALLBACK_PARAM;
                        return PF_Err_NONE;
                    });
}

PF_Err setExpressionState(AEGP_PluginID, AEGP_StreamRefH stream, A_Boolean enabled)
{
    return onStream(HostFunction::SetExpressionState, stream, "enabled=" + std::to_string(enabled),
                    [enabled](Instance& instance, int index) {
                        // Only the flag changes; the text and hasExpression are left as they were,
                        // so enabling a stream with no expression leaves it without one.
                        instance.streams().at(index).expressionEnabled = enabled != 0;
                        return PF_Err_NONE;
                    });
}

PF_Err setExpression(AEGP_PluginID, AEGP_StreamRefH stream, const A_char* text)
{
    return onStream(HostFunction::SetExpression, stream,
                    "length=" + std::to_string(text != nullptr ? std::char_traits<char>::length(text) : 0),
                    [text](Instance& instance, int index) {
                        if (text == nullptr)
                            return PF_Err_BAD_CALLBACK_PARAM;
                        ParamStream& target = instance.streams().at(index);
                        // An empty text clears hasExpression; only the text's length is recorded.
                        // The chain compiles a text again only when it differs from the one it
                        // last saw.
                        target.expression = text;
                        target.hasExpression = !target.expression.empty();
                        return PF_Err_NONE;
                    });
}

PF_Err setDynamicStreamFlag(AEGP_StreamRefH stream, AEGP_DynStreamFlags flag, A_Boolean undoable, A_Boolean set)
{
    return onStream(HostFunction::SetDynamicStreamFlag, stream,
                    "flag=" + std::to_string(flag) + " undoable=" + std::to_string(undoable) +
                        " set=" + std::to_string(set),
                    [flag, set](Instance& instance, int index) {
                        // Only the hidden flag is kept; any other flag is accepted with no effect,
                        // and undoable is only recorded.
                        if (flag == AEGP_DynStreamFlag_HIDDEN)
                            instance.streams().at(index).hidden = set != 0;
                        return PF_Err_NONE;
                    });
}

// The suite structs are filled positionally, so each function lands in the member at its position
// in the initializer.
const AEGP_UtilitySuite3 utilitySuite{startUndoGroup, endUndoGroup};
const AEGP_PFInterfaceSuite1 pfInterfaceSuite{getNewEffectForEffect};
const AEGP_StreamSuite7 streamSuite{getNewEffectStreamByIndex, disposeStream, setStreamValue, setExpressionState,
                                    setExpression};
const AEGP_DynamicStreamSuite2 dynamicStreamSuite{setDynamicStreamFlag};
const AEGP_EffectSuite2 effectSuite{disposeEffect};

} // namespace

// Registers each table under its suite name and version; the tables are namespace-scope constants,
// so the pointers stay valid for the program's life.
void registerAegpSuites(SuiteRegistry& registry)
{
    registry.add(kAEGPUtilitySuite, kAEGPUtilitySuiteVersion3, &utilitySuite);
    registry.add(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1, &pfInterfaceSuite);
    registry.add(kAEGPStreamSuite, kAEGPStreamSuiteVersion7, &streamSuite);
    registry.add(kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion2, &dynamicStreamSuite);
    registry.add(kAEGPEffectSuite, kAEGPEffectSuiteVersion2, &effectSuite);
}

} // namespace vorlane::sim
