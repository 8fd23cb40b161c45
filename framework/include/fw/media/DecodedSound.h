#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// The data behind a Sound, shared by every playback of it: short sounds decoded whole, long
// ones kept as their Ogg Vorbis bytes and decoded while each playback runs.
struct DecodedSound {
    // Sounds longer than this are streamed.
    static constexpr int64_t kStreamAboveFrames = 10 * 44100;

    std::string name;  // for messages
    int64_t frames = 0;  // length in stereo frames at 44.1 kHz
    std::vector<int16_t> pcm;  // the whole sound, interleaved stereo, when not streamed
    std::shared_ptr<const std::vector<uint8_t>> ogg;  // the file, when streamed
    int64_t sourceFrames = 0;  // its length at its own rate, when streamed: a playback opens it unmeasured

    bool streamed() const { return ogg != nullptr; }
};

// Reads Ogg Vorbis bytes; throws fw::Error naming `name` when they are not a sound.
std::shared_ptr<DecodedSound> decodeSound(std::vector<uint8_t> bytes, const std::string& name);

}  // namespace fw
