#pragma once

#include <string>

#include "fw/display/Bitmap.h"
#include "fw/display/BitmapData.h"
#include "fw/display/MovieClip.h"

class Main;

// The pictures of the save screen's and the puzzle box's slots. A box shows a story picture
// a few hundred units wide, so it keeps the picture reduced to that width: a dozen boxes
// holding whole pictures would hold about 7 MB each.

// How many picture pixels a box keeps per unit of its width: a window twice the default size
// still shows every kept pixel at one screen pixel, at a quarter of the whole picture's memory.
inline constexpr double kBoxPictureDetail = 2;

// The picture reduced to `width` pixels across, taken by the nearest pixel as the box's
// unsmoothed bitmap draws it; a picture no wider is given back as it is.
fw::BitmapDataPtr boxPicture(const fw::BitmapDataPtr& picture, double width);

// Shows the picture `path` in holder through bitmap (made on first use, unsmoothed), `width`
// units wide, kept at kBoxPictureDetail pixels a unit. The bitmap's name is the path it shows: the same path again, still in holder, reads
// nothing; a new one disposes the data it replaces, which nothing else holds.
void showBoxPicture(Main& main, fw::BitmapPtr& bitmap, const fw::MovieClipPtr& holder, const std::string& path,
                    double width);
