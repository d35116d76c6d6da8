/* The AEGP suites through which the effect edits its own parameter streams. */
#pragma once

#include "pf_basic.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef A_long AEGP_PluginID;
typedef A_long PF_ParamIndex;
/* These are opaque handles the host hands out; the effect only passes them back. */
typedef struct _AEGP_EffectRefH* AEGP_EffectRefH;
typedef struct _AEGP_StreamRefH* AEGP_StreamRefH;

/* Alpha comes first. Each channel is a double, unlike the 8-bit PF_Pixel. */
typedef struct AEGP_ColorVal {
    A_FpLong alphaF;
    A_FpLong redF;
    A_FpLong greenF;
    A_FpLong blueF;
} AEGP_ColorVal;

/* A union, so only the member that suits the stream being set holds a meaning. */
typedef union AEGP_StreamVal2 {
    A_FpLong one_d;
    AEGP_ColorVal color;
} AEGP_StreamVal2;

/* The value carries its own stream handle as well as the one passed beside it to
   AEGP_SetStreamValue. */
typedef struct AEGP_StreamValue2 {
    AEGP_StreamRefH streamH;
    AEGP_StreamVal2 val;
} AEGP_StreamValue2;

typedef A_long AEGP_DynStreamFlags;
/* Each flag is a separate bit. */
enum { AEGP_DynStreamFlag_ACTIVE_EYEBALL = 1L << 0, AEGP_DynStreamFlag_HIDDEN = 1L << 1 };

#define kAEGPUtilitySuite "AEGP Utility Suite"
#define kAEGPUtilitySuiteVersion3 3
/* Each suite is a table of function pointers filled by the host, fetched by its name and version
   macros. The member order must match the host's table. */
typedef struct AEGP_UtilitySuite3 {
    PF_Err (*AEGP_StartUndoGroup)(const A_char* undo_nameZ);
    PF_Err (*AEGP_EndUndoGroup)(void);
} AEGP_UtilitySuite3;

#define kAEGPPFInterfaceSuite "AEGP PF Interface Suite"
#define kAEGPPFInterfaceSuiteVersion1 1
typedef struct AEGP_PFInterfaceSuite1 {
    /* The effect reference comes back through effectPH and is the handle type that
       AEGP_DisposeEffect takes. */
    PF_Err (*AEGP_GetNewEffectForEffect)(AEGP_PluginID aegp_plugin_id, PF_ProgPtr effect_ref,
                                         AEGP_EffectRefH* effectPH);
} AEGP_PFInterfaceSuite1;

#define kAEGPStreamSuite "AEGP Stream Suite"
#define kAEGPStreamSuiteVersion7 7
typedef struct AEGP_StreamSuite7 {
    /* The stream comes back through streamPH and is the handle type that AEGP_DisposeStream takes. */
    PF_Err (*AEGP_GetNewEffectStreamByIndex)(AEGP_PluginID aegp_plugin_id, AEGP_EffectRefH effect_refH,
                                             PF_ParamIndex param_index, AEGP_StreamRefH* streamPH);
    PF_Err (*AEGP_DisposeStream)(AEGP_StreamRefH streamH);
    PF_Err (*AEGP_SetStreamValue)(AEGP_PluginID aegp_plugin_id, AEGP_StreamRefH streamH, AEGP_StreamValue2* valueP);
    PF_Err (*AEGP_SetExpressionState)(AEGP_PluginID aegp_plugin_id, AEGP_StreamRefH streamH, A_Boolean enabledB);
    PF_Err (*AEGP_SetExpression)(AEGP_PluginID aegp_plugin_id, AEGP_StreamRefH streamH, const A_char* expressionP);
} AEGP_StreamSuite7;

#define kAEGPDynamicStreamSuite "AEGP Dynamic Stream Suite"
#define kAEGPDynamicStreamSuiteVersion2 2
typedef struct AEGP_DynamicStreamSuite2 {
    /* Sets or clears one flag per call, with undoableB choosing whether the change can be undone. */
    PF_Err (*AEGP_SetDynamicStreamFlag)(AEGP_StreamRefH streamH, AEGP_DynStreamFlags one_flag, A_Boolean undoableB,
                                        A_Boolean setB);
} AEGP_DynamicStreamSuite2;

#define kAEGPEffectSuite "AEGP Effect Suite"
#define kAEGPEffectSuiteVersion2 2
typedef struct AEGP_EffectSuite2 {
    PF_Err (*AEGP_DisposeEffect)(AEGP_EffectRefH effectH);
} AEGP_EffectSuite2;

#ifdef __cplusplus
}
#endif
