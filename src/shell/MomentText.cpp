// The date and the time a save text writes of a moment.
#include "shell/MomentText.h"

namespace momenttext {

namespace {

std::string format(const std::tm& moment, const char* pattern) {
    char out[32];
    const size_t n = std::strftime(out, sizeof out, pattern, &moment);
    return std::string(out, n);
}

}  // namespace

std::string date(const std::tm& moment) { return format(moment, "%Y-%m-%d"); }

std::string time(const std::tm& moment) { return format(moment, "%H:%M:%S"); }

}  // namespace momenttext
