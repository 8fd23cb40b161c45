#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace gametest {

// A working folder of its own for a game that may save: the game folder's entries are linked
// in (content is read as usual), while "Save/" and "spool/" start absent and belong to this
// folder alone, so no run writes into the folder a player plays from. The game runs inside it
// and the former working folder comes back at the end. Every GameHarness makes one unless one
// is already in use: a test that plays two harnesses over the same saves (a game ended and
// started again) makes its own first.
class SaveFolder {
public:
    // The folder the process was started in, made by another process's SaveFolder: the game
    // plays there and the folder stays when this one ends.
    struct Current {};
    explicit SaveFolder(Current) : previous_(std::filesystem::current_path()), root_(previous_), keep_(true) {
        ++active_;
    }

    SaveFolder() : previous_(std::filesystem::current_path()) {
        namespace fs = std::filesystem;
        static int made = 0;
        root_ = fs::temp_directory_path() / ("game_save_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const auto& entry : fs::directory_iterator(previous_)) {
            const auto stem = entry.path().filename();
            if (stem == "Save" || stem == "spool") continue;
            fs::create_symlink(entry.path(), root_ / stem);
        }
        fs::current_path(root_);
        ++active_;
    }
    ~SaveFolder() {
        --active_;
        std::error_code error;
        std::filesystem::current_path(previous_, error);
        if (!keep_) std::filesystem::remove_all(root_, error);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    static bool active() { return active_ > 0; }
    const std::filesystem::path& root() const { return root_; }

private:
    static inline int active_ = 0;
    std::filesystem::path previous_;
    std::filesystem::path root_;
    bool keep_ = false;
};

}  // namespace gametest
