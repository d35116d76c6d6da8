#pragma once

#include "duktape.h"

#include <stdexcept>

namespace vorlane::sim {

struct EngineState;

// Thrown by the heap's fatal error handler. Duktape calls that handler only when it cannot go
// on (an error with no protected call to catch it); the heap is then in an unknown state and
// must be abandoned.
class JsHeapFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A Duktape heap whose memory is counted against the state's limit, whose running code stops
// once the state's deadline has passed, and which holds the expression environment (see
// js_environment.h). The state must outlive the heap.
class JsHeap {
public:
    explicit JsHeap(EngineState& state);
    ~JsHeap();
    JsHeap(const JsHeap&) = delete;
    JsHeap& operator=(const JsHeap&) = delete;

    duk_context* context() const { return context_; }

    // Gives the heap up without destroying it, after a JsHeapFailure: Duktape cannot promise
    // that such a heap can even be destroyed safely. Its memory is kept, never to be used or
    // freed again, in a list that leak checkers can see.
    void abandon();

private:
    duk_context* context_;
};

} // namespace vorlane::sim
