#pragma once

namespace fw {

// Has the C library take every large block (pictures, rasters, frames) from the system on its
// own and give it back when it is freed. Left to itself, the library raises the size it does
// this for to the largest block freed so far (up to 32 MB): once a raster the size of the
// window has gone, the next pictures and rasters come from the heap, whose freed middle is
// never given back, and resident memory stays near the highest it has been. Once per process.
void mapLargeBlocksApart();

}  // namespace fw
