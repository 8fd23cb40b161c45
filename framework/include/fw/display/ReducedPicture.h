#pragma once

#include <memory>

namespace fw {

class BitmapData;

// A picture reduced to `width` pixels across, for a small view of it: each pixel is the
// source pixel nearest its centre, exactly as BitmapData::draw of the picture at that scale
// without smoothing gives it, with as many rows as have their centres on the picture (at
// least one). A picture no wider, none, or a width below 1 is given back as it is.
// It needs no frame renderer, so a worker may make it, from a picture no thread writes
// meanwhile.
std::shared_ptr<BitmapData> reducedPicture(const std::shared_ptr<BitmapData>& picture, int width);

}  // namespace fw
