#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "fw/core/AudioSource.h"
#include "fw/media/DecodedSound.h"
#include "fw/media/Sound.h"

namespace fw {

class VorbisReader;

// Mixes up to 32 playbacks into interleaved stereo 16-bit at 44.1 kHz.
//
// Threads: mix() may run on the audio device's thread; everything else belongs to the main
// thread. One mutex guards the voices, held briefly; mix() never allocates or frees, so ended
// voices wait for the main thread (play or deliverEvents) to collect them, and their
// "soundComplete" events are dispatched from deliverEvents only.
class Mixer : public AudioSource {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr int kRate = 44100;

    Mixer();
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The process's mixer, kept in the runtime record: the one Sound::play uses and the loop
    // hands to its backend.
    static Mixer& process();

    // Null for an empty sound or when every voice is taken.
    SoundChannelPtr play(const std::shared_ptr<DecodedSound>& sound, double startMs, int loops,
                         const SoundTransform& transform);
    void mix(int16_t* out, int frames) override;

    // Frees the voices of playbacks that ended and dispatches their "soundComplete".
    void deliverEvents();
    // Stops everything at once, without events.
    void stopAll();
    int playingCount() const;

    // Volume to 0..1 and pan to -1..1; a value that is not a number counts as 0.
    static SoundTransform clampTransform(const SoundTransform& t);

    // The channel's side; a channel whose playback is over no longer calls these.
    void stop(SoundChannel& channel);
    double position(const SoundChannel& channel) const;
    bool playing(const SoundChannel& channel) const;
    void setTransform(SoundChannel& channel, const SoundTransform& transform);

private:
    enum class State : uint8_t { Free, Playing, Ended };
    struct Voice {
        State state = State::Free;
        bool failed = false;  // the streamed data turned out damaged
        uint32_t generation = 0;
        const DecodedSound* sound = nullptr;
        std::unique_ptr<VorbisReader> stream;
        int64_t pos = 0;  // frame in the sound
        int64_t start = 0;  // where each repetition begins
        int loopsLeft = 0;
        float gainLeft = 1, gainRight = 1;
        // Main thread only: the owners, released when the voice is collected.
        std::shared_ptr<DecodedSound> owner;
        SoundChannelPtr channel;
    };
    // What leaves a voice: destroyed after the lock is released.
    struct Released {
        std::unique_ptr<VorbisReader> stream;
        std::shared_ptr<DecodedSound> sound;
        SoundChannelPtr channel;
        bool failed = false;
    };
    static constexpr int kChunkFrames = 1024;

    bool owns(const SoundChannel& channel) const;
    Released release(Voice& v);
    // Under the lock: a playing voice has come to its end.
    void end(Voice& v);
    void collectEnded();
    void render(Voice& v, int frames);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_;
    // How many voices are playing, and how many ended and wait to be collected: the loop asks
    // in every pass, and reading the voices themselves would take a cache line each. Changed
    // under the lock, read without it: the loop need not wait for a mix that decodes music.
    std::atomic<int> playing_{0};
    std::atomic<int> ended_{0};
    std::vector<float> accumulator_;  // kChunkFrames stereo frames
    std::vector<int16_t> streamChunk_;  // kChunkFrames stereo frames
    // Main thread only.
    std::vector<SoundChannelPtr> completed_;
    std::vector<Released> released_;
};

}  // namespace fw
