#include "fw/media/Mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fw/Trace.h"
#include "fw/core/Runtime.h"
#include "fw/media/VorbisReader.h"
#include "media/StreamAhead.h"

namespace fw {

namespace {

double clampOr(double v, double lo, double hi, double otherwise) {
    return std::isnan(v) ? otherwise : std::clamp(v, lo, hi);
}

// Balance pan: the centre leaves both sides at full volume, each side fades out towards the other.
void gains(const SoundTransform& t, float& left, float& right) {
    left = static_cast<float>(t.volume * (t.pan > 0 ? 1 - t.pan : 1));
    right = static_cast<float>(t.volume * (t.pan < 0 ? 1 + t.pan : 1));
}

double toMs(int64_t frames) { return static_cast<double>(frames) * 1000.0 / Mixer::kRate; }

void accumulate(float* __restrict acc, const int16_t* __restrict src, int frames, float left, float right) {
    for (int i = 0; i < frames; ++i) {
        acc[2 * i] += static_cast<float>(src[2 * i]) * left;
        acc[2 * i + 1] += static_cast<float>(src[2 * i + 1]) * right;
    }
}

// Rounds half away from zero and saturates to 16 bits.
void toSamples(const float* __restrict acc, int16_t* __restrict out, int samples) {
    for (int i = 0; i < samples; ++i) {
        float v = acc[i];
        v = v > 32767.0f ? 32767.0f : v;
        v = v < -32768.0f ? -32768.0f : v;
        out[i] = static_cast<int16_t>(v + (v >= 0 ? 0.5f : -0.5f));
    }
}

}  // namespace

SoundTransform Mixer::clampTransform(const SoundTransform& t) {
    return {clampOr(t.volume, 0, 1, 0), clampOr(t.pan, -1, 1, 0)};
}

Mixer::Mixer() : accumulator_(2 * kChunkFrames), streamChunk_(2 * kChunkFrames) {
    completed_.reserve(kMaxVoices);
    released_.reserve(kMaxVoices);
}

Mixer::~Mixer() {
    // Channels may outlive the mixer: they then answer as stopped.
    for (Voice& v : voices_)
        if (v.channel) v.channel->mixer_ = nullptr;
}

namespace {
struct MixerPart : RuntimePart {
    Mixer mixer;
    void reset() override { mixer.stopAll(); }
};
}  // namespace

Mixer& Mixer::process() { return runtimePart<MixerPart>().mixer; }

SoundChannelPtr Mixer::play(const std::shared_ptr<DecodedSound>& sound, double startMs, int loops,
                            const SoundTransform& transform) {
    if (!sound || sound->frames <= 0) return nullptr;
    collectEnded();
    int slot = -1;
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < kMaxVoices && slot < 0; ++i)
            if (voices_[i].state == State::Free) slot = i;
    }
    // Only this thread takes voices, so the slot stays free while the stream opens unlocked.
    if (slot < 0) return nullptr;

    const double startFrames = std::isnan(startMs) ? 0 : std::round(startMs * kRate / 1000.0);
    const int64_t start = static_cast<int64_t>(std::clamp(startFrames, 0.0, static_cast<double>(sound->frames)));
    std::unique_ptr<VorbisReader> stream;
    if (sound->streamed()) {
        // One opened ahead on a worker is only taken (Sound::openAhead).
        if (start == 0) stream = StreamAhead::take(*sound);
        if (!stream) {
            // Measured when the sound was read: walking the whole file again would cost the pass
            // that starts a piece of music a millisecond or more.
            stream = sound->sourceFrames > 0
                         ? std::make_unique<VorbisReader>(sound->ogg, sound->name, sound->sourceFrames)
                         : std::make_unique<VorbisReader>(sound->ogg, sound->name);
            stream->setBursts(true);
            // A new stream stands at its start: its first burst is decoded where it is played, as
            // every later one is. Any other start is decoded up to here, off the audio thread.
            if (start > 0) stream->seek(start);
        }
    }
    SoundChannelPtr channel(new SoundChannel());
    channel->transform_ = clampTransform(transform);
    channel->mixer_ = this;
    channel->voice_ = slot;

    std::lock_guard lock(mutex_);
    Voice& v = voices_[slot];
    v.generation++;
    channel->generation_ = v.generation;
    v.failed = false;
    v.sound = sound.get();
    v.owner = sound;
    v.stream = std::move(stream);
    v.pos = start;
    v.start = start;
    // Starting at the very end plays nothing, once, rather than looping on nothing.
    v.loopsLeft = start >= sound->frames ? 1 : std::max(loops, 1);
    gains(channel->transform_, v.gainLeft, v.gainRight);
    v.channel = channel;
    v.state = State::Playing;
    ++playing_;
    return channel;
}

