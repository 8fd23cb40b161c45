#pragma once

#include <cstdint>
#include <vector>

namespace content {

// Encodes interleaved float PCM (-1..1, `channels` samples per frame) as an Ogg Vorbis file.
// The stream serial number is fixed, so equal input gives equal bytes on every build.
// quality: libvorbis's VBR scale, -0.1 (smallest) to 1.0 (best).
std::vector<uint8_t> encodeOggVorbis(const std::vector<float>& interleaved, int channels, int sampleRate,
                                     float quality = 0.4f);

}  // namespace content
