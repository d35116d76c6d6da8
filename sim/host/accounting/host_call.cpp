/*
 * Wraps a single host call as a scope object. The constructor asks the host's fault injection
 * whether this call should fail, unless the call is marked not failable. While the call runs, the
 * caller may add arguments and set the result. The destructor then writes one entry to the host's
 * call log: the name, the arguments, the result code, and whether the result was injected and
 * whether the call was failable. A fixed list of failable call names, and an exact lookup against
 * it, are kept alongside.
 */
#include "host_call.h"

#include "host.h"

#include <algorithm>

namespace vorlane::sim {

HostCallScope::HostCallScope(Host& h, std::string callName, std::string callArguments, Failable failable)
    : host(h), name(std::move(callName)), arguments(std::move(callArguments)), isFailable(failable == Failable::Yes)
{
    // Calls that cannot fail never reach onCall, so their code stays 0 unless setResult changes
    // it.
    if (failable == Failable::No)
        return;
    // An empty optional leaves isInjected false and code 0, which means success.
    if (const auto failure = host.faults().onCall(name)) {
        isInjected = true;
        code = *failure;
    }
}

HostCallScope::~HostCallScope()
{
    // Any setResult call made after construction replaces an injected code in the record, while
    // isInjected still says it was injected.
    host.log().record({std::move(name), std::move(arguments), code, isInjected, isFailable});
}

void HostCallScope::addArgument(const std::string& text)
{
    // Arguments are joined by single spaces: adding "a" and then "b" gives "a b", with no leading
    // space.
    arguments += arguments.empty() ? text : " " + text;
}

const std::vector<std::string>& failableHostCalls()
{
    static const std::vector<std::string> names = {
        "AEGP Dynamic Stream Suite/AEGP_SetDynamicStreamFlag",
        "AEGP Effect Suite/AEGP_DisposeEffect",
        "AEGP PF Interface Suite/AEGP_GetNewEffectForEffect",
        "AEGP Stream Suite/AEGP_DisposeStream",
        "AEGP Stream Suite/AEGP_GetNewEffectStreamByIndex",
        "AEGP Stream Suite/AEGP_SetExpression",
        "AEGP Stream Suite/AEGP_SetExpressionState",
        "AEGP Stream Suite/AEGP_SetStreamValue",
        "AEGP Utility Suite/AEGP_EndUndoGroup",
        "AEGP Utility Suite/AEGP_StartUndoGroup",
        "DRAWBOT Draw Suite/GetSupplier",
        "DRAWBOT Draw Suite/GetSurface",
        "DRAWBOT Path Suite/LineTo",
        "DRAWBOT Path Suite/MoveTo",
        "DRAWBOT Supplier Suite/NewImageFromBuffer",
        "DRAWBOT Supplier Suite/ReleaseObject",
        "DRAWBOT Surface Suite/DrawImage",
        "DRAWBOT Surface Suite/SetInterpolationPolicy",
        "DRAWBOT Surface Suite/Transform",
        "PF AE App Suite/PF_AppColorPickerDialog",
        "PF AE App Suite/PF_AppGetColor",
        "PF ANSI Suite/sprintf",
        "PF ANSI Suite/strcpy",
        "PF ColorParamSuite/PF_GetFloatingPointColorFromColorDef",
        "PF Effect Custom UI Suite/PF_GetDrawingReference",
        "PF Handle Suite/host_get_handle_size",
        "PF Handle Suite/host_lock_handle",
        "PF Handle Suite/host_new_handle",
        "PF Iterate8 Suite/iterate",
        "SPBasicSuite/AcquireSuite",
        "SPBasicSuite/ReleaseSuite",
        "add_param",
        "ansi.sprintf",
        "ansi.strcpy",
        "checkin_param",
        "checkout_param",
        "register_ui",
    };
    // The vector is a function-local static, so it is built once on first use and then shared.
    return names;
}

bool isFailableHostCall(const std::string& name)
{
    const auto& names = failableHostCalls();
    // This is a linear scan needing an exact, case-sensitive match.
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace vorlane::sim
