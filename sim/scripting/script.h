// A script of steps that drive one effect instance as a user in the host would. Every step is
// checked before any runs.
#pragma once

#include "pf_basic.h"
#include "streams/param_streams.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlane::sim {

// A script that cannot run: the message names the step and the field.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptStep {
    std::string kind;                    // the "do" of the step
    int index = 0;                       // set, slide, wheel, type, toggle; reset (0: every parameter)
    ParamValue value;                    // set
    int pixels = 0;                      // slide
    int notches = 0;                     // wheel
    bool fine = false;                   // slide, wheel
    std::string text;                    // type
    double seconds = 0.0;                // time
    int selector = 0;                    // command
    int x = 0, y = 0;                    // click, drag, cursor
    int clicks = 1;                      // click
    std::string area = "control";        // click, cursor, draw: "control" or "title"
    bool last = false;                   // click, drag
    std::optional<std::string> out;      // render, draw: a PNG to write
    std::optional<PF_PixelFloat> answer; // picker: nothing for cancel
    std::string call;                    // fail
    int nth = 1;                         // fail
    long code = 0;                       // fail
    std::string suite;                   // refuse
    long version = 0;                    // refuse
};

struct Script {
    std::optional<std::string> layerImage; // a PNG, relative to the script's folder
    int layerWidth = 1280;
    int layerHeight = 720;
    double fps = 30.0;
    std::vector<ScriptStep> steps;
};

// Parses and checks a script. Paths must be relative and stay inside their folder.
Script parseScript(const std::string& text);

// Whether a path named in a script is relative and does not climb out of its folder.
bool isContainedPath(const std::string& path);

} // namespace vorlane::sim
