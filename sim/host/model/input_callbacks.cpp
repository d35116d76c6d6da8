/*
 * Supplies the interact callbacks (add, check out and check in a parameter, register a custom UI)
 * and the two ANSI utilities that every input record carries. Each callback finds the host running
 * the command through Host::current(), opens a HostCallScope that logs the call and may hand back
 * an injected failure code, and resolves the effect reference to an instance. Check-out and
 * check-in share a counter on the host: a successful check-out raises it, a check-in lowers it,
 * and a check-in at zero is reported as a breach.
 */
#include "input_callbacks.h"

#include "ansi_functions.h"
#include "expression_chain.h"
#include "host.h"
#include "host_call.h"
#include "instance.h"

#include <cstdarg>
#include <cstring>

namespace vorlane::sim {

namespace {

PF_Err addParam(PF_ProgPtr effectRef, A_long index, PF_ParamDefPtr def)
{
    Host& host = Host::current();
    HostCallScope call(host, "add_param", "index=" + std::to_string(index));
    // An injected failure returns before any check or change, so the streams stay as they were.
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
    // The name is logged even when the call failed; strnlen stops at the field's size, so a name
    // filling the field without a terminator is not overread.
    if (def != nullptr)
        call.addArgument(std::string("name=\"") + std::string(def->name, strnlen(def->name, sizeof def->name)) + "\"");
    call.setResult(err);
    return err;
}

PF_Err registerUI(PF_ProgPtr effectRef, PF_CustomUIInfo* info)
{
    Host& host = Host::current();
    HostCallScope call(host, "register_ui");
    if (call.injected())
        return call.injectedCode();
    // Only the arguments are checked; nothing about the UI is recorded on the instance here.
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
    Host& host = Host::current();
    HostCallScope call(host, "checkout_param",
                       "index=" + std::to_string(index) + " time=" + std::to_string(time) + "/" +
                           std::to_string(timeScale));
    (void)timeStep;
    if (call.injected())
        return call.injectedCode();
    Instance* instance = host.findInstance(effectRef);
    // Index 0 is refused because that slot carries the input layer, and a zero time scale is
    // refused before the division below.
    if (instance == nullptr || param == nullptr || !instance->streams().has(index) || index == 0 || timeScale == 0) {
        call.setResult(PF_Err_INVALID_INDEX);
        return PF_Err_INVALID_INDEX;
    }
    // The value at the time asked for, in the host's time scale.
    const double seconds = static_cast<double>(time) / timeScale;
    *param = instance->expressions().valueAt(index, toHostTime(seconds));
    // Raised only on success, so a refused check-out needs no check-in.
    ++host.openCheckouts();
    return PF_Err_NONE;
}

PF_Err checkinParam(PF_ProgPtr effectRef, PF_ParamDef* param)
{
    Host& host = Host::current();
    HostCallScope call(host, "checkin_param");
    if (host.findInstance(effectRef) == nullptr || param == nullptr) {
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // Checked before any injected failure, so an unbalanced check-in is reported even when the
    // call is made to fail.
    if (host.openCheckouts() == 0) {
        host.reportBreach(BreachKind::CheckOut, "checkin_param without a checked-out parameter");
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    --host.openCheckouts();
    // A check-in made to fail still gives the parameter back: the effect has done its part.
    return call.injected() ? static_cast<PF_Err>(call.injectedCode()) : PF_Err_NONE;
}

A_long ansiSprintf(A_char* buffer, const A_char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const A_long written = hostFormat("ansi.sprintf", buffer, format, arguments);
    va_end(arguments);
    return written;
}

A_char* ansiStrcpy(A_char* dest, const A_char* src)
{
    return hostCopy("ansi.strcpy", dest, src);
}

} // namespace

PF_InteractCallbacks interactCallbacks()
{
    // Positional aggregate initialisation: the order must match the fields of
    // PF_InteractCallbacks.
    return PF_InteractCallbacks{checkoutParam, checkinParam, addParam, registerUI};
}

PF_UtilCallbacks* utilCallbacks()
{
    // Static, so the pointer placed in input records stays valid for the whole process and is
    // shared by every host.
    static PF_UtilCallbacks utils{PF_ANSICallbacks{ansiSprintf, ansiStrcpy}};
    return &utils;
}

} // namespace vorlane::sim
