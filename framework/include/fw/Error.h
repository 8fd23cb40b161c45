#pragma once

#include <stdexcept>
#include <string>

namespace fw {

// Every error the framework throws. Its message is what the player or the trace sees.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace fw
