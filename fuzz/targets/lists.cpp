// The event map's lists as the map reads them when it is made: "filelist.dat", the event files
// it names and "map.dat", served by the asset registry from files written for each input. A map
// is made beside the game's own, as the shell makes it, its loading passes run to their end, a
// chip pass draws a few chips opened, and the definitions store is asked what the other scenes
// ask it.
//
// An input holds the texts one after another, each ended by a NUL byte: the file list, the map
// list, then an event file for each name of the list, in the order the names first appear. A
// text the input lacks is a file the manifest declares but the disk does not hold.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "GameOnce.h"
#include "fw/Error.h"
#include "fw/assets/Assets.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "map/EveMap.h"
#include "shell/TextParse.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTextFolder = "assets/txt/";
constexpr const char* kFolder = "fuzz_lists";
constexpr long kPassCap = 100000;

// The game's manifest without its texts: pictures, sounds and the font stay where they are.
const nlohmann::json& manifestWithoutTexts() {
    static const nlohmann::json manifest = [] {
        auto doc = nlohmann::json::parse(fw::readTextFile("manifest/default.json", fw::limits::kTextBytes));
        auto& assets = doc["assets"];
        for (auto it = assets.begin(); it != assets.end();) {
            if (it->at("id").get<std::string>().starts_with(kTextFolder))
                it = assets.erase(it);
            else
                ++it;
        }
        return doc;
    }();
    return manifest;
}

// The parts of the input between NUL bytes; the last one needs none after it.
std::vector<std::string> texts(const uint8_t* data, size_t size) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            out.emplace_back();
        else
            out.back() += char(data[i]);
    }
    return out;
}

// Declares the list and one file per distinct listed name, each under a path of its own (the
// names themselves never become paths), and writes those the input holds.
fw::AssetLibraryPtr writeLists(const std::vector<std::string>& parts) {
    const fs::path folder = fs::current_path() / kFolder;
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto manifest = manifestWithoutTexts();
    auto& assets = manifest["assets"];
    int written = 0;
    auto declare = [&](const std::string& id, const std::string* text) {
        for (auto& a : assets)
            if (a["id"] == id) return;
        // A name that is not UTF-8 cannot stand in a manifest: the game asks for it in vain.
        try {
            (void)nlohmann::json(id).dump();
        } catch (const nlohmann::json::exception&) {
            return;
        }
        const std::string path = std::string(kFolder) + "/" + std::to_string(written++) + ".dat";
        assets.push_back({{"id", id}, {"type", "text"}, {"path", path}});
        if (text) std::ofstream(fs::current_path() / path, std::ios::binary) << *text;
    };
    declare(std::string(kTextFolder) + "filelist.dat", &parts[0]);
    declare(std::string(kTextFolder) + "map.dat", parts.size() > 1 ? &parts[1] : nullptr);
    size_t next = 2;
    for (auto& line : textparse::split(parts[0], '\n')) {
        const std::string name = textparse::trim(line);
        const size_t before = assets.size();
        declare(kTextFolder + name + ".dat", next < parts.size() ? &parts[next] : nullptr);
        if (assets.size() > before) ++next;
    }
    return fw::AssetLibrary::parse(manifest.dump(), "default", fs::current_path().string(), "the fuzzed manifest");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& g = fuzz::game();
    // The game's own map reads the game's own lists while it loads: it finishes first.
    auto& own = *g.m->_bornEveMap;
    g.runWhile([&] { return own.loadingTimer && own.loadingTimer->running(); }, 5000);
    const auto gameTexts = fw::Assets::getLibrary("default");
    fw::AssetLibraryPtr lists;
    try {
        lists = writeLists(texts(data, size));
    } catch (const fw::Error&) {
        return 0;  // a name the manifest reader refuses as an id
    }
    fw::Assets::registerLibrary("default", lists);

    std::shared_ptr<EveMap> map;
    try {
        map = std::make_shared<EveMap>(g.m, fw::MovieClip::create());
    } catch (const fw::Error&) {
        // A list that names a file that is not there, or a "map.dat" that declares no map:
        // the map refuses it, naming the list.
    }
    if (map) {
        // The loading takes a pass per map line twice and a pass per event and per listed file;
        // a file listed many times is read that many times, so a short input may ask for hours
        // of passes: such a load is cut at the cap, any other must end within its count.
        long events = 0;
        for (auto& file : map->_fileList) events += 1 + map->getEventMax(file);
        const long passes = 2 * long(map->mapArray.size()) + events + 16;
        try {
            // Loading that never ends:
            if (g.tick(map->loadingTimer, std::min(passes, kPassCap)) && passes <= kPassCap) std::abort();
        } catch (const fw::Error&) {
            // A "map.dat" that declares none of the maps the events stand in is refused when
            // the events have been read, naming the list.
            map->loadingTimer->stop();
            fw::Assets::registerLibrary("default", gameTexts);
            return 0;
        }

        // The first chip opened to the level that shows both its pictures, so that pictures are
        // looked up by the names its event header gives (decoding them is another target's).
        if (!map->_fileList.empty())
            map->setPar(map->getEventID(map->_fileList.front(), 0) + EveMap::map_key_fx, 2);
        if (!map->loadingTimer->running()) {
            map->keyShow_Start();
            if (g.tick(map->loadingTimer, std::min(events + 16, kPassCap)) && events + 16 <= kPassCap) std::abort();
        }
        map->AnimationReStart();

        for (auto& id : map->mapIDArray) {
            map->getFirstEvent(id);
            map->getMapPc(id);
        }
        for (auto& file : map->_fileList) {
            const int count = map->getEventMax(file);
            for (int j = 0; j < count && j < 8; ++j) map->getMapID4eid(map->getEventID(file, j));
            map->getEvent(file, count - 1);
        }
        if (!std::isfinite(map->_stageScale) || !std::isfinite(map->_stagemini) || !std::isfinite(map->_BarMax))
            std::abort();
        map->loadingTimer->stop();
    }
    fw::Assets::registerLibrary("default", gameTexts);
    return 0;
}
