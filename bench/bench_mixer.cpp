// The mixer's cost: one second of output with every voice busy, pulled in device-sized blocks;
// and what starting a piece of music costs the thread that starts it, in the pass that starts
// it (the headless backend pulls a pass's sound on that thread too), with its stream opened
// there or ahead on a worker (Sound::openAhead).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/media/DecodedSound.h"
#include "fw/media/Mixer.h"
#include "fw/media/Sound.h"

namespace {

std::shared_ptr<fw::DecodedSound> load(const std::string& file) {
    return fw::decodeSound(fw::readFile(std::string(FW_TEST_DATA) + "/sound/" + file, fw::limits::kSoundBytes), file);
}

// 32 voices: four streamed pieces of music (two of them resampled from 22.05 kHz mono) and 28
// effects decoded whole, all looping, each at its own volume and pan.
void Mix32(benchmark::State& state) {
    const auto tune = load("tune.ogg"), hum = load("hum.ogg"), tone = load("tone.ogg"), click = load("click.ogg");
    fw::Mixer mixer;
    std::vector<fw::SoundChannelPtr> channels;
    for (const auto& music : {tune, tune, hum, hum}) channels.push_back(mixer.play(music, 0, 1000000, {0.6, 0.0}));
    for (int i = 0; i < 28; ++i)
        channels.push_back(mixer.play(i % 2 ? tone : click, i * 2.0, 1000000, {0.3 + 0.02 * i, -1 + i / 13.5}));
    if (mixer.playingCount() != fw::Mixer::kMaxVoices) {
        state.SkipWithError("not every voice plays");
        return;
    }
    constexpr int kBlock = 1024;
    std::vector<int16_t> out(2 * kBlock);
    for (auto _ : state) {
        for (int done = 0; done < fw::Mixer::kRate; done += kBlock) {
            mixer.mix(out.data(), std::min(kBlock, fw::Mixer::kRate - done));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["voices"] = mixer.playingCount();
}

// Starting tune.ogg and pulling one pass of its sound (at 60 passes a second), then stopping it.
void MusicStart(benchmark::State& state) {
    const bool ahead = state.range(0) != 0;
    auto tune = fw::Sound::fromBytes(
        fw::readFile(std::string(FW_TEST_DATA) + "/sound/tune.ogg", fw::limits::kSoundBytes), "tune.ogg");
    fw::Mixer& mixer = fw::Mixer::process();
    constexpr int kPassFrames = fw::Mixer::kRate / 60;
    std::vector<int16_t> out(2 * kPassFrames);
    for (auto _ : state) {
        if (ahead) {
            state.PauseTiming();
            tune->openAhead();
            // The worker's time: a player reads for longer than this before the music changes.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            state.ResumeTiming();
        }
        auto channel = tune->play(0, 1000, nullptr);
        mixer.mix(out.data(), kPassFrames);
        benchmark::DoNotOptimize(out.data());
        channel->stop();
    }
}

}  // namespace

BENCHMARK(Mix32)->Unit(benchmark::kMillisecond);
BENCHMARK(MusicStart)->ArgName("opened_ahead")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
