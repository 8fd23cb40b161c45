#include "app/LargeBlocks.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fw {

namespace {

// Blocks from this size on are mapped on their own: a puzzle's piece, a panel's raster or a
// picture is larger; the many small and short-lived blocks stay in the heap.
constexpr int kApartBytes = 256 * 1024;

}  // namespace

void mapLargeBlocksApart() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, kApartBytes); });
#endif
}

}  // namespace fw
