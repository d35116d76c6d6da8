// The exported frames' file names: frame_0000.png, frame_0001.png, ... in their folder.
#pragma once

#include <string>

namespace vorlane::studio {

// The file name of the frame with this index.
std::string frameFileName(int index);

// How many files in the folder are named as exported frames (0 when there is no such folder).
int framesIn(const std::string& folder);

} // namespace vorlane::studio
