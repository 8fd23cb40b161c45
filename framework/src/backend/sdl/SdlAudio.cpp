#include "backend/sdl/SdlAudio.h"

#include <dlfcn.h>

#include <string>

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
    // The silent driver keeps the sound's clock running: playbacks still end and report it.
    if (SDL_AudioInit("dummy") == 0) {
        silentDriverStarted_ = true;
        if (openDevice()) return;
        SDL_AudioQuit();
        silentDriverStarted_ = false;
    }
}

SdlAudio::~SdlAudio() {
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

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->source_.mix(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(int16_t)));
}

}  // namespace fw
