/* The event record of custom-UI events (the Event command's extra record). */
#pragma once

#include "pf_basic.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Describes one custom-UI event for the Event command: PF_EventExtra carries the event's kind, the
   parameter and panel area it concerns and, in the union, the record that matches e_type, while
   evt_out_flags and, for cursor events, set_cursor carry the answer back. The PF_EO output flags
   are bits that can be combined; the event, area and cursor codes are single values. */
typedef A_long PF_EventType;
enum {
    PF_Event_NEW_CONTEXT = 0,
    PF_Event_ACTIVATE = 1,
    PF_Event_DO_CLICK = 2,
    PF_Event_DRAG = 3,
    PF_Event_DRAW = 4,
    PF_Event_DEACTIVATE = 5,
    PF_Event_CLOSE_CONTEXT = 6,
    PF_Event_IDLE = 7,
    PF_Event_KEYDOWN = 8,
    PF_Event_ADJUST_CURSOR = 9,
    PF_Event_KEYUP = 10
};

/* Which part of a parameter's panel area an event is for. */
typedef A_long PF_EffectArea;
enum { PF_EA_NONE = 0, PF_EA_PARAM_TITLE = 1, PF_EA_CONTROL = 2 };

/* Output flags of an event. */
enum { PF_EO_NONE = 0, PF_EO_HANDLED_EVENT = 1L << 0, PF_EO_ALWAYS_UPDATE = 1L << 1, PF_EO_NEVER_UPDATE = 1L << 2 };

/* Cursor codes. */
typedef A_long PF_CursorType;
/* The codes are not consecutive: CROSSHAIRS is 23. */
enum { PF_Cursor_NONE = 0, PF_Cursor_ARROW = 1, PF_Cursor_CROSSHAIRS = 23 };

typedef A_long PF_Modifiers;

typedef struct PF_EffectWindowInfo {
    A_long index;
    PF_EffectArea area;
    PF_Rect current_frame;
    PF_Rect param_title_frame;
    A_long horiz_offset;
} PF_EffectWindowInfo;

typedef struct PF_DoClickEventInfo {
    A_u_long when;
    PF_Point screen_point;
    A_long num_clicks;
    PF_Modifiers modifiers;
    A_intptr_t continue_refcon[4];
    PF_Boolean send_drag;
    PF_Boolean last_time;
} PF_DoClickEventInfo;

typedef struct PF_DrawEventInfo {
    PF_Rect update_rect;
    A_long depth;
} PF_DrawEventInfo;

typedef struct PF_AdjustCursorEventInfo {
    PF_Point screen_point;
    PF_Modifiers modifiers;
    PF_CursorType set_cursor;
} PF_AdjustCursorEventInfo;

/* Only the member matching e_type holds meaningful data; do_click and drag have the same type, so
   a click's fields read the same through either name. */
typedef union PF_EventUnion {
    PF_DoClickEventInfo do_click;
    PF_DoClickEventInfo drag;
    PF_DrawEventInfo draw;
    PF_AdjustCursorEventInfo adjust_cursor;
} PF_EventUnion;

typedef struct PF_EventExtra {
    PF_ContextH contextH;
    PF_EventType e_type;
    PF_EffectWindowInfo effect_win;
    PF_EventUnion u;
    A_long evt_out_flags;
} PF_EventExtra;

#ifdef __cplusplus
}
#endif
