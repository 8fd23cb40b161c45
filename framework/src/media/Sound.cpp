/*
 * Lets game code load and play sounds: fromBytes decodes the bytes into shared data, and play
 * hands that data to the process's mixer, which returns a channel for the playback. While the
 * mixer still points at a channel, the channel asks the mixer. Once its voice is released, the
 * channel answers from its stored end position and transform.
 */
#include "fw/media/Sound.h"

#include "fw/media/DecodedSound.h"
#include "fw/media/Mixer.h"
#include "media/StreamAhead.h"

namespace fw {

Sound::Sound() = default;
Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::fromBytes(std::vector<uint8_t> bytes, const std::string& what) {
    auto sound = Sound::create();
    sound->data_ = decodeSound(std::move(bytes), what);
    return sound;
}

// A sound never decoded, or decoded to no frames, is empty, and the mixer plays neither.
bool Sound::empty() const { return !data_ || data_->frames <= 0; }

double Sound::length() const {
    return data_ ? static_cast<double>(data_->frames) * 1000.0 / Mixer::kRate : 0.0;
}

void Sound::openAhead() { StreamAhead::open(data_); }

void Sound::dropAhead() {
    if (data_) StreamAhead::drop(*data_);
}

bool Sound::openedAhead() const { return data_ && StreamAhead::asked(*data_); }

std::shared_ptr<SoundChannel> Sound::play(double startTimeMs, int loops, const SoundTransform* transform) {
    return Mixer::process().play(data_, startTimeMs, loops, transform ? *transform : SoundTransform());
}

SoundChannel::~SoundChannel() = default;

void SoundChannel::stop() {
    // The mixer drops its reference to this channel; keep it alive until stop returns.
    const auto self = weak_from_this().lock();
    if (mixer_) mixer_->stop(*this);
}

double SoundChannel::position() const { return mixer_ ? mixer_->position(*this) : endPosition_; }

SoundTransform SoundChannel::soundTransform() const { return transform_; }

void SoundChannel::setSoundTransform(const SoundTransform& t) {
    // Without a mixer the transform is still clamped, so soundTransform reports the range the
    // mixer would keep.
    if (mixer_) mixer_->setTransform(*this, t);
    else transform_ = Mixer::clampTransform(t);
}

bool SoundChannel::playing() const { return mixer_ && mixer_->playing(*this); }

}  // namespace fw
