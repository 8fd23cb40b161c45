#pragma once

// The date and the time of a moment as every save text writes them. Plain text: no display
// object, tested as plain functions.

#include <ctime>
#include <string>

namespace momenttext {

// "%Y-%m-%d" of a local date and time.
std::string date(const std::tm& moment);
// "%H:%M:%S" of a local date and time.
std::string time(const std::tm& moment);

}  // namespace momenttext