void Mixer::render(Voice& v, int frames) {
    const DecodedSound& sound = *v.sound;
    int done = 0;
    while (done < frames) {
        const int n = static_cast<int>(std::min<int64_t>(frames - done, sound.frames - v.pos));
        if (n > 0) {
            const int16_t* src;
            if (v.stream) {
                const int got = v.stream->read(streamChunk_.data(), n);
                std::fill(streamChunk_.begin() + 2 * got, streamChunk_.begin() + 2 * n, int16_t{0});
                src = streamChunk_.data();
            } else {
                src = sound.pcm.data() + 2 * v.pos;
            }
            accumulate(accumulator_.data() + 2 * done, src, n, v.gainLeft, v.gainRight);
            v.pos += n;
            done += n;
        }
        if (v.stream && v.stream->failed()) {
            v.failed = true;
            end(v);
            return;
        }
        if (v.pos >= sound.frames) {
            if (--v.loopsLeft <= 0) {
                end(v);
                return;
            }
            v.pos = v.start;
            if (v.stream) v.stream->seek(v.start);
        }
    }
}

void Mixer::mix(int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        const int n = std::min(frames, kChunkFrames);
        std::fill_n(accumulator_.data(), 2 * n, 0.0f);
        for (Voice& v : voices_)
            if (v.state == State::Playing) render(v, n);
        toSamples(accumulator_.data(), out, 2 * n);
        out += 2 * n;
        frames -= n;
    }
}

void Mixer::end(Voice& v) {
    v.state = State::Ended;
    --playing_;
    ++ended_;
}

// Under the lock: empties a voice; the caller destroys what comes out after unlocking.
Mixer::Released Mixer::release(Voice& v) {
    if (v.state == State::Playing) --playing_;
    if (v.state == State::Ended) --ended_;
    Released r{std::move(v.stream), std::move(v.owner), std::move(v.channel), v.failed};
    if (r.channel) {
        r.channel->endPosition_ = toMs(v.pos);
        r.channel->mixer_ = nullptr;
    }
    v.sound = nullptr;
    v.state = State::Free;
    v.failed = false;
    v.generation++;
    return r;
}

void Mixer::collectEnded() {
    // Most passes find none; one that ends meanwhile is found in the next.
    if (ended_.load() == 0) return;
    {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < voices_.size() && ended_ > 0; ++i)
            if (voices_[i].state == State::Ended) released_.push_back(release(voices_[i]));
    }
    for (Released& r : released_) {
        if (r.failed) trace("The sound \"" + r.sound->name + "\" has damaged data; its playback ended early");
        if (r.channel) completed_.push_back(std::move(r.channel));
    }
    released_.clear();
}

void Mixer::deliverEvents() {
    collectEnded();
    if (completed_.empty()) return;
    std::vector<SoundChannelPtr> now;
    now.swap(completed_);
    completed_.reserve(kMaxVoices);
    for (size_t i = 0; i < now.size(); ++i) {
        try {
            Event e(Event::SOUND_COMPLETE);
            now[i]->dispatchEvent(e);
        } catch (...) {
            // The error goes on to the loop; the channels after this one still get their event.
            completed_.insert(completed_.begin(), now.begin() + static_cast<std::ptrdiff_t>(i) + 1, now.end());
            throw;
        }
    }
}

void Mixer::stopAll() {
    std::vector<Released> out;
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_)
            if (v.state != State::Free) out.push_back(release(v));
    }
    completed_.clear();
}

int Mixer::playingCount() const { return playing_.load(); }

bool Mixer::owns(const SoundChannel& channel) const {
    if (channel.mixer_ != this || channel.voice_ < 0 || channel.voice_ >= kMaxVoices) return false;
    const Voice& v = voices_[channel.voice_];
    return v.generation == channel.generation_ && v.state != State::Free;
}

void Mixer::stop(SoundChannel& channel) {
    Released r;
    std::lock_guard lock(mutex_);
    // A playback that already ended keeps its place until its "soundComplete" is delivered.
    if (owns(channel) && voices_[channel.voice_].state == State::Playing) r = release(voices_[channel.voice_]);
    // `r` is destroyed after the lock: it may hold the last reference to the channel.
}

double Mixer::position(const SoundChannel& channel) const {
    std::lock_guard lock(mutex_);
    return owns(channel) ? toMs(voices_[channel.voice_].pos) : channel.endPosition_;
}

bool Mixer::playing(const SoundChannel& channel) const {
    std::lock_guard lock(mutex_);
    return owns(channel) && voices_[channel.voice_].state == State::Playing;
}

void Mixer::setTransform(SoundChannel& channel, const SoundTransform& transform) {
    channel.transform_ = clampTransform(transform);
    std::lock_guard lock(mutex_);
    if (!owns(channel)) return;
    Voice& v = voices_[channel.voice_];
    gains(channel.transform_, v.gainLeft, v.gainRight);
}

}  // namespace fw
