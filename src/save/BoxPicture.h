#pragma once

#include <string>
#include <utility>
#include <vector>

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

// The pixels across that a box `width` units wide keeps of its picture.
int boxPictureWidth(double width);

// Shows the picture `path` in holder through bitmap (made on first use, unsmoothed), `width`
// units wide, kept reduced to boxPictureWidth(width) pixels by the nearest pixel
// (fw::reducedPicture). The bitmap's name is the path it shows: the same path again, still in
// holder, reads nothing; a new one disposes the data it replaces, which nothing else holds.
void showBoxPicture(Main& main, fw::BitmapPtr& bitmap, const fw::MovieClipPtr& holder, const std::string& path,
                    double width);
// Whether showBoxPicture with these would read nothing: bitmap shows path in holder already.
bool showsBoxPicture(const fw::BitmapPtr& bitmap, const fw::MovieClipPtr& holder, const std::string& path);

// Reading and reducing a whole story picture takes longer than a frame, so the pictures of a
// screen of boxes that is likely to open soon are made on the framework's worker meanwhile:
// expectBoxPictures offers each (path, box width) it names (the picture "none" in place of a
// missing file, as the request will show it) and withdraws those offered before that it no
// longer names; showBoxPicture then takes them, and hands a copy of a picture it read already
// to every further box showing it (the nine small boxes of a slot often show the same one).
// forgetBoxPictures, once the screen is filled, withdraws what was not taken and lets the
// copies go.
void expectBoxPictures(Main& main, const std::vector<std::pair<std::string, double>>& pictures);
void forgetBoxPictures(Main& main);
