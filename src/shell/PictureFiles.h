#pragma once

#include <string>

#include "fw/display/BitmapData.h"

// The file of the picture `name`: below the game folder, whatever the working directory
// (the saves' folder may be elsewhere).
std::string pictureFile(const std::string& name);

// Starts decoding the picture file at path on the framework's worker, so that the request
// that comes for it soon finds it ready (fw::DecodeAhead); with a width, reduced to it there.
void decodeAhead(const std::string& path, int width = 0);

// The picture of the file at path (reduced to `width` when one is given, fw::reducedPicture):
// the one decoded ahead when it is on offer (waiting for the rest of its decoding), otherwise
// read and decoded now. Throws fw::Error as reading and decoding do, either way.
fw::BitmapDataPtr readPicture(const std::string& path, int width = 0);
