/* The Drawbot suites: the host's drawing surfaces for custom-UI drawing. */
#pragma once

#include "pf_basic.h"
#include "pf_suites.h"

#ifdef __cplusplus
extern "C" {
#endif

/* These are opaque references. Image and path references are aliases of the object reference, so
   any of them can be passed to ReleaseObject. */
typedef struct _DRAWBOT_ObjectRef* DRAWBOT_ObjectRef;
typedef struct _DRAWBOT_SupplierRef* DRAWBOT_SupplierRef;
typedef struct _DRAWBOT_SurfaceRef* DRAWBOT_SurfaceRef;
typedef DRAWBOT_ObjectRef DRAWBOT_ImageRef;
typedef DRAWBOT_ObjectRef DRAWBOT_PathRef;

typedef struct DRAWBOT_PointF32 {
    float x;
    float y;
} DRAWBOT_PointF32;

/* A 3x3 float matrix, passed by pointer to Transform. */
typedef struct DRAWBOT_MatrixF32 {
    float mat[3][3];
} DRAWBOT_MatrixF32;

/* The layouts differ in bytes per pixel and channel order, and NewImageFromBuffer takes one to
   read its buffer. */
typedef A_long DRAWBOT_PixelLayout;
enum {
    kDRAWBOT_PixelLayout_24RGB = 0,
    kDRAWBOT_PixelLayout_24BGR = 1,
    kDRAWBOT_PixelLayout_32RGB = 2,
    kDRAWBOT_PixelLayout_32BGR = 3
};

typedef A_long DRAWBOT_InterpolationPolicy;
enum {
    kDRAWBOT_InterpolationPolicy_None = 0,
    kDRAWBOT_InterpolationPolicy_Med = 1,
    kDRAWBOT_InterpolationPolicy_High = 2
};

#define kDRAWBOT_DrawSuite "DRAWBOT Draw Suite"
#define kDRAWBOT_DrawSuite_Version1 1
/* From one DRAWBOT_DrawRef, the supplier makes images and the surface draws them, so a drawing
   needs both. */
typedef struct DRAWBOT_DrawbotSuite1 {
    PF_Err (*GetSupplier)(DRAWBOT_DrawRef in_drawbot_ref, DRAWBOT_SupplierRef* out_supplierP);
    PF_Err (*GetSurface)(DRAWBOT_DrawRef in_drawbot_ref, DRAWBOT_SurfaceRef* out_surfaceP);
} DRAWBOT_DrawbotSuite1;

#define kDRAWBOT_SupplierSuite "DRAWBOT Supplier Suite"
#define kDRAWBOT_SupplierSuite_Version1 1
typedef struct DRAWBOT_SupplierSuite1 {
    /* Wraps rows of pixels (row_bytes apart) in a host image; the buffer must outlive the image. */
    PF_Err (*NewImageFromBuffer)(DRAWBOT_SupplierRef in_supplier_ref, int in_width, int in_height, int in_row_bytes,
                                 DRAWBOT_PixelLayout in_pl, const void* in_dataP, DRAWBOT_ImageRef* out_imageP);
    /* Gives back an image or other object made by the supplier. */
    PF_Err (*ReleaseObject)(DRAWBOT_ObjectRef in_obj_ref);
} DRAWBOT_SupplierSuite1;

#define kDRAWBOT_SurfaceSuite "DRAWBOT Surface Suite"
#define kDRAWBOT_SurfaceSuite_Version1 1
typedef struct DRAWBOT_SurfaceSuite1 {
    /* Takes the matrix by pointer. */
    PF_Err (*Transform)(DRAWBOT_SurfaceRef in_surface_ref, const DRAWBOT_MatrixF32* in_matrixP);
    PF_Err (*SetInterpolationPolicy)(DRAWBOT_SurfaceRef in_surface_ref, DRAWBOT_InterpolationPolicy in_policy);
    /* Draws the image with its origin at the given point, with in_alpha as its opacity. */
    PF_Err (*DrawImage)(DRAWBOT_SurfaceRef in_surface_ref, DRAWBOT_ImageRef in_image_ref,
                        const DRAWBOT_PointF32* in_originP, float in_alpha);
} DRAWBOT_SurfaceSuite1;

#define kDRAWBOT_PathSuite "DRAWBOT Path Suite"
#define kDRAWBOT_PathSuite_Version1 1
typedef struct DRAWBOT_PathSuite1 {
    /* A path is built by a MoveTo followed by LineTo calls, with coordinates as floats. */
    PF_Err (*MoveTo)(DRAWBOT_PathRef in_path_ref, float in_x, float in_y);
    PF_Err (*LineTo)(DRAWBOT_PathRef in_path_ref, float in_x, float in_y);
} DRAWBOT_PathSuite1;

#ifdef __cplusplus
}
#endif
