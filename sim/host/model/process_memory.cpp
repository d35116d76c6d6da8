#include "model/process_memory.h"

#include <malloc.h>

namespace vorlane::sim {

void keepFreedMemoryForReuse()
{
    // Fixing either threshold ends glibc's own adjustment of both, so both are set: allocations
    // below 32 MiB come from the heap, and up to 64 MiB of free heap stays with the process.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

} // namespace vorlane::sim
