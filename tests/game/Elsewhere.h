#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace gametest {

// A folder of the test's own outside the game folder, named after this process so that other
// runs of the tests on the same machine never meet it; the working directory comes back to
// where it was at the end of the scope, also when the test fails on the way.
class Elsewhere {
public:
    explicit Elsewhere(const std::string& name)
        : game_(std::filesystem::current_path()),
          path_(std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Elsewhere() {
        std::error_code ignored;
        std::filesystem::current_path(game_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    Elsewhere(const Elsewhere&) = delete;
    Elsewhere& operator=(const Elsewhere&) = delete;

    // The working directory when the folder was made: the game folder, or the game's own
    // working folder (SaveFolder).
    const std::filesystem::path& game() const { return game_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path game_, path_;
};

}  // namespace gametest
