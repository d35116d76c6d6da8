// Every host function the effect can call that the host records, named once: "SUITE NAME/function"
// for suite functions, the callback's name for the input record's callbacks. The call log, fault
// injection and the scripts that ask for a failure all read the names from here.
#pragma once

#include <string>
#include <vector>

namespace vorlane::sim {

enum class HostFunction {
    AcquireSuite,
    ReleaseSuite,
    AddParam,
    RegisterUi,
    CheckoutParam,
    CheckinParam,
    AnsiCallbackSprintf,
    AnsiCallbackStrcpy,
    AnsiSuiteSprintf,
    AnsiSuiteStrcpy,
    NewHandle,
    LockHandle,
    UnlockHandle,
    DisposeHandle,
    GetHandleSize,
    Iterate8,
    AppGetColor,
    AppColorPickerDialog,
    FloatingPointColorFromColorDef,
    GetDrawingReference,
    StartUndoGroup,
    EndUndoGroup,
    GetNewEffectForEffect,
    GetNewEffectStreamByIndex,
    DisposeStream,
    DisposeEffect,
    SetStreamValue,
    SetExpressionState,
    SetExpression,
    SetDynamicStreamFlag,
    GetSupplier,
    GetSurface,
    NewImageFromBuffer,
    ReleaseObject,
    Transform,
    SetInterpolationPolicy,
    DrawImage,
    MoveTo,
    LineTo, // the last: the table of names is as long as this is far
};

// The function's name as the call log shows it.
const char* hostFunctionName(HostFunction function);

// Whether fault injection can make the function fail (functions that return nothing cannot report
// a failure: they are recorded but never made to fail).
bool isFailable(HostFunction function);

// The names of the functions fault injection can make fail, sorted. Scripts check the calls they
// ask to fail against them, so that a misspelt name is refused instead of never firing.
const std::vector<std::string>& failableHostCalls();
bool isFailableHostCall(const std::string& name);

} // namespace vorlane::sim
