/* Duktape's amalgamated source, prepared with the time limit's checkpoints (cmake/DuktapeSource.cmake),
 * and what those checkpoints call. */
struct duk_hthread;
void vorlane_duk_checkpoint(struct duk_hthread* thr, unsigned int work);

#include "duktape.c"

#include "duktape_time_limit.h"

/* The checkpoints and the fields used below were placed and checked in this release only. */
#if DUK_VERSION != 20700L
#error "the time limit's checkpoints were placed in Duktape 2.7.0; check them against this release"
#endif

void vorlane_duk_checkpoint(duk_hthread* thr, unsigned int work)
{
    if (vorlane_duktape_spend(thr->heap->heap_udata, work)) {
        /* What the executor does on a time-out: every instruction that follows throws again, so
         * that no catch clause can carry on. */
        thr->interrupt_init = 0;
        thr->interrupt_counter = 0;
        DUK_ERROR_RANGE(thr, "execution timeout");
    }
}

void vorlane_duk_interrupt_soon(duk_context* ctx)
{
    duk_hthread* running = ctx->heap->curr_thread;
    if (running != NULL) {
        running->interrupt_counter = 0;
    }
}
