#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/events/EventDispatcher.h"

namespace fw {

// Volume 0..1 (clamped) and pan -1 (left) .. 1 (right).
struct SoundTransform {
    double volume = 1;
    double pan = 0;
    SoundTransform() = default;
    SoundTransform(double volume, double pan = 0) : volume(volume), pan(pan) {}
};

class Mixer;
class SoundChannel;
struct DecodedSound;

// A sound from Ogg Vorbis bytes, or empty. Long sounds are streamed while they play, short
// ones decoded whole. Output is stereo at 44.1 kHz whatever the file's own format.
class Sound : public EventDispatcher {
public:
    // An empty sound: plays nothing and gives no channel.
    static std::shared_ptr<Sound> create() { return makeShared<Sound>(); }
    ~Sound() override;
    // Throws fw::Error naming `what` when the bytes are not Ogg Vorbis.
    static std::shared_ptr<Sound> fromBytes(std::vector<uint8_t> bytes, const std::string& what = "sound");

    bool empty() const;
    double length() const;  // milliseconds

    // Starts a playback; null when the sound is empty or 32 sounds already play.
    // loops: how many times the sound plays in all (0 and 1 both mean once); every repetition
    // starts again at startTimeMs and follows the previous one without a gap.
    std::shared_ptr<SoundChannel> play(double startTimeMs = 0, int loops = 0,
                                       const SoundTransform* transform = nullptr);

    // For music (a streamed sound): its stream is opened, and its first moments decoded, on a
    // worker now, so that the next play() from the start only takes it; the pass that starts
    // the music then spends nothing on it. Nothing for a sound decoded whole, or when it is
    // opened ahead already. dropAhead() lets an unused one go; openedAhead() tells whether one
    // waits.
    void openAhead();
    void dropAhead();
    bool openedAhead() const;

protected:
    Sound();

private:
    friend class Mixer;
    std::shared_ptr<DecodedSound> data_;
};

// One playback of a sound. It dispatches "soundComplete" (on the main loop) when the playback
// ends by itself, not when it is stopped. The mixer keeps the channel alive while it plays.
class SoundChannel : public EventDispatcher {
public:
    ~SoundChannel() override;
    // Stops the playback; a second stop is harmless.
    void stop();
    double position() const;  // milliseconds into the sound; where it stopped or ended, after that
    SoundTransform soundTransform() const;  // as applied: clamped to the valid ranges
    // Takes effect at once.
    void setSoundTransform(const SoundTransform& t);
    bool playing() const;

private:
    friend class Mixer;
    SoundChannel() = default;
    // Set while the playback holds a voice of the mixer; cleared when it is stopped or its end is
    // collected, after which the channel answers from the fields below.
    Mixer* mixer_ = nullptr;
    int voice_ = -1;
    uint32_t generation_ = 0;  // which use of the voice this playback is
    double endPosition_ = 0;
    SoundTransform transform_;
};

using SoundPtr = std::shared_ptr<Sound>;
using SoundChannelPtr = std::shared_ptr<SoundChannel>;

}  // namespace fw
