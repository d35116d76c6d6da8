// The composition's times as the transport shows them and a person types them. Timecode is
// HH:MM:SS:FF, counted at the composition's rate rounded to whole frames a second and without
// dropped frame numbers, as editors count a 29.97 fps composition at 30 without drop-frame.
#pragma once

#include <stdexcept>
#include <string>

namespace vorlane::studio {

// Why a typed time names no frame of the composition.
struct TimeEntryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The frame's timecode: "00:01:02:15".
std::string timecodeOf(int frame, double fps);

// The frame a typed time names, among the composition's frameCount frames: timecode (HH:MM:SS:FF,
// or only its last fields: SS:FF, MM:SS:FF), a frame number ("45") or seconds followed by s
// ("1.5s"), rounded to the nearest frame. Throws TimeEntryError saying why for anything else and
// for a time past the composition's last frame.
int frameOfTypedTime(const std::string& text, double fps, int frameCount);

} // namespace vorlane::studio
