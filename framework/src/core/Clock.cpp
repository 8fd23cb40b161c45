/*
 * Time and randomness drawn from the shared runtime state: now and localTime use a clock set there
 * and otherwise fall back to the system's, and random and randomInt draw from one generator there,
 * so one seed repeats both.
 */
#include "fw/core/Clock.h"

#include <chrono>
#include <random>

#include "fw/core/Runtime.h"

namespace fw {

double now() {
    const auto& clock = Runtime::get().clock;
    if (clock) return clock();
    // The steady clock's origin is fixed by the program, not by the runtime state.
    static const auto start = std::chrono::steady_clock::now();
    // Milliseconds since the first call that took this fallback, not since the program began.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void setClock(std::function<double()> clock) { Runtime::get().clock = std::move(clock); }

std::tm localTime() {
    const auto& clock = Runtime::get().localClock;
    if (clock) return clock();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

void setLocalClock(std::function<std::tm()> clock) { Runtime::get().localClock = std::move(clock); }

void seedRandom(uint64_t seed) { Runtime::get().random.seed(seed); }

double random() { return std::uniform_real_distribution<double>(0.0, 1.0)(Runtime::get().random); }

int randomInt(int lo, int hi) {
    // Bounds come in either order and both ends are possible: randomInt(3, 1) gives 1, 2 or 3.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(Runtime::get().random);
}

}  // namespace fw
