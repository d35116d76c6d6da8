// The PF suites: handles, ANSI, pixel iteration, application colours and colour picker, and colour
// parameters.
#include "model/host_call.h"
#include "model/host_core.h"
#include "suites/ansi_functions.h"
#include "suites/pixel_iteration.h"
#include "suites/suite_tables.h"

#include <cstdarg>
#include <string>

namespace vorlane::sim {

namespace {

// Blocks larger than this are refused like an allocation failure.
constexpr A_u_longlong kMaxHandleSize = A_u_longlong(1) << 30;

// Prints the pointer with %p so the call log can tell handles apart.
std::string pointerText(const void* pointer)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

// Sizes above kMaxHandleSize (1 << 30) fail as out of memory. A request for 1073741825 bytes
// returns null with PF_Err_OUT_OF_MEMORY logged.
PF_Handle newHandle(A_u_longlong size)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::NewHandle, "size=" + std::to_string(size));
    if (call.injected() || size > kMaxHandleSize) {
        // An injected failure logs its own code in place of the out-of-memory code.
        call.setResult(call.injected() ? call.injectedCode() : long{PF_Err_OUT_OF_MEMORY});
        return nullptr;
    }
    // The cast cannot narrow, since size is at most 1 << 30 here.
    PF_Handle handle = host.handles().allocate(static_cast<size_t>(size));
    call.addArgument("handle=" + pointerText(handle));
    return handle;
}

void* lockHandle(PF_Handle handle)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::LockHandle, "handle=" + pointerText(handle));
    // An injected failure returns null without touching the handle, just like a failed lock.
    if (call.injected())
        return nullptr;
    void* data = host.handles().lock(handle);
    // A null result from the handle store is logged as a bad parameter; the caller sees only the
    // null.
    if (data == nullptr)
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
    return data;
}

void unlockHandle(PF_Handle handle)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::UnlockHandle, "handle=" + pointerText(handle));
    // Unlock and dispose make no injection check and return nothing, so a handle the store rejects
    // is only logged as a bad parameter.
    if (!host.handles().unlock(handle))
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
}

void disposeHandle(PF_Handle handle)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::DisposeHandle, "handle=" + pointerText(handle));
    if (!host.handles().dispose(handle))
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
}

A_u_longlong handleSize(PF_Handle handle)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::GetHandleSize, "handle=" + pointerText(handle));
    // An injected failure reports size 0, which the caller cannot tell apart from an empty block.
    if (call.injected())
        return 0;
    const size_t size = host.handles().size(handle);
    call.addArgument("size=" + std::to_string(size));
    return size;
}

// Same path as the input record's sprintf, but logged as the suite function.
A_long suiteSprintf(A_char* buffer, const A_char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const A_long written = hostFormat(HostFunction::AnsiSuiteSprintf, buffer, format, arguments);
    va_end(arguments);
    return written;
}

A_char* suiteStrcpy(A_char* dest, const A_char* src)
{
    return hostCopy(HostFunction::AnsiSuiteStrcpy, dest, src);
}

PF_Err iterate(PF_InData* inData, A_long progressBase, A_long progressFinal, PF_EffectWorld* src, const PF_Rect* area,
               void* refcon, PF_IteratePixel8Func pixelFunction, PF_EffectWorld* dst)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::Iterate8,
                       "progress=" + std::to_string(progressBase) + ".." + std::to_string(progressFinal));
    (void)inData;
    if (call.injected())
        return call.injectedCode();
    // iteratePixels refuses a destination it cannot walk or a null function, clips area to the
    // destination, and gives pixels beyond the source a transparent input.
    const PF_Err err = iteratePixels(src, area, refcon, pixelFunction, dst);
    call.setResult(err);
    return err;
}

PF_Err appGetColor(PF_App_ColorType kind, PF_App_Color* colour)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::AppGetColor, "kind=" + std::to_string(kind));
    if (call.injected())
        return call.injectedCode();
    if (colour == nullptr) {
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    *colour = host.appColour(kind);
    return PF_Err_NONE;
}

std::string floatColourText(const PF_PixelFloat& c)
{
    // Lists the channels as alpha, red, green, blue, each through std::to_string with six
    // decimals, so opaque white reads [1.000000, 1.000000, 1.000000, 1.000000].
    return "[" + std::to_string(c.alpha) + ", " + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
           std::to_string(c.blue) + "]";
}

PF_Err appColorPickerDialog(const A_char* title, const PF_PixelFloat* start, PF_Boolean useTransform,
                            PF_PixelFloat* result)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::AppColorPickerDialog,
                       std::string("title=\"") + (title != nullptr ? title : "") + "\"");
    if (start != nullptr)
        call.addArgument("start=" + floatColourText(*start));
    call.addArgument("transform=" + std::to_string(useTransform));
    if (call.injected())
        return call.injectedCode();
    if (result == nullptr) {
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // Without a start colour, opaque white is offered as the starting point.
    const PF_PixelFloat from = start != nullptr ? *start : PF_PixelFloat{1.0f, 1.0f, 1.0f, 1.0f};
    // nextPickerAnswer supplies the chosen colour. An empty result is treated as the user
    // cancelling and returned as PF_Interrupt_CANCEL, with nothing written to result.
    const auto answer = host.nextPickerAnswer(title != nullptr ? title : "", from);
    if (!answer) {
        call.setResult(PF_Interrupt_CANCEL);
        return PF_Interrupt_CANCEL;
    }
    *result = *answer;
    call.addArgument("chosen=" + floatColourText(*answer));
    return PF_Err_NONE;
}

// Colour parameters are opaque colours in this host, as its colour controls show them: the colour
// suite reports alpha 1 whatever alpha byte the parameter stores. A stop's opacity therefore comes
// from its opacity parameter alone, as the editor reads it.
PF_Err floatColourFromColourDef(PF_ProgPtr, const PF_ParamDef* def, PF_PixelFloat* colour)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::FloatingPointColorFromColorDef);
    if (call.injected())
        return call.injectedCode();
    // Only colour parameters are accepted; any other param_type is refused.
    if (def == nullptr || colour == nullptr || def->param_type != PF_Param_COLOR) {
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    const PF_Pixel& p = def->u.cd.value;
    *colour = PF_PixelFloat{1.0f, p.red / 255.0f, p.green / 255.0f, p.blue / 255.0f};
    return PF_Err_NONE;
}

// Static const tables keep the registered pointers valid for the whole run.
const PF_HandleSuite2 handleSuite{newHandle, lockHandle, unlockHandle, disposeHandle, handleSize};
const PF_ANSISuite1 ansiSuite{suiteSprintf, suiteStrcpy};
const PF_Iterate8Suite1 iterate8Suite{iterate};
const PFAppSuite6 appSuite{appGetColor, appColorPickerDialog};
const PF_ColorParamSuite1 colourParamSuite{floatColourFromColourDef};

} // namespace

// Registers the five PF suites, each at the version its header defines.
void registerPFSuites(SuiteRegistry& registry)
{
    registry.add(kPFHandleSuite, kPFHandleSuiteVersion, &handleSuite);
    registry.add(kPFANSISuite, kPFANSISuiteVersion, &ansiSuite);
    registry.add(kPFIterate8Suite, kPFIterate8SuiteVersion, &iterate8Suite);
    registry.add(kPFAppSuite, kPFAppSuiteVersion, &appSuite);
    registry.add(kPFColorParamSuite, kPFColorParamSuiteVersion, &colourParamSuite);
}

} // namespace vorlane::sim
