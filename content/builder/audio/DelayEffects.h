#pragma once

#include <vector>

// The room and the echo that the music loops put their instruments in. Both run sample by
// sample on a stereo pair, so that a loop can pass through them twice and keep the second
// pass, whose start already carries the tail of the end.
namespace content::audio {

// A stereo room: parallel damped comb filters into a chain of all-passes, with slightly
// different delays on each side for width.
class Reverb {
public:
    // size 0..1 (room decay), damping 0..1 (how fast the highs die in the tail)
    Reverb(double size, double damping);
    void process(float inL, float inR, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> line;
        int pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        int pos = 0;
    };
    float comb(Comb& c, float x);
    static float allPass(AllPass& a, float x);

    float feedback_, damp_;
    std::vector<float> preDelay_[2];
    int prePos_ = 0;
    std::vector<Comb> combs_[2];
    std::vector<AllPass> allPasses_[2];
};

// A ping-pong echo: each repeat crosses to the other side and loses some treble.
class Echo {
public:
    Echo(int delayFrames, double feedback);
    void process(float inL, float inR, float& outL, float& outR);

private:
    std::vector<float> left_, right_;
    int pos_ = 0;
    float feedback_;
    float toneL_ = 0, toneR_ = 0;
};

}  // namespace content::audio
