#include "core/heap.h"

#include <cstdlib> // the C library's own headers say which library it is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // glibc maps blocks above 128 KiB apart and unmaps them when freed, and gives the free top of the heap
    // back beyond 128 KiB; as blocks are freed it raises the first limit up to 32 MiB and the second to
    // twice the first. Start at the limits it would reach.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace velmora
