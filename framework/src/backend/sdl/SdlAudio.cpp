#include "backend/sdl/SdlAudio.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "fw/Trace.h"

namespace fw {

namespace {
constexpr int kRate = 44100;
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms: short enough for clicks to follow the pointer

// The ALSA library writes its own lines to the terminal when it finds no sound card, before
// SDL reports the failure; the game says it once, in its own words. SDL loads the library
// itself, so it is reached the same way, and only when it is there.
extern "C" void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) return;
    // Kept open: SDL holds the same library for the life of the process.
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&silentAlsaError);
}
}  // namespace

SdlAudio::SdlAudio(AudioSource& source) : source_(source) {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        subsystemStarted_ = true;
        if (openDevice()) return;
        problem_ = std::string("No audio device (") + SDL_GetError() + "); the sound is silent";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    } else {
        problem_ = std::string("No audio output (") + SDL_GetError() + "); the sound is silent";
    }
    startSilentDriver();
}

SdlAudio::~SdlAudio() {
    if (keeper_) {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        asked_.notify_one();
        SDL_WaitThread(keeper_, nullptr);
    }
    // Closing waits for a running callback, so the source is not used after this.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (silentDriverStarted_) SDL_AudioQuit();
}

bool SdlAudio::openDevice() {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::startSilentDriver() {
    // The silent driver keeps the sound's clock running: playbacks still end and report it.
    if (SDL_AudioInit("dummy") == 0) {
        silentDriverStarted_ = true;
        if (openDevice()) return;
        SDL_AudioQuit();
        silentDriverStarted_ = false;
    }
}

void SdlAudio::setResting(bool resting) {
    std::string note;
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        note.swap(note_);
        changed = resting != wantResting_;
        wantResting_ = resting;
    }
    // The keeper's failure is told here: traces belong to the loop's thread.
    if (!note.empty()) traceError(note);
    if (!changed) return;
    // Closing a device lets it drain for two buffers, and opening one may take a while: neither
    // is done on the loop's thread, whose passes keep their time.
    if (!keeper_) {
        keeper_ = SDL_CreateThread(
            [](void* self) {
                static_cast<SdlAudio*>(self)->keep();
                return 0;
            },
            "audio keeper", this);
        // No thread to be had: the device stays as it is.
        if (!keeper_) return;
    }
    asked_.notify_one();
}

void SdlAudio::keep() {
    std::unique_lock lock(mutex_);
    bool resting = false;
    for (;;) {
        asked_.wait(lock, [&] { return quit_ || wantResting_ != resting; });
        if (quit_) return;
        resting = wantResting_;
        lock.unlock();
        if (resting)
            closeDevice();
        else
            reopenDevice();
        lock.lock();
    }
}

void SdlAudio::closeDevice() {
    // The device's thread wakes for every buffer even when paused or fed silence; closing stops it.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlAudio::reopenDevice() {
    if (device_ != 0 || (!subsystemStarted_ && !silentDriverStarted_)) return;
    if (openDevice()) return;
    // The device went away meanwhile: as at the start, the sound goes on silent.
    if (!subsystemStarted_) return;
    {
        std::lock_guard lock(mutex_);
        note_ = std::string("The audio device did not open again (") + SDL_GetError() + "); the sound is silent";
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    startSilentDriver();
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->source_.mix(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(int16_t)));
}

}  // namespace fw
