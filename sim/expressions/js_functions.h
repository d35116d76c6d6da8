#pragma once

#include "duktape.h"

namespace vorlane::sim {

// Defines on the object at `global` what expressions call, reading the innermost evaluation of
// the heap's EngineState:
//   time, value (getters): the request's time, and the property's value (a colour as a new array)
//   thisProperty.propertyGroup(1).param(n): the host's resolver. propertyGroup() means level 1;
//     n must be an integer.
//   seedRandom(offset, timeless = false): the seed of the following wiggle() calls.
//   wiggle(freq, amp, octaves = 1, amp_mult = 0.5, t = time): the property's value plus the
//     noise of wiggle_noise.h at t; a colour wiggles each of its four components on its own.
//   linear(t, tMin, tMax, v1, v2), linear(t, v1, v2) with tMin 0 and tMax 1: v1 up to tMin, v2
//     from tMax on, a straight line between (linear_interpolation.h). v1 and v2 are two numbers
//     or two arrays of numbers of the same length, interpolated element by element.
// Bad arguments raise a TypeError or RangeError whose message names the function.
void defineExpressionApi(duk_context* ctx, duk_idx_t global);

} // namespace vorlane::sim
