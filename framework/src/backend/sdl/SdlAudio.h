#pragma once

#include <SDL.h>

#include <string>

#include "fw/app/Backend.h"

namespace fw {

// The default audio device, playing an AudioSource at 44.1 kHz, stereo, 16 bits: the device's
// callback thread calls the source's mix. Open from construction to destruction.
//
// Without a usable device it falls back to SDL's silent driver, which still pulls the sound at
// its real pace, so that playbacks end on time; when even that fails, nothing plays. It never
// throws. It may be made on a worker, so it keeps the one trace line that says why the sound
// is silent for its owner to write.
class SdlAudio {
public:
    explicit SdlAudio(AudioSource& source);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True while a device (real or silent) pulls the sound.
    bool open() const { return device_ != 0; }
    // Why no real device plays, for the trace; empty when one does.
    const std::string& problem() const { return problem_; }

private:
    static void callback(void* self, Uint8* stream, int bytes);
    bool openDevice();

    AudioSource& source_;
    bool subsystemStarted_ = false;
    bool silentDriverStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::string problem_;
};

}  // namespace fw
