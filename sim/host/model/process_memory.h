// How the host's process keeps the memory it frees.
#pragma once

namespace vorlane::sim {

// Has the process keep freed memory for its next allocations instead of handing it back to the
// system at once. Every draw event builds and frees images of about half a megabyte, and memory
// handed back and asked for again costs a page fault for each of its pages (some 200 per event).
// Blocks of 32 MiB and more are still mapped and unmapped on their own. Later calls do nothing new.
void keepFreedMemoryForReuse();

} // namespace vorlane::sim
