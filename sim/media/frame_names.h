// The names of rendered frames in their folder: frame_0000.png, frame_0001.png, ... as the command
// line, the studio and ffmpeg's image sequences name them. A number past 9999 takes more digits
// (frame_10000.png), as printf and ffmpeg write and read it.
#pragma once

#include <string>

namespace vorlane::sim {

// The frames' names as ffmpeg reads an image sequence (and printf writes one).
constexpr char kFrameNamePattern[] = "frame_%04d.png";

// The file name of the frame with this number (0 or more).
std::string frameFileName(int number);

// Whether the name is one a frame is given: "frame_", the frame's number in four or more digits,
// ".png". A user's "frame_final_edit.png" is not.
bool isFrameName(const std::string& name);

// How many regular files (not links) in the folder are named as frames (0 when there is no such
// folder).
int framesIn(const std::string& folder);

// Removes the regular files in the folder that are named as frames, and only those: never a link
// (nothing when there is no such folder).
void removeFramesIn(const std::string& folder);

} // namespace vorlane::sim
