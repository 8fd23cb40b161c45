#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// A decoded picture: straight (not premultiplied) 0xAARRGGBB pixels, row after row.
struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;  // false when the file cannot carry transparency (JPEG)
    std::vector<uint32_t> pixels;
};

// Decoding refuses pictures larger than this per side, or with more pixels in all, so that
// a small hostile file cannot make us allocate gigabytes.
constexpr int kMaxDecodedSide = 16384;
constexpr int64_t kMaxDecodedPixels = int64_t(1) << 26;

// Decodes PNG or JPEG bytes, told apart by their magic bytes. Throws fw::Error naming
// `what` when the bytes are neither, are damaged or describe an absurd size.
DecodedImage decodeImage(const uint8_t* data, size_t size, const std::string& what);

// An RGBA PNG (default compression) of straight 0xAARRGGBB pixels, row after row.
std::vector<uint8_t> encodePng(int width, int height, const uint32_t* pixels);

}  // namespace fw
