/*
 * Reads an X Window Dump screenshot into memory and answers the colour at any pixel. load reads
 * the whole file and decodes the 25 big-endian header fields. It refuses anything but a version 7
 * ZPixmap true-colour or direct-colour image at 24 or 32 bits per pixel, and keeps only the pixel
 * rows. rgb then assembles a pixel's bytes in the stored byte order and scales each masked channel
 * to eight bits.
 */
#include "XwdImage.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace smoke {

namespace {

// The header is 25 big-endian 32-bit fields, followed by the window's name.
enum Field {
    HeaderSize, FileVersion, PixmapFormat, PixmapDepth, PixmapWidth, PixmapHeight, XOffset, ByteOrder, BitmapUnit,
    BitmapBitOrder, BitmapPad, BitsPerPixel, BytesPerLine, VisualClass, RedMask, GreenMask, BlueMask, BitsPerRgb,
    ColormapEntries, NColors, FieldCount = 25
};
constexpr uint32_t zPixmap = 2;
constexpr uint32_t trueColor = 4, directColor = 5;
constexpr size_t colorEntrySize = 12;

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Scales the masked bits to 0..255. A channel of more than eight bits keeps its top eight; a
// narrower one is stretched, so mask 0xF800 with all bits set gives v = 31 over 5 bits, and 31 *
// 255 / 31 = 255.
uint8_t channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    uint32_t v = (pixel & mask) >> std::countr_zero(mask);
    int bits = std::popcount(mask);
    return static_cast<uint8_t>(bits >= 8 ? v >> (bits - 8) : v * 255 / ((1u << bits) - 1));
}

}  // namespace

XwdImage XwdImage::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < FieldCount * 4) throw std::runtime_error(path + ": too short for an XWD header");
    uint32_t h[FieldCount];
    for (int i = 0; i < FieldCount; ++i) h[i] = bigEndian32(bytes.data() + 4 * i);
    if (h[FileVersion] != 7) throw std::runtime_error(path + ": not an XWD file of version 7");
    if (h[PixmapFormat] != zPixmap) throw std::runtime_error(path + ": not a ZPixmap image");
    if (h[VisualClass] != trueColor && h[VisualClass] != directColor)
        throw std::runtime_error(path + ": not a true-colour image");
    if (h[BitsPerPixel] != 24 && h[BitsPerPixel] != 32) throw std::runtime_error(path + ": unexpected pixel size");

    XwdImage image;
    image.width_ = static_cast<int>(h[PixmapWidth]);
    image.height_ = static_cast<int>(h[PixmapHeight]);
    image.bytesPerLine_ = h[BytesPerLine];
    image.bitsPerPixel_ = h[BitsPerPixel];
    image.byteOrder_ = h[ByteOrder];
    image.masks_[0] = h[RedMask];
    image.masks_[1] = h[GreenMask];
    image.masks_[2] = h[BlueMask];

    // The pixels follow the header, whose size includes the window's name, and NColors colour
    // entries of 12 bytes each; a 100-byte header with 256 colours puts them at 100 + 3072 = 3172.
    size_t offset = size_t(h[HeaderSize]) + size_t(h[NColors]) * colorEntrySize;
    size_t size = size_t(image.bytesPerLine_) * size_t(image.height_);
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (offset > bytes.size() || bytes.size() - offset < size) throw std::runtime_error(path + ": pixels cut short");
    image.pixels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                         bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    return image;
}

uint32_t XwdImage::rgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the screenshot");
    // Rows are bytesPerLine apart, which may be more than width times the pixel size because rows
    // can be padded.
    const uint8_t* p = pixels_.data() + size_t(y) * bytesPerLine_ + size_t(x) * (bitsPerPixel_ / 8);
    uint32_t pixel = 0;
    int n = static_cast<int>(bitsPerPixel_ / 8);
    for (int i = 0; i < n; ++i) {
        // Byte order 0 is least significant byte first.
        int shift = byteOrder_ == 0 ? 8 * i : 8 * (n - 1 - i);
        pixel |= uint32_t(p[i]) << shift;
    }
    // Packs red, green and blue into 0xRRGGBB in that order.
    return uint32_t(channel(pixel, masks_[0])) << 16 | uint32_t(channel(pixel, masks_[1])) << 8 |
           channel(pixel, masks_[2]);
}

}  // namespace smoke
