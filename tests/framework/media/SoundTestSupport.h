#pragma once

// Helpers of the sound tests: the builder's test sounds, sounds made of known samples, and
// pulling mixed output the way a backend does.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/app/Backend.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/media/DecodedSound.h"

namespace fwtest {

// The bytes of testdata/sound/<file>.
inline std::vector<uint8_t> readTestSound(const std::string& file) {
    return fw::readFile(std::string(FW_TEST_DATA) + "/sound/" + file, fw::limits::kSoundBytes);
}

// A sound decoded whole, from interleaved stereo samples.
inline std::shared_ptr<fw::DecodedSound> pcmSound(std::vector<int16_t> interleaved) {
    auto s = std::make_shared<fw::DecodedSound>();
    s->name = "pcm";
    s->frames = static_cast<int64_t>(interleaved.size() / 2);
    s->pcm = std::move(interleaved);
    return s;
}

inline std::shared_ptr<fw::DecodedSound> constantSound(int16_t left, int16_t right, int frames) {
    std::vector<int16_t> pcm(2 * static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        pcm[2 * i] = left;
        pcm[2 * i + 1] = right;
    }
    return pcmSound(std::move(pcm));
}

// Frame i is (i + 1, -(i + 1)): every frame differs, so a gap or a repeat shows.
inline std::shared_ptr<fw::DecodedSound> rampSound(int frames) {
    std::vector<int16_t> pcm(2 * static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        pcm[2 * i] = static_cast<int16_t>(i + 1);
        pcm[2 * i + 1] = static_cast<int16_t>(-(i + 1));
    }
    return pcmSound(std::move(pcm));
}

// Pulls `frames` stereo frames in device-sized blocks.
inline std::vector<int16_t> mixFrames(fw::AudioSource& source, int frames, int block = 1024) {
    std::vector<int16_t> out(2 * static_cast<size_t>(frames));
    for (int done = 0; done < frames;) {
        const int n = std::min(block, frames - done);
        source.mix(out.data() + 2 * done, n);
        done += n;
    }
    return out;
}

inline bool silent(const std::vector<int16_t>& samples, size_t from = 0) {
    return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.end(),
                       [](int16_t s) { return s == 0; });
}

}  // namespace fwtest
