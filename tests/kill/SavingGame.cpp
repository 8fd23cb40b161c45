// The game that the kill test ends at random moments. It plays in the working folder it is
// started in: it loads save slot 0 when the slot has a stage file (and says what it loaded) or
// starts a new game, enters the map and a puzzle, then saves again and again through the
// game's save command, the clock, the points, the map's position and the puzzle's text
// changing between saves. Before each save it writes what every file of that save will hold
// to the record folder, whole (by rename), so that the test can tell an old file from a new
// one; after each save it checks its files against that record and stops with status 3 when
// one differs.
//
//     save_kill_game RECORD_FOLDER [--load-only]
//
// Standard output: "loaded points=<n> scene=<i> errors=<n>" or "new game", then "saving".
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "KillRecord.h"
#include "fw/core/Files.h"
#include "map/EveMap.h"
#include "map/MapSteps.h"
#include "puzzle/GamePazzle.h"
#include "shell/Main.h"
#include "shell/TextParse.h"

namespace {

namespace fs = std::filesystem;
using gametest::GameHarness;

// A save text is small; a record is read whole.
constexpr std::uintmax_t kMaxBytes = 16u << 20;

std::string readOrEmpty(const std::string& path) {
    return fw::isFile(path) ? fw::readTextFile(path, kMaxBytes) : std::string();
}

// The moment of save number n: one second after the one before.
std::tm momentOf(long n) {
    std::time_t t = 1767225600 + n;  // 2026-01-01 00:00:00 UTC
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The texts the next save writes, from the game's state as it stands, composed the way the
// files are laid out.
killtest::Files expectedFiles(Main& m, const std::tm& moment) {
    const auto map = m._bornEveMap->SaveGet();
    const std::string puzzle = m._bornPazzle->SaveGet();
    const std::string date = std::to_string(moment.tm_year + 1900) + "-" + two(moment.tm_mon + 1) + "-" +
                             two(moment.tm_mday);
    const std::string time = two(moment.tm_hour) + ":" + two(moment.tm_min) + ":" + two(moment.tm_sec);
    std::string stage = date + "," + time + "," + map.at(1) + "\n";
    for (const std::string& value :
         {std::to_string(m.StageIndex), m._last_evefileid, std::to_string(m._last_evecount), m._last_imgfile,
          m._event_fileid, std::to_string(m._event_count), std::to_string(m._PazzlePoint)})
        stage += value + ",";
    stage += "\n" + m.SaveOption();

    const auto head = textparse::split(puzzle.substr(0, puzzle.find('\n')), ',');
    auto field = [&](size_t i) { return i < head.size() ? head[i] : std::string("null"); };
    std::string archive = puzzle + "[pazzle]";
    for (int n = 1; n < 9; ++n) archive += readOrEmpty("spool/pazzle_" + std::to_string(n) + "_pazzle.dat") + "[pazzle]";

    killtest::Files files;
    files[killtest::kSpoolText] = puzzle;
    files[killtest::kSpoolId] = "[" + field(2) + "_" + std::to_string(textparse::parseInt(field(3))) + "_" + field(4) + "]";
    files[killtest::kMapFile] = map.at(0);
    files[killtest::kStageFile] = stage;
    files[killtest::kArchiveFile] = archive;
    return files;
}

// Passes until nothing holds a save back: the loading box gone and the indicator hidden.
bool untilSavesPass(GameHarness& h, Main& m) {
    for (int pass = 0; pass < 20000; ++pass) {
        const bool loading = m._setLoading && m._setLoading->visible();
        const bool indicator = m._AutoSaveMC && m._AutoSaveMC->visible();
        if (!loading && !indicator) return true;
        h.driver->frames(1);
    }
    return false;
}

int errorsTraced(const GameHarness& h) {
    int n = 0;
    for (const auto& t : h.traces)
        if (t.find("[error]") != std::string::npos || t.find("Load Error") != std::string::npos) ++n;
    return n;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "save_kill_game: %s\n", why.c_str());
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return fail("usage: save_kill_game RECORD_FOLDER [--load-only]");
    const fs::path records = argv[1];
    const bool loadOnly = argc > 2 && std::string(argv[2]) == "--load-only";
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        gametest::SaveFolder here{gametest::SaveFolder::Current{}};
        long generation = killtest::lastRecord(records);
        GameHarness h;
        fw::setLocalClock([&generation] { return momentOf(generation); });
        Main& m = *h.start();
        m.setOption("soundShow", 0);
        EveMap& map = *m._bornEveMap;
        gametest::finishMapPasses(h, map);

        if (fw::isFile(std::string(killtest::kStageFile))) {
            m.LoadStage_StartGame("0");
            gametest::finishMapPasses(h, map);
            if (!untilSavesPass(h, m)) return fail("the load never let saves pass");
            std::printf("loaded points=%d scene=%d errors=%d\n", m._PazzlePoint, m.StageIndex, errorsTraced(h));
        } else {
            m._autosave_sid = "0";
            m.GameStart();
            m.endEvent(true);
            gametest::finishMapPasses(h, map);
            std::printf("new game\n");
        }
        if (loadOnly) return 0;

        // A small puzzle in front, as the map starts one, so that every save writes puzzle slot 0.
        m.goPazzle("comic", 0, "c01", 4, 3);
        m.endEveMap();
        if (!untilSavesPass(h, m)) return fail("the puzzle was never cut");
        std::printf("saving\n");
        for (;;) {
            ++generation;
            m.setPazzlePoint(int(generation % 99999));
            map._map_pos_Xp = double(generation % 997);
            const killtest::Files expected = expectedFiles(m, momentOf(generation));
            killtest::writeRecord(records, generation, expected);
            m.ClickSave();
            for (const auto& [path, text] : expected)
                if (readOrEmpty(path) != text)
                    return fail("save " + std::to_string(generation) + " wrote " + path + " otherwise than expected");
            h.traces.clear();
            if (!untilSavesPass(h, m)) return fail("the indicator never hid");
        }
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
