/*
 * Maps each host function to the name the call log shows and to whether fault injection may fail
 * it, using one compile-time table indexed by the enum value. A static_assert proves that each row
 * sits at its enumerator's value, so lookups need no search. The failable names are gathered once
 * into a sorted vector, which lets name checks use binary search.
 */
#include "accounting/host_functions.h"

#include <algorithm>
#include <array>

namespace vorlane::sim {

namespace {

// One row per host function: the enumerator, its logged name, and whether it may be made to fail.
struct HostFunctionEntry {
    HostFunction function;
    const char* name;
    // False only for UnlockHandle and DisposeHandle.
    bool failable;
};

// In the order of the enumeration, so that a function's entry is at its value.
constexpr std::array<HostFunctionEntry, static_cast<size_t>(HostFunction::LineTo) + 1> kEntries = {{
    {HostFunction::AcquireSuite, "SPBasicSuite/AcquireSuite", true},
    {HostFunction::ReleaseSuite, "SPBasicSuite/ReleaseSuite", true},
    {HostFunction::AddParam, "add_param", true},
    {HostFunction::RegisterUi, "register_ui", true},
    {HostFunction::CheckoutParam, "checkout_param", true},
    {HostFunction::CheckinParam, "checkin_param", true},
    {HostFunction::AnsiCallbackSprintf, "ansi.sprintf", true},
    {HostFunction::AnsiCallbackStrcpy, "ansi.strcpy", true},
    {HostFunction::AnsiSuiteSprintf, "PF ANSI Suite/sprintf", true},
    {HostFunction::AnsiSuiteStrcpy, "PF ANSI Suite/strcpy", true},
    {HostFunction::NewHandle, "PF Handle Suite/host_new_handle", true},
    {HostFunction::LockHandle, "PF Handle Suite/host_lock_handle", true},
    {HostFunction::UnlockHandle, "PF Handle Suite/host_unlock_handle", false},
    {HostFunction::DisposeHandle, "PF Handle Suite/host_dispose_handle", false},
    {HostFunction::GetHandleSize, "PF Handle Suite/host_get_handle_size", true},
    {HostFunction::Iterate8, "PF Iterate8 Suite/iterate", true},
    {HostFunction::AppGetColor, "PF AE App Suite/PF_AppGetColor", true},
    {HostFunction::AppColorPickerDialog, "PF AE App Suite/PF_AppColorPickerDialog", true},
    {HostFunction::FloatingPointColorFromColorDef, "PF ColorParamSuite/PF_GetFloatingPointColorFromColorDef", true},
    {HostFunction::GetDrawingReference, "PF Effect Custom UI Suite/PF_GetDrawingReference", true},
    {HostFunction::StartUndoGroup, "AEGP Utility Suite/AEGP_StartUndoGroup", true},
    {HostFunction::EndUndoGroup, "AEGP Utility Suite/AEGP_EndUndoGroup", true},
    {HostFunction::GetNewEffectForEffect, "AEGP PF Interface Suite/AEGP_GetNewEffectForEffect", true},
    {HostFunction::GetNewEffectStreamByIndex, "AEGP Stream Suite/AEGP_GetNewEffectStreamByIndex", true},
    {HostFunction::DisposeStream, "AEGP Stream Suite/AEGP_DisposeStream", true},
    {HostFunction::DisposeEffect, "AEGP Effect Suite/AEGP_DisposeEffect", true},
    {HostFunction::SetStreamValue, "AEGP Stream Suite/AEGP_SetStreamValue", true},
    {HostFunction::SetExpressionState, "AEGP Stream Suite/AEGP_SetExpressionState", true},
    {HostFunction::SetExpression, "AEGP Stream Suite/AEGP_SetExpression", true},
    {HostFunction::SetDynamicStreamFlag, "AEGP Dynamic Stream Suite/AEGP_SetDynamicStreamFlag", true},
    {HostFunction::GetSupplier, "DRAWBOT Draw Suite/GetSupplier", true},
    {HostFunction::GetSurface, "DRAWBOT Draw Suite/GetSurface", true},
    {HostFunction::NewImageFromBuffer, "DRAWBOT Supplier Suite/NewImageFromBuffer", true},
    {HostFunction::ReleaseObject, "DRAWBOT Supplier Suite/ReleaseObject", true},
    {HostFunction::Transform, "DRAWBOT Surface Suite/Transform", true},
    {HostFunction::SetInterpolationPolicy, "DRAWBOT Surface Suite/SetInterpolationPolicy", true},
    {HostFunction::DrawImage, "DRAWBOT Surface Suite/DrawImage", true},
    {HostFunction::MoveTo, "DRAWBOT Path Suite/MoveTo", true},
    {HostFunction::LineTo, "DRAWBOT Path Suite/LineTo", true},
}};

// The array's length comes from LineTo, so a new function needs its row placed at its enumerator's
// value, with LineTo kept last. A row that is missing at the end is zero-filled, giving enumerator
// 0 and a null name, so it fails this check at compile time.
constexpr bool inEnumerationOrder()
{
    for (size_t i = 0; i < kEntries.size(); ++i)
        if (static_cast<size_t>(kEntries[i].function) != i || kEntries[i].name == nullptr)
            return false;
    return true;
}
static_assert(inEnumerationOrder(), "every host function has its entry, at its value");

// There is no range check: the argument must be one of the declared enumerators, or the index runs
// past the table.
const HostFunctionEntry& entryOf(HostFunction function)
{
    return kEntries[static_cast<size_t>(function)];
}

} // namespace

const char* hostFunctionName(HostFunction function)
{
    return entryOf(function).name;
}

bool isFailable(HostFunction function)
{
    return entryOf(function).failable;
}

const std::vector<std::string>& failableHostCalls()
{
    // The lambda runs once, on the first call; later calls return the same vector.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> failable;
        for (const HostFunctionEntry& entry : kEntries)
            if (entry.failable)
                failable.push_back(entry.name);
        // Sorting uses byte order, so uppercase names come before lowercase ones: "AEGP Utility
        // Suite/…" sorts before "add_param". isFailableHostCall depends on this order.
        std::sort(failable.begin(), failable.end());
        return failable;
    }();
    return names;
}

bool isFailableHostCall(const std::string& name)
{
    const auto& names = failableHostCalls();
    // binary_search is only correct because the vector was sorted above, and it needs an exact
    // match.
    return std::binary_search(names.begin(), names.end(), name);
}

} // namespace vorlane::sim
