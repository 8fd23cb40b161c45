// The game that the kill test ends at random moments. It plays in the working folder it is
// started in, on the save slot it is given, the way a player would: it loads the slot when the
// slot has a stage file (and says what it loaded) or starts a new game in it, enters the map
// and a puzzle, then stores the puzzle into the puzzle box and saves through the game's save
// command, again and again, the clock, the points, the map's position and the puzzle's text
// changing between. Before each load, store and save it writes the whole state of the game's
// files that the operation will leave to the record folder (whole, by rename), so that the
// test can tell every file's moment; after each it checks the files against that record and
// stops with status 3 when one differs.
//
//     save_kill_game RECORD_FOLDER SLOT [SAVES]
//
// Standard output: "ready" once started and its map built (a save or load that the last kill
// cut short has been finished by then, as at every start: "ready, finished a cut commit" then);
// it then waits for a line on its
// standard input before it loads. Then "loading" and "loaded points=<n> scene=<i> errors=<n>"
// around the load, or "new game",
// "saving" once the puzzle is cut, and, with SAVES given, "done" after that many saves (none:
// right after the load), ending with status 0.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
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
using killtest::Files;

// The moment of operation n: one second after the one before.
std::tm momentOf(long n) {
    std::time_t t = 1767225600 + n;  // 2026-01-01 00:00:00 UTC
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The id of a stored puzzle's text, composed the way the id files are laid out.
std::string idOf(const std::string& puzzle) {
    const auto head = textparse::split(puzzle.substr(0, puzzle.find('\n')), ',');
    auto field = [&](size_t i) { return i < head.size() ? head[i] : std::string("null"); };
    return "[" + field(2) + "_" + std::to_string(textparse::parseInt(field(3))) + "_" + field(4) + "]";
}

std::string textOr(const Files& files, const std::string& path) {
    auto f = files.find(path);
    return f == files.end() ? std::string() : f->second;
}

// The state a load of the slot leaves: every puzzle slot for which the slot's archive has a
// part (not "null") holds that part and its id.
Files afterLoad(int slot) {
    Files files = killtest::readState();
    const std::string archive = textOr(files, killtest::archiveFile(slot));
    std::vector<std::string> parts;
    for (size_t at = 0;;) {
        const size_t end = archive.find("[pazzle]", at);
        parts.push_back(archive.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) break;
        at = end + 8;
    }
    for (int n = 0; n < 9 && size_t(n) < parts.size(); ++n) {
        if (parts[size_t(n)] == "null") continue;
        files[killtest::spoolText(n)] = parts[size_t(n)];
        files[killtest::spoolId(n)] = idOf(parts[size_t(n)]);
    }
    return files;
}

// The state storing the running puzzle into puzzle slot n leaves.
Files afterStore(Main& m, int n) {
    Files files = killtest::readState();
    const std::string puzzle = m._bornPazzle->SaveGet();
    files[killtest::spoolText(n)] = puzzle;
    files[killtest::spoolId(n)] = idOf(puzzle);
    return files;
}

// The state the next save into the slot leaves, from the game's state as it stands, composed
// the way the files are laid out: puzzle slot 0 with the running puzzle, the map, the stage and
// the archive of the nine puzzle slots.
Files afterSave(Main& m, int slot, const std::tm& moment) {
    Files files = afterStore(m, 0);
    const auto map = m._bornEveMap->SaveGet();
    const std::string date = std::to_string(moment.tm_year + 1900) + "-" + two(moment.tm_mon + 1) + "-" +
                             two(moment.tm_mday);
    const std::string time = two(moment.tm_hour) + ":" + two(moment.tm_min) + ":" + two(moment.tm_sec);
    std::string stage = date + "," + time + "," + map.at(1) + "\n";
    for (const std::string& value :
         {std::to_string(m.StageIndex), m._last_evefileid, std::to_string(m._last_evecount), m._last_imgfile,
          m._event_fileid, std::to_string(m._event_count), std::to_string(m._PazzlePoint)})
        stage += value + ",";
    stage += "\n" + m.SaveOption();
    std::string archive;
    for (int n = 0; n < 9; ++n) archive += textOr(files, killtest::spoolText(n)) + "[pazzle]";
    files[killtest::mapFile(slot)] = map.at(0);
    files[killtest::stageFile(slot)] = stage;
    files[killtest::archiveFile(slot)] = archive;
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

// Errors traced from line `from` on.
int errorsTraced(const GameHarness& h, size_t from) {
    int n = 0;
    for (size_t i = from; i < h.traces.size(); ++i)
        if (h.traces[i].find("[error]") != std::string::npos || h.traces[i].find("Load Error") != std::string::npos) ++n;
    return n;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "save_kill_game: %s\n", why.c_str());
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: save_kill_game RECORD_FOLDER SLOT [SAVES]");
    const fs::path records = argv[1];
    const int slot = std::stoi(argv[2]);
    const long saves = argc > 3 ? std::stol(argv[3]) : -1;
    const std::string sid = std::to_string(slot);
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

        // An operation: its record first, then the operation, then its files checked.
        auto operate = [&](const char* kind, Files expected, auto&& operation) -> std::string {
            expected["#kind"] = kind;
            killtest::writeRecord(records, generation, expected);
            expected.erase("#kind");
            operation();
            if (killtest::readState() != expected)
                return std::string(kind) + " " + std::to_string(generation) + " left the files otherwise than expected";
            return {};
        };

        // Whether the start finished a commit that the last kill cut between its record and its
        // last rename.
        std::printf(h.traced("finished the files of a save cut short") ? "ready, finished a cut commit\n" : "ready\n");
        std::string go;
        if (!std::getline(std::cin, go)) return fail("no word to go on");

        m._autosave_sid = sid;
        // Not cleared: freeing the start's many lines would hold the load back for a while.
        const size_t tracedBefore = h.traces.size();
        if (fw::isFile(killtest::stageFile(slot))) {
            std::printf("loading\n");
            ++generation;
            const std::string wrong = operate("load", afterLoad(slot), [&] { m.LoadStage_StartGame(sid); });
            if (!wrong.empty()) return fail(wrong);
            std::printf("loaded points=%d scene=%d errors=%d\n", m._PazzlePoint, m.StageIndex, errorsTraced(h, tracedBefore));
            gametest::finishMapPasses(h, map);
            if (!untilSavesPass(h, m)) return fail("the load never let saves pass");
        } else {
            m.GameStart();
            m.endEvent(true);
            gametest::finishMapPasses(h, map);
            std::printf("new game\n");
        }
        if (saves == 0) {
            std::printf("done\n");
            return 0;
        }

        // A small puzzle in front, as the map starts one, so that every save writes puzzle slot 0.
        m.goPazzle("comic", 0, "c01", 4, 3);
        m.endEveMap();
        if (!untilSavesPass(h, m)) return fail("the puzzle was never cut");
        std::printf("saving\n");
        for (long done = 0; saves < 0 || done < saves; ++done) {
            // Every other save follows the puzzle stored into one of the slots 1 to 8, in turn.
            if (done % 2 == 0) {
                ++generation;
                const int n = 1 + int(generation / 2 % 8);
                const std::string wrong = operate("store", afterStore(m, n), [&] {
                    m.sp_SavePazzle_Detail(std::to_string(n) + "_pazzle");
                });
                if (!wrong.empty()) return fail(wrong);
            }
            ++generation;
            m.setPazzlePoint(int(generation % 99999));
            map._map_pos_Xp = double(generation % 997);
            const std::string wrong = operate("save", afterSave(m, slot, momentOf(generation)), [&] { m.ClickSave(); });
            if (!wrong.empty()) return fail(wrong);
            h.traces.clear();
            if (!untilSavesPass(h, m)) return fail("the indicator never hid");
        }
        std::printf("done\n");
        return 0;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
