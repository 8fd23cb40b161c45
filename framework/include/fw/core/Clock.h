#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace fw {

// Milliseconds since the loop's start. The backend installs its clock: the real one reads
// the steady clock, the headless one a virtual time that tests move.
double now();
void setClock(std::function<double()> clock);

// The local calendar date and time of the wall clock, for texts that carry the moment they
// were written. Tests install a fixed one; empty means the system's local time.
std::tm localTime();
void setLocalClock(std::function<std::tm()> clock);

// Uniform randomness, seeded for tests.
void seedRandom(uint64_t seed);
double random();                       // [0, 1)
int randomInt(int lowInclusive, int highInclusive);

}  // namespace fw
