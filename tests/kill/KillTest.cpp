// The real game killed (SIGKILL) at random moments while it saves again and again
// (save_kill_game). After every kill each file of save slot 0 and of puzzle slot 0 is either
// absent (no save has reached it yet) or whole: exactly the text of one of the saves, and a
// save file never older than after the kill before; no leftover of an unfinished write bears
// a name the game reads; and the next game loads the slot without an error, with the points
// of its stage file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "KillRecord.h"
#include "SaveFolder.h"
#include "shell/TextParse.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
// Kills fall uniformly within this many milliseconds after the game has begun to save. Its
// saves follow each other every few tens of milliseconds (the indicator plays between them),
// so kills fall within the writing of a save's files as well as between saves.
constexpr int kLatestKillMs = 120;

// The game started in the working folder, its standard output read line by line.
class SavingGame {
public:
    SavingGame(const fs::path& records, const fs::path& errors, bool loadOnly) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) ::dup2(err, 2);
            ::close(out[0]);
            ::close(out[1]);
            const std::string folder = records.string();
            if (loadOnly)
                ::execl(SAVE_KILL_GAME, SAVE_KILL_GAME, folder.c_str(), "--load-only", nullptr);
            else
                ::execl(SAVE_KILL_GAME, SAVE_KILL_GAME, folder.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~SavingGame() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }

    // The next line of output, or nothing when the game ended or a minute passed.
    std::optional<std::string> line() {
        for (;;) {
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string l = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return l;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0) return std::nullopt;
            char chunk[512];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, size_t(n));
        }
    }

    // Kills the game; true when the kill ended it (not an exit of its own).
    bool kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Waits for the game's own end; its exit status, or -1.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    std::string buffer_;
};

std::string readAll(const fs::path& path) {
    return fs::exists(path) ? fw::readTextFile(path.string(), 64u << 20) : std::string();
}

// The points field of a stage save file (line 1, field 6).
int pointsOf(const std::string& stage) {
    const auto lines = textparse::split(stage, '\n');
    const auto fields = textparse::split(lines.size() > 1 ? lines[1] : "", ',');
    return fields.size() > 6 ? textparse::parseInt(fields[6]) : -1;
}

bool isSaveFile(const std::string& path) { return path.rfind("Save/", 0) == 0; }

struct SaveKill : ::testing::Test {
    gametest::SaveFolder folder;  // the game's working folder, the same for every game started
    fs::path records = folder.root() / "records";
    fs::path errors = folder.root() / "game.err";

    std::map<long, killtest::Files> recorded;  // save number → what it writes
    std::map<std::string, long> saveOf;         // file → the save whose text it held last

    void SetUp() override { fs::create_directories(records); }

    // Takes in the records the game wrote since the last look; all but the last are removed,
    // which is the one the next game numbers from.
    void readRecords() {
        const long last = killtest::lastRecord(records);
        for (const auto& entry : fs::directory_iterator(records)) {
            if (entry.path().extension() != ".rec") continue;
            const long n = std::stol(entry.path().stem().string());
            recorded[n] = killtest::readRecord(entry.path());
            if (n != last) fs::remove(entry.path());
        }
    }

    // Checks every file of the slot against the records; gives the points the stage file holds,
    // or nothing when there is no stage file yet.
    std::optional<int> checkFiles(int kill) {
        std::optional<int> points;
        for (const char* path : {killtest::kStageFile, killtest::kMapFile, killtest::kArchiveFile, killtest::kSpoolText,
                                 killtest::kSpoolId}) {
            SCOPED_TRACE(std::string(path) + " after kill " + std::to_string(kill));
            if (!fs::exists(path)) {
                EXPECT_FALSE(isSaveFile(path) && saveOf.count(path)) << "a save file has gone";
                continue;
            }
            const std::string text = readAll(path);
            long found = -1;
            for (const auto& [n, files] : recorded)
                if (auto f = files.find(path); f != files.end() && f->second == text) found = n;
            EXPECT_GE(found, 0) << "not the whole text of any save (" << text.size() << " bytes)";
            if (found < 0) continue;
            if (isSaveFile(path)) {
                EXPECT_GE(found, saveOf[path]) << "older than after the kill before";
                saveOf[path] = found;
            }
            if (path == std::string(killtest::kStageFile)) points = pointsOf(text);
        }
        // A leftover of a write cut short must not be taken for a save: no file by the name of
        // one other than those a save writes whole.
        std::set<std::string> named;
        for (int s = 0; s < 3; ++s)
            for (const char* kind : {"_save", "_evemap", "_pazzle"})
                named.insert("Save/" + std::to_string(s) + kind + ".dat");
        for (int n = 0; n < 9; ++n)
            for (const char* kind : {"_pazzle", "_pazzle_id"})
                named.insert("spool/pazzle_" + std::to_string(n) + kind + ".dat");
        leftovers = 0;
        for (const char* dir : {"Save", "spool"}) {
            if (!fs::exists(dir)) continue;
            for (const auto& entry : fs::directory_iterator(dir)) {
                const std::string path = std::string(dir) + "/" + entry.path().filename().string();
                if (named.contains(path)) continue;
                ++leftovers;
                EXPECT_FALSE(path.ends_with(".dat")) << "a leftover named like a save: " << path;
            }
        }
        // Each save clears what earlier cut-short ones left, so at most the files of the one
        // cut short by this kill remain: they do not pile up.
        EXPECT_LE(leftovers, 5);
        return points;
    }

    int leftovers = 0;  // files of unfinished writes found at the last look
};

TEST_F(SaveKill, EveryKillLeavesWholeFilesThatTheNextGameLoads) {
    std::random_device seeds;
    const unsigned seed = seeds();
    std::mt19937 random(seed);
    RecordProperty("seed", std::to_string(seed));
    std::uniform_int_distribution<int> delay(0, kLatestKillMs * 1000);

    std::optional<int> points;  // of the stage file the last kill left, which the next game loads
    int loads = 0, mixed = 0;
    for (int kill = 0; kill <= kKills; ++kill) {
        const bool last = kill == kKills;
        SavingGame game(records, errors, last);
        auto first = game.line();
        ASSERT_TRUE(first) << "the game stopped before it saved: " << readAll(errors);
        if (points) {
            // The slot loads: no error box, no failed load, the stage file's points, onto the map.
            ASSERT_EQ(*first, "loaded points=" + std::to_string(*points) + " scene=2 errors=0")
                << "after kill " << kill << ": " << readAll(errors);
            ++loads;
        } else {
            ASSERT_EQ(*first, "new game") << readAll(errors);
        }
        if (last) {
            EXPECT_EQ(game.wait(), 0) << readAll(errors);
            break;
        }
        auto saving = game.line();
        ASSERT_EQ(saving.value_or("(none)"), "saving") << readAll(errors);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_TRUE(game.kill()) << "the game ended by itself: " << readAll(errors);

        readRecords();
        points = checkFiles(kill);
        if (HasFailure()) return;
        std::set<long> saves;
        for (const auto& [path, n] : saveOf) saves.insert(n);
        mixed += saves.size() > 1 ? 1 : 0;
    }
    // Nearly every kill comes after a first save: then the next game had a slot to load.
    EXPECT_GT(loads, kKills * 9 / 10);
    std::printf("kills %d, seed %u, saves %ld, loads %d, kills that left files of two saves %d, leftovers %d\n", kKills,
                seed, recorded.empty() ? 0L : recorded.rbegin()->first, loads, mixed, leftovers);
}

}  // namespace
