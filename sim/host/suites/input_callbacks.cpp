/*
 * Supplies the callbacks placed in each input record: parameter check-out and check-in, appending
 * parameters, custom-UI registration, and the ANSI sprintf and strcpy. Every callback logs itself
 * through a HostCallScope, looks the effect up with host.findInstance, and refuses an unknown one.
 * Checked-out values come from the instance's expression chain. Each successful check-out is
 * counted in the host's holdings, and a later check-in is matched against that count.
 */
#include "suites/input_callbacks.h"

#include "model/host_call.h"
#include "model/host_core.h"
#include "model/instance.h"
#include "streams/expression_chain.h"
#include "suites/ansi_functions.h"

#include <cstdarg>
#include <cstring>

namespace vorlane::sim {

namespace {

PF_Err addParam(PF_ProgPtr effectRef, A_long index, PF_ParamDefPtr def)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::AddParam, "index=" + std::to_string(index));
    if (call.injected())
        return call.injectedCode();
    Instance* instance = host.findInstance(effectRef);
    PF_Err err = PF_Err_NONE;
    if (instance == nullptr || def == nullptr)
        err = PF_Err_BAD_CALLBACK_PARAM;
    else if (index != -1)
        err = PF_Err_INVALID_INDEX; // only appending is offered
    else
        err = instance->streams().add(*def);
    // The name is logged whatever the outcome, and strnlen stops at the field's size when the name
    // has no terminator.
    if (def != nullptr)
        call.addArgument(std::string("name=\"") + std::string(def->name, strnlen(def->name, sizeof def->name)) + "\"");
    call.setResult(err);
    return err;
}

PF_Err registerUI(PF_ProgPtr effectRef, PF_CustomUIInfo* info)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::RegisterUi);
    if (call.injected())
        return call.injectedCode();
    // Registration only validates and logs the event mask; no UI state is kept here.
    const PF_Err err =
        host.findInstance(effectRef) == nullptr || info == nullptr ? PF_Err_BAD_CALLBACK_PARAM : PF_Err_NONE;
    if (info != nullptr)
        call.addArgument("events=" + std::to_string(info->events));
    call.setResult(err);
    return err;
}

PF_Err checkoutParam(PF_ProgPtr effectRef, A_long index, A_long time, A_long timeStep, A_u_long timeScale,
                     PF_ParamDef* param)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::CheckoutParam,
                       "index=" + std::to_string(index) + " time=" + std::to_string(time) + "/" +
                           std::to_string(timeScale));
    (void)timeStep;
    if (call.injected())
        return call.injectedCode();
    Instance* instance = host.findInstance(effectRef);
    // Index 0 is refused even when the streams have it, and so is timeScale 0, which would divide
    // by zero below.
    if (instance == nullptr || param == nullptr || !instance->streams().has(index) || index == 0 || timeScale == 0) {
        call.setResult(PF_Err_INVALID_INDEX);
        return PF_Err_INVALID_INDEX;
    }
    // The value at the time asked for, in the host's time scale.
    const double seconds = static_cast<double>(time) / timeScale;
    *param = instance->expressions().valueAt(index, toHostTime(seconds));
    // Counted only on success, so each later check-in has to match one of these.
    host.holdings().checkOut();
    return PF_Err_NONE;
}

PF_Err checkinParam(PF_ProgPtr effectRef, PF_ParamDef* param)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::CheckinParam);
    // The injection check comes last here, after the holdings have been updated.
    if (host.findInstance(effectRef) == nullptr || param == nullptr) {
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // checkIn returns false when no check-out is outstanding, and the unmatched check-in is
    // reported as a breach.
    if (!host.holdings().checkIn()) {
        host.reportBreach(BreachKind::CheckOut, "checkin_param without a checked-out parameter");
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // A check-in made to fail still gives the parameter back: the effect has done its part.
    return call.injected() ? static_cast<PF_Err>(call.injectedCode()) : PF_Err_NONE;
}

// Gathers the variadic arguments into a va_list for hostFormat, logged as the callback rather than
// the suite function.
A_long ansiSprintf(A_char* buffer, const A_char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const A_long written = hostFormat(HostFunction::AnsiCallbackSprintf, buffer, format, arguments);
    va_end(arguments);
    return written;
}

A_char* ansiStrcpy(A_char* dest, const A_char* src)
{
    return hostCopy(HostFunction::AnsiCallbackStrcpy, dest, src);
}

} // namespace

PF_InteractCallbacks interactCallbacks()
{
    // Built fresh and returned by value, so each input record gets its own copy.
    return PF_InteractCallbacks{checkoutParam, checkinParam, addParam, registerUI};
}

PF_UtilCallbacks* utilCallbacks()
{
    // A single static table, so every input record points at the same ANSI callbacks.
    static PF_UtilCallbacks utils{PF_ANSICallbacks{ansiSprintf, ansiStrcpy}};
    return &utils;
}

} // namespace vorlane::sim
