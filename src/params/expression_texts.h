// The expressions the effect installs on its own parameters, byte for byte as the host receives
// them. Saved projects carry these texts, so they must never change.
#pragma once

namespace vorlane::expression {

// On "Intermediate" while "Loop" is off: wiggle around the parameter's value.
constexpr const char kPlainWiggle[] =
    "seedRandom(thisProperty.propertyGroup(1).param(3));\n"
    " wiggle(thisProperty.propertyGroup(1).param(1), thisProperty.propertyGroup(1).param(2)); ";

// On "Intermediate" while "Loop" is on: blend from a wiggle at the looped time to one a loop earlier,
// so that the motion repeats every loop.
constexpr const char kLoopingWiggle[] =
    "seedRandom(thisProperty.propertyGroup(1).param(3)); var freq=thisProperty.propertyGroup(1).param(1); "
    "var amp=thisProperty.propertyGroup(1).param(2);var loopTime=thisProperty.propertyGroup(1).param(5);"
    "var t=time;if (loopTime > 0) { t=time%loopTime;}var w1 = wiggle(freq,amp,1,0.5,t); "
    "var w2 = wiggle(freq,amp,1,0.5,t-loopTime);linear(t, 0,  loopTime, w1, w2);";

// On "Temp Color": maps "Intermediate" (-100..100) through the stop triplets, kept in position order.
constexpr const char kGradientMapping[] =
    "var res = [0,0,0,0];try {    var baseIndex = 8;    var baseColorIndex = baseIndex+1;    "
    "var baseDistIndex = baseIndex+3;    var s = thisProperty.propertyGroup(1).param(baseIndex);    "
    "var a = -1; var b = -1;    var w = (thisProperty.propertyGroup(1).param(6)/100.0 + 1.0)/2.0;    "
    "var c0 = res;    var t0 = 0.0;    if (s > 0) {        "
    "c0 = thisProperty.propertyGroup(1).param(baseColorIndex);        "
    "t0 = thisProperty.propertyGroup(1).param(baseDistIndex);    }    var c1 = c0;    var t1 = t0;    "
    "for (i=0;i<s;i++) {        c1 = thisProperty.propertyGroup(1).param(baseColorIndex+i*3);        "
    "t1 = thisProperty.propertyGroup(1).param(baseDistIndex+i*3);        if (w <= t1) {            "
    "break;        }else{            c0 = c1;            t0 = t1;        }    }    "
    "res = linear(w,t0,t1,c0,c1);} catch (err) {}res;";

// On "Color Out": mirrors "Temp Color" where the user can see it and link to it.
constexpr const char kMirror[] = "thisProperty.propertyGroup(1).param(7);";

static_assert(sizeof kPlainWiggle - 1 == 141, "plain wiggle text");
static_assert(sizeof kLoopingWiggle - 1 == 358, "looping wiggle text");
static_assert(sizeof kGradientMapping - 1 == 811, "gradient mapping text");
static_assert(sizeof kMirror - 1 == 39, "mirror text");

} // namespace vorlane::expression
