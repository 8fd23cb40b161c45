#pragma once

// What the start-up programs read of their own process: the wall clock, to compare with the
// launch time their caller gives, and the resident memory counters of /proc/self/status.
#include <time.h>

#include <fstream>
#include <string>

namespace bench {

inline double realtimeMs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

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
