#pragma once

#include <future>
#include <string>

#include "fw/display/BitmapData.h"

// The file of the picture `name`: below the game folder, whatever the working directory
// (the saves' folder may be elsewhere).
std::string pictureFile(const std::string& name);

// A picture decoded on a worker before it is asked for: start-up decodes the title's while
// the window opens and the libraries load. While this object lives, the picture goes to the
// first request for the same file, once, and is held nowhere else meanwhile.
class PictureAhead {
public:
    explicit PictureAhead(const std::string& path);
    ~PictureAhead();
    PictureAhead(const PictureAhead&) = delete;
    PictureAhead& operator=(const PictureAhead&) = delete;

    // The picture decoded from path, when one is on offer for it; null otherwise, and when
    // the decoding failed (the caller then meets the error itself).
    static fw::BitmapDataPtr take(const std::string& path);

private:
    std::string path_;
    std::future<fw::BitmapDataPtr> picture_;
};
