// The mixer's cost: one second of output with every voice busy, pulled in device-sized blocks.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/media/DecodedSound.h"
#include "fw/media/Mixer.h"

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

}  // namespace

BENCHMARK(Mix32)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
