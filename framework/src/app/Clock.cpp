/*
 * now() returns milliseconds from an installed clock function, or from a steady clock when none is
 * set. All random numbers come from one process-wide 64-bit Mersenne Twister, seeded from
 * random_device unless seedRandom fixes the sequence.
 */
#include "fw/app/Clock.h"

#include <chrono>
#include <random>

namespace fw {

namespace {
std::function<double()>& clockFn() {
    static std::function<double()> fn;
    return fn;
}
std::mt19937_64& rng() {
    static std::mt19937_64 engine(std::random_device{}());
    return engine;
}
}  // namespace

double now() {
    if (clockFn()) return clockFn()();
    // Set by the first default reading, which therefore returns about 0.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void setClock(std::function<double()> clock) { clockFn() = std::move(clock); }

void seedRandom(uint64_t seed) { rng().seed(seed); }

double random() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng()); }

int randomInt(int lo, int hi) {
    // Bounds are inclusive and taken in either order: randomInt(5, 2) yields 2 to 5.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(rng());
}

}  // namespace fw
