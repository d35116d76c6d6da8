/* The PF suites: function tables handed out by the basic suite under these names and versions. */
#pragma once

#include "pf_basic.h"
#include "pf_effect.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kPFHandleSuite "PF Handle Suite"
#define kPFHandleSuiteVersion 2
typedef struct PF_HandleSuite2 {
    PF_Handle (*host_new_handle)(A_u_longlong size);
    void* (*host_lock_handle)(PF_Handle pf_handle);
    void (*host_unlock_handle)(PF_Handle pf_handle);
    void (*host_dispose_handle)(PF_Handle pf_handle);
    A_u_longlong (*host_get_handle_size)(PF_Handle pf_handle);
} PF_HandleSuite2;

#define kPFANSISuite "PF ANSI Suite"
#define kPFANSISuiteVersion 1
typedef struct PF_ANSISuite1 {
    A_long (*sprintf)(A_char* buffer, const A_char* format, ...);
    A_char* (*strcpy)(A_char* dest, const A_char* src);
} PF_ANSISuite1;

typedef PF_Err (*PF_IteratePixel8Func)(void* refcon, A_long x, A_long y, PF_Pixel8* in, PF_Pixel8* out);

#define kPFIterate8Suite "PF Iterate8 Suite"
#define kPFIterate8SuiteVersion 1
typedef struct PF_Iterate8Suite1 {
    /* Calls pix_fn once for every pixel of dst (of area, when given), with the src pixel at the same place. */
    PF_Err (*iterate)(PF_InData* in_data, A_long progress_base, A_long progress_final, PF_EffectWorld* src,
                      const PF_Rect* area, void* refcon, PF_IteratePixel8Func pix_fn, PF_EffectWorld* dst);
} PF_Iterate8Suite1;

/* An application colour: three 16-bit channels. */
typedef struct PF_App_Color {
    A_u_short red;
    A_u_short green;
    A_u_short blue;
} PF_App_Color;
typedef A_short PF_App_ColorType;
/* The colour kind of the effect-controls panel's background. */
#define PF_App_Color_PANEL_BACKGROUND ((PF_App_ColorType)1000)

#define kPFAppSuite "PF AE App Suite"
#define kPFAppSuiteVersion 6
typedef struct PFAppSuite6 {
    PF_Err (*PF_AppGetColor)(PF_App_ColorType color_type, PF_App_Color* app_colorP);
    /* Shows the colour picker; 0 when the user chose a colour. */
    PF_Err (*PF_AppColorPickerDialog)(const A_char* dialog_title, const PF_PixelFloat* sample_colorP,
                                      PF_Boolean use_ws_to_monitor_xform, PF_PixelFloat* result_colorP);
} PFAppSuite6;

typedef struct _DRAWBOT_DrawRef* DRAWBOT_DrawRef;

#define kPFEffectCustomUISuite "PF Effect Custom UI Suite"
#define kPFEffectCustomUISuiteVersion 1
typedef struct PF_EffectCustomUISuite1 {
    PF_Err (*PF_GetDrawingReference)(PF_ContextH effect_contextH, DRAWBOT_DrawRef* referenceP);
} PF_EffectCustomUISuite1;

#define kPFColorParamSuite "PF ColorParamSuite"
#define kPFColorParamSuiteVersion 1
typedef struct PF_ColorParamSuite1 {
    PF_Err (*PF_GetFloatingPointColorFromColorDef)(PF_ProgPtr effect_ref, const PF_ParamDef* color_param_def,
                                                   PF_PixelFloat* fp_color);
} PF_ColorParamSuite1;

#ifdef __cplusplus
}
#endif
