#pragma once

#include <ctime>

namespace gametest {

// The moment of the save in the stored example texts: 31 January 2024, 21:05:09.
inline std::tm saveMoment() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 31;
    t.tm_hour = 21;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

}  // namespace gametest
