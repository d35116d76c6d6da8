// The time limit's side of the Duktape copy that the simulated host compiles (cmake/DuktapeSource.cmake,
// duktape_time_limit.c). Duktape asks the heap's EngineState through these functions, defined in
// js_heap.cpp, whether the evaluation in progress has run out of time.
#pragma once

#include "duktape.h"

#if defined(__cplusplus)
extern "C" {
#endif

// Called at each of Duktape's checkpoints with the work done since the last one (in steps of a
// few nanoseconds each); true once the evaluation in progress is past its deadline.
duk_bool_t vorlane_duktape_spend(void* udata, unsigned int work);

// Makes the bytecode executor that runs on `ctx` look at the deadline before its next
// instruction; for the allocator, which cannot stop an evaluation itself.
void vorlane_duk_interrupt_soon(duk_context* ctx);

#if defined(__cplusplus)
}
#endif
