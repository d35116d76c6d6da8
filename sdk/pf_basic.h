/* Basic types shared by every record and suite of the host's effect API.
   Written for Vorlane's own host layer: only what the effect and the simulated host use. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t A_long;
typedef uint32_t A_u_long;
typedef uint64_t A_u_longlong;
typedef int16_t A_short;
typedef uint16_t A_u_short;
typedef uint8_t A_u_char;
typedef char A_char;
typedef double A_FpLong;
typedef float A_FpShort;
typedef uint8_t A_Boolean;
typedef int32_t PF_Boolean;
typedef intptr_t A_intptr_t;
typedef int32_t PF_Fixed; /* 16.16 fixed point */

typedef A_long PF_Err;

/* Result codes. */
enum {
    PF_Err_NONE = 0,
    PF_Err_OUT_OF_MEMORY = 4,
    PF_Err_INTERNAL_STRUCT_DAMAGED = 512, /* sequence data cannot be allocated or locked */
    PF_Err_INVALID_INDEX = 513,
    PF_Err_UNRECOGNIZED_PARAM_TYPE = 514,
    PF_Err_INVALID_CALLBACK = 515,
    PF_Err_BAD_CALLBACK_PARAM = 516, /* a host suite cannot be had */
    PF_Interrupt_CANCEL = 517,
    PF_Err_CANNOT_PARSE_KEYFRAME_TEXT = 518
};

/* A movable block of host memory: a pointer to the host's pointer. */
typedef void** PF_Handle;

/* 8-bit pixel, channels in the order alpha, red, green, blue. */
typedef struct PF_Pixel {
    A_u_char alpha;
    A_u_char red;
    A_u_char green;
    A_u_char blue;
} PF_Pixel;
typedef PF_Pixel PF_Pixel8;

/* Floating-point pixel, channels in the order alpha, red, green, blue. */
typedef struct PF_PixelFloat {
    A_FpShort alpha;
    A_FpShort red;
    A_FpShort green;
    A_FpShort blue;
} PF_PixelFloat;

typedef struct PF_Point {
    A_long h;
    A_long v;
} PF_Point;

typedef struct PF_LRect {
    A_long left;
    A_long top;
    A_long right;
    A_long bottom;
} PF_LRect;
typedef PF_LRect PF_Rect;

/* Opaque references the host hands out. */
typedef struct PF_ProgPtr_Opaque* PF_ProgPtr;
typedef struct PF_ContextRecord_Opaque* PF_ContextH;

#ifdef __cplusplus
}
#endif
