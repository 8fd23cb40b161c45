#pragma once

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <string>

#include "fw/app/Backend.h"

namespace fw {

// The default audio device, playing an AudioSource at 44.1 kHz, stereo, 16 bits: the device's
// callback thread calls the source's mix. Open from construction to destruction, except while
// resting (setResting), when it is closed and nothing is pulled.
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
    // Asks for the device closed (true) or open again (false) and returns at once: a thread of
    // its own does it, in the order asked. Opening again takes the same driver; when that
    // fails, the silent one. Sound is pulled again from where the source stands, so that
    // nothing of it is lost, only begun a little later.
    void setResting(bool resting);

private:
    static void callback(void* self, Uint8* stream, int bytes);
    bool openDevice();
    void startSilentDriver();
    // The keeper's thread: closes and opens the device as asked, until the destructor.
    void keep();
    void closeDevice();
    void reopenDevice();

    AudioSource& source_;
    // Set in the constructor; from then on the keeper's alone while it runs.
    bool subsystemStarted_ = false;
    bool silentDriverStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::string problem_;

    std::mutex mutex_;
    std::condition_variable asked_;
    bool wantResting_ = false;
    bool quit_ = false;
    std::string note_;  // what the keeper has to say, told by the next setResting
    // Started when first asked to rest; an SDL thread, so that SDL frees what it keeps for the
    // thread when it ends.
    SDL_Thread* keeper_ = nullptr;
};

}  // namespace fw
