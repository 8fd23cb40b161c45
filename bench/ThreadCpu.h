#pragma once

// The calling thread's own CPU time: on a busy machine it leaves out the time other processes
// took the core, which the wall clock counts.
#include <time.h>

namespace bench {

inline double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

}  // namespace bench
