#pragma once

#include <cstdint>

namespace fw::limits {

// The largest files the framework and the game read, far above any real content, so that a
// damaged or hostile file is refused before it fills memory.
constexpr std::uintmax_t kTextBytes = std::uintmax_t(64) << 20;     // libraries, manifests and texts
constexpr std::uintmax_t kPictureBytes = std::uintmax_t(64) << 20;  // PNG and JPEG files
constexpr std::uintmax_t kSoundBytes = std::uintmax_t(256) << 20;   // Ogg Vorbis music and effects
constexpr std::uintmax_t kFileBytes = std::uintmax_t(256) << 20;    // fonts and other binary files

}  // namespace fw::limits
