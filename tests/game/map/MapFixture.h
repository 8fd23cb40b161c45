#pragma once

// The real shell with its content, and event maps built over texts a test gives: each test
// writes its own "filelist.dat", event files and "map.dat" into a folder of its own and makes
// them the plain texts of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "GameHarness.h"
#include "fw/assets/AssetLibrary.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "map/EveMap.h"
#include "map/MapLayout.h"
#include "shell/Main.h"

namespace maptest {

namespace fs = std::filesystem;

struct MapFixture : ::testing::Test {
    gametest::GameHarness h;
    Main* m = nullptr;
    fs::path folder;

    void SetUp() override {
        m = h.start().get();
        // The shell's own map reads the real event files while it loads; they are about to be
        // replaced, so it waits.
        if (m->_bornEveMap->loadingTimer) m->_bornEveMap->loadingTimer->stop();
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    // A map over these texts, its loading passes not begun; unless given, "map.dat" declares
    // the one map "all" (a list declaring no map is refused). The game's other assets (the
    // pictures, the font) stay as they are.
    std::shared_ptr<EveMap> mapOver(std::map<std::string, std::string> texts) {
        texts.try_emplace("map.dat", "all/2/2:All");
        // Inside the game folder, since a library reads only files below it.
        const std::string own = "test_evemap_" + std::to_string(::getpid()) + "_" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::current_path() / own;
        fw::makeFolders((folder / "assets" / "txt").string());
        auto manifest = nlohmann::json::parse(fw::readTextFile("manifest/default.json", fw::limits::kTextBytes));
        auto assets = nlohmann::json::array();
        for (const auto& asset : manifest["assets"])
            if (asset["type"] != "text") assets.push_back(asset);
        for (const auto& [name, text] : texts) {
            fw::writeFileAtomically((folder / "assets" / "txt" / name).string(), text);
            assets.push_back({{"id", "assets/txt/" + name}, {"type", "text"}, {"path", own + "/assets/txt/" + name}});
        }
        manifest["assets"] = assets;
        fw::Assets::registerLibrary("default", fw::AssetLibrary::parse(manifest.dump(), "default",
                                                                       fs::current_path().string(), "test texts"));
        return std::make_shared<EveMap>(m, fw::MovieClip::create());
    }

    // Two event files of 3 and 2 events in one map "m1" of a 6 × 4 grid, whose first events
    // are a.0 and b.0.
    std::shared_ptr<EveMap> smallMap() {
        return mapOver({{"filelist.dat", "a\nb"},
                        {"a.dat", ">c01/-m1\nx:>c02\ny:>c03\nz"},
                        {"b.dat", ">c04/-m1\nv:>c05\nw"},
                        {"map.dat", "m1/6/4:One"}});
    }

    // The levels of every event of the small map, a.0 to b.1.
    static std::vector<int> levels(EveMap& map) {
        return {map.getKey("a", 0), map.getKey("a", 1), map.getKey("a", 2), map.getKey("b", 0), map.getKey("b", 1)};
    }

    // The chip named eventId in the chip layer of section mapId of `maps` (the map or the mini
    // map); null when any of them is missing.
    static fw::SpritePtr chipIn(const fw::SpritePtr& maps, const std::string& mapId, const std::string& eventId) {
        auto find = [](const fw::SpritePtr& parent, const std::string& name) {
            return parent ? fw::as<fw::Sprite>(parent->getChildByName(name)) : nullptr;
        };
        return find(find(find(maps, mapId), map_layout::kChipLayer), eventId);
    }

    // Loop passes until the map's timer stops (at most `limit`); the number of passes run.
    int runPasses(EveMap& map, int limit = 10000) {
        int passes = 0;
        while (map.loadingTimer && map.loadingTimer->running() && passes < limit) {
            h.driver->frames(1);
            ++passes;
        }
        return passes;
    }
};

}  // namespace maptest
