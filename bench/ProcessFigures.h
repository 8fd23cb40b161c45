#pragma once

// What the benchmark programs read of their own process: the wall clock, to compare with the
// launch time their caller gives, the process's and the thread's own CPU time, and the
// resident memory counters of /proc/self/status.
#include <time.h>

#include <chrono>
#include <fstream>
#include <string>

namespace bench {

// Time spent since a point of the steady clock, for the passes the benchmarks time.
using Clock = std::chrono::steady_clock;
inline double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

inline double clockMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double realtimeMs() { return clockMs(CLOCK_REALTIME); }

// CPU time of the whole process (every thread), which other processes on the machine do not
// stretch as they do the wall clock.
inline double processCpuMs() { return clockMs(CLOCK_PROCESS_CPUTIME_ID); }

// On a busy machine this leaves out the time other processes took the core, which the wall
// clock counts.
inline double threadCpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }

// A "Key:  N kB" line of /proc/self/status, in kB; -1 when absent.
inline long statusKb(const std::string& wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

}  // namespace bench
