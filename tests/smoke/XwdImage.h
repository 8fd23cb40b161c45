#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace smoke {

// A screenshot in the X Window Dump format that `xwd` writes: true-colour images only,
// which is what a 24- or 32-bit X server gives.
class XwdImage {
public:
    // Reads the file; throws std::runtime_error saying what is wrong with it.
    static XwdImage load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    // 0xRRGGBB at a pixel; throws outside the image.
    uint32_t rgb(int x, int y) const;

private:
    int width_ = 0, height_ = 0;
    uint32_t bytesPerLine_ = 0, bitsPerPixel_ = 0, byteOrder_ = 0;
    uint32_t masks_[3] = {0, 0, 0};
    std::vector<uint8_t> pixels_;
};

}  // namespace smoke
