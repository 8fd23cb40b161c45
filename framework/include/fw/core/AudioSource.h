#pragma once

#include <cstdint>

namespace fw {

// Produces interleaved stereo 16-bit samples at 44100 Hz; the mixer implements it and the
// backends play it.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void mix(int16_t* out, int frames) = 0;
};

}  // namespace fw
