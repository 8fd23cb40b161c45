#pragma once

// The real shell in a working folder of its own, with the steps the tests of saving and
// loading share: reaching the map, letting the loading box and the indicator run out, and
// the files of a slot as bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameHarness.h"
#include "event/GameEvent.h"
#include "map/EveMap.h"
#include "shell/Main.h"

namespace gametest {

struct SaveFixture : ::testing::Test {
    GameHarness h;
    Main* m = nullptr;

    void SetUp() override { m = h.start().get(); }

    static std::string readAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void writeAll(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    bool indicatorShown() const { return m->_AutoSaveMC && m->_AutoSaveMC->visible(); }
    bool loadingShown() const { return m->_setLoading && m->_setLoading->visible(); }
    bool errorShown() const { return m->_setError->visible(); }
    std::string errorText() const { return m->_errorBox->text(); }

    // Runs passes while the loading box or the indicator is up; fails after a generous bound.
    void settle() {
        int passes = 0;
        while ((loadingShown() || indicatorShown()) && passes < 2000) {
            h.driver->frames(1);
            ++passes;
        }
        ASSERT_FALSE(loadingShown() || indicatorShown()) << "still busy after " << passes << " passes";
    }

    // A new game, its first event ended at once: the map in front, nothing left running.
    void startOnMap() {
        m->GameStart();
        m->endEvent(true);
        settle();
        ASSERT_EQ(m->StageIndex, m->StageIndex_Main);
    }

    // The names of the entries of a folder, sorted.
    static std::vector<std::string> entries(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& e : std::filesystem::directory_iterator(folder, error))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace gametest
