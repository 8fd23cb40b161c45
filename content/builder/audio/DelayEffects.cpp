#include "audio/DelayEffects.h"

#include <algorithm>

#include "audio/Synth.h"

namespace content::audio {

namespace {

// Mutually prime lengths (in samples at 44.1 kHz) keep the combs' echoes from lining up
// into a flutter; the right side is offset for a wide, uncorrelated tail.
constexpr int kCombFrames[] = {1433, 1499, 1559, 1601, 1381, 1297};
constexpr int kAllPassFrames[] = {563, 443, 347};
constexpr int kStereoOffset = 27;
constexpr int kPreDelayFrames = kRate / 50;  // 20 ms before the room answers

}  // namespace

Reverb::Reverb(double size, double damping)
    : feedback_(float(0.7 + 0.28 * std::clamp(size, 0.0, 1.0))), damp_(float(std::clamp(damping, 0.0, 1.0) * 0.6)) {
    for (int side = 0; side < 2; ++side) {
        preDelay_[side].assign(kPreDelayFrames, 0.0f);
        for (int n : kCombFrames) combs_[side].push_back({std::vector<float>(n + side * kStereoOffset, 0.0f)});
        for (int n : kAllPassFrames) allPasses_[side].push_back({std::vector<float>(n + side * kStereoOffset, 0.0f)});
    }
}

float Reverb::comb(Comb& c, float x) {
    const float y = c.line[c.pos];
    // A one-pole low-pass inside the loop: each trip round the comb loses a little treble.
    c.store = y * (1 - damp_) + c.store * damp_;
    c.line[c.pos] = x + c.store * feedback_;
    if (++c.pos == int(c.line.size())) c.pos = 0;
    return y;
}

float Reverb::allPass(AllPass& a, float x) {
    const float delayed = a.line[a.pos];
    const float y = delayed - 0.5f * x;
    a.line[a.pos] = x + 0.5f * delayed;
    if (++a.pos == int(a.line.size())) a.pos = 0;
    return y;
}

void Reverb::process(float inL, float inR, float& outL, float& outR) {
    const float in[2] = {inL, inR};
    float out[2];
    for (int side = 0; side < 2; ++side) {
        const float x = preDelay_[side][prePos_];
        preDelay_[side][prePos_] = in[side];
        float sum = 0;
        for (auto& c : combs_[side]) sum += comb(c, x);
        sum *= 0.15f;
        for (auto& a : allPasses_[side]) sum = allPass(a, sum);
        out[side] = sum;
    }
    if (++prePos_ == kPreDelayFrames) prePos_ = 0;
    outL = out[0];
    outR = out[1];
}

Echo::Echo(int delayFrames, double feedback)
    : left_(std::max(1, delayFrames), 0.0f), right_(std::max(1, delayFrames), 0.0f), feedback_(float(feedback)) {}

void Echo::process(float inL, float inR, float& outL, float& outR) {
    const float l = left_[pos_], r = right_[pos_];
    toneL_ += 0.45f * (l - toneL_);
    toneR_ += 0.45f * (r - toneR_);
    // The input enters on the left; each repeat then crosses sides.
    left_[pos_] = 0.5f * (inL + inR) + toneR_ * feedback_;
    right_[pos_] = toneL_ * feedback_;
    if (++pos_ == int(left_.size())) pos_ = 0;
    outL = l;
    outR = r;
}

}  // namespace content::audio
