// One applied instance of the effect: its parameter streams, its sequence data and its time, and
// the commands the host sends it.
#pragma once

#include "model/host_core.h"
#include "model/layer.h"
#include "pf_event.h"
#include "streams/host_time.h"
#include "streams/param_streams.h"

#include <memory>
#include <optional>
#include <vector>

namespace vorlane::sim {

class ExpressionChain;

// The parameter array of one command: definitions copied from the streams, and the pointers the
// effect receives.
struct ParamArray {
    std::vector<PF_ParamDef> defs;
    std::vector<PF_ParamDef*> pointers;
    PF_ParamDef** data() { return pointers.empty() ? nullptr : pointers.data(); }
};

class Instance {
public:
    // serial: the instance's place among those the host has made (1 for the first).
    Instance(HostCore& host, uint64_t serial);
    ~Instance();

    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    HostCore& host() { return host_; }
    ParamStreams& streams() { return streams_; }
    const ParamStreams& streams() const { return streams_; }
    ExpressionChain& expressions() { return *expressions_; }
    PF_ProgPtr effectRef() { return reinterpret_cast<PF_ProgPtr>(this); }

    // The instance's current time, stepped by the frame rate.
    void setTime(double seconds);
    double time() const { return secondsOf(hostTime_); }
    A_long hostTime() const { return hostTime_; }
    void setFrameRate(double fps);
    A_long timeStep() const;

    PF_Handle sequenceData() const { return sequenceData_; }
    bool sequenceSetUp() const { return sequenceData_ != nullptr; }

    // The life-cycle commands.
    CommandOutcome paramsSetup();
    CommandOutcome sequenceSetup();
    // Resetup from flattened bytes (the host makes a handle of them and frees it afterwards), or
    // with no data when flat is empty.
    CommandOutcome sequenceResetup(const std::optional<std::vector<uint8_t>>& flat);
    // The flat copy's bytes, when the effect made one.
    CommandOutcome sequenceFlatten(std::optional<std::vector<uint8_t>>& flat);
    CommandOutcome sequenceSetdown();
    CommandOutcome updateParamsUI();
    CommandOutcome userChangedParam(int index);

    // A user's change of a parameter: clamped to its valid range; a supervised parameter's change
    // is followed by User changed parameter. Nothing is sent when the value does not fit the type.
    std::optional<CommandOutcome> setParam(int index, const ParamValue& value);

    // Renders the frame at the time given from input into output (same size). Below full
    // resolution, input and output are the layer reduced by that factor (see reducedLayer), and the
    // effect is told so.
    CommandOutcome render(double seconds, Layer& input, Layer& output, int resolutionDivisor = 1);

    // A custom-UI event with the parameter array at the current time; values the effect changed
    // are taken back.
    CommandOutcome event(PF_EventExtra& extra);

    // Any command by its selector, sent with the records the host sends it with: the life-cycle
    // commands as above, Render with a small layer, Event with an event record of no type for the
    // control, User changed parameter without its record, any other with the parameter array.
    CommandOutcome command(PF_Cmd cmd);

    // The parameter array at a time, expressions evaluated.
    ParamArray buildParams(A_long hostTime);

private:
    CommandOutcome sendWithParams(PF_Cmd cmd, A_long hostTime, PF_LayerDef* output, void* extra, bool takeBackChanges);
    CommandOutcome sendSequence(PF_Cmd cmd, PF_Handle incoming, PF_Handle* produced);
    // The sequence data a Sequence setup or resetup leaves the instance with.
    PF_Handle keptSequenceData(const CommandOutcome& outcome, PF_Handle produced);

    HostCore& host_;
    ParamStreams streams_;
    std::unique_ptr<ExpressionChain> expressions_;
    PF_Handle sequenceData_ = nullptr;
    A_long hostTime_ = 0;
    double fps = 30.0;
};

} // namespace vorlane::sim
