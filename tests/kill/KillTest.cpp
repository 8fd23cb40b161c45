// The real game killed (SIGKILL) at random moments while it loads a save slot and then stores
// puzzles and saves again and again (save_kill_game), over two save slots that share the one
// puzzle box. After every kill, once the next game has started (every start finishes what a
// kill cut short) and before it does anything else, the game's files are of one moment: the
// state before the killed game began, or exactly the state one of its loads, stores or saves
// left, every file checked together with all the others; nothing else lies in the save
// folders, no leftover of a write under any name; and the next game loads its slot without an
// error, with the points of the slot's stage file.
//
// SAVE_KILLS in the environment sets the number of kills (100 unless set).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
using killtest::Files;

int kills() {
    const char* n = std::getenv("SAVE_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 100;
}

// When kills fall: half of them uniformly within a span from the game's word that it loads (the
// load rewrites the puzzle box, a file flushed to disk after another: about half the kills in
// this span fall before it is through), the others uniformly within a span from the
// word to go on, where, after some 130 ms of map and puzzle cutting (here; the sanitizer build
// takes longer, which the span follows), its stores and saves follow each other every 20 ms or
// so (the indicator plays between saves), so that kills fall within the writing of a store's
// or a save's files and between them too.
constexpr int kLoadSpanUs = 30000;
// The span from the word to go on: three times as long as the first games took to their first
// save, and never less than this.
constexpr int kLatestKillUs = 400000;

// The game started in the working folder, its standard output read line by line and its
// standard input written.
class SavingGame {
public:
    SavingGame(const fs::path& records, const fs::path& errors, int slot, long saves = -1) {
        int out[2], in[2];
        if (::pipe(out) != 0 || ::pipe(in) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::dup2(in[0], 0);
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) ::dup2(err, 2);
            for (int fd : {out[0], out[1], in[0], in[1]}) ::close(fd);
            const std::string folder = records.string(), s = std::to_string(slot), n = std::to_string(saves);
            if (saves >= 0)
                ::execl(SAVE_KILL_GAME, SAVE_KILL_GAME, folder.c_str(), s.c_str(), n.c_str(), nullptr);
            else
                ::execl(SAVE_KILL_GAME, SAVE_KILL_GAME, folder.c_str(), s.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(in[0]);
        out_ = out[0];
        in_ = in[1];
    }
    ~SavingGame() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(in_);
    }

    // The next line of output, or nothing when the game ended or the wait (ms) passed.
    std::optional<std::string> line(int waitMs = 60000) {
        for (;;) {
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string l = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return l;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, waitMs) <= 0) return std::nullopt;
            char chunk[512];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, size_t(n));
        }
    }

    void go() {
        if (::write(in_, "go\n", 3) != 3) throw std::runtime_error("the game does not listen");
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
    int out_ = -1, in_ = -1;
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

struct SaveKill : ::testing::Test {
    gametest::SaveFolder folder;  // the game's working folder, the same for every game started
    fs::path records = folder.root() / "records";
    fs::path errors = folder.root() / "game.err";

    // The states the files may be in at the next look: the one at the last look, and those that
    // the operations recorded since left, with their kinds.
    Files before;
    std::vector<std::pair<std::string, Files>> recorded;
    std::map<std::string, int> found;  // what the files were found to be, by kind

    void SetUp() override { fs::create_directories(records); }

    // Takes in the records the game wrote since the last look; all but the last are removed,
    // which is the one the next game numbers from.
    void readRecords() {
        const long last = killtest::lastRecord(records);
        std::map<long, Files> byNumber;
        for (const auto& entry : fs::directory_iterator(records)) {
            if (entry.path().extension() != ".rec") continue;
            const long n = std::stol(entry.path().stem().string());
            byNumber[n] = killtest::readRecord(entry.path());
            if (n != last) fs::remove(entry.path());
        }
        for (auto& [n, files] : byNumber) {
            if (files.count("#kind") == 0) continue;  // the last look's last record, kept for its number
            const std::string kind = files["#kind"];
            files.erase("#kind");
            recorded.emplace_back(kind, files);
        }
        fs::remove(killtest::recordPath(records, last));
        killtest::writeRecord(records, last, {});
    }

    // Looks at the files once a game has started: they must be one of the states expected, and
    // nothing else may lie in the folders. Then they are the state of the next look.
    void lookAtFiles(const std::string& after) {
        SCOPED_TRACE(after);
        const std::set<std::string> named = [] {
            auto all = killtest::namedFiles();
            return std::set<std::string>(all.begin(), all.end());
        }();
        for (const char* dir : {"Save", "spool"}) {
            if (!fs::exists(dir)) continue;
            for (const auto& entry : fs::directory_iterator(dir)) {
                const std::string path = std::string(dir) + "/" + entry.path().filename().string();
                EXPECT_TRUE(named.contains(path)) << "a leftover: " << path;
            }
        }
        const Files now = killtest::readState();
        std::string kind = now == before ? "before" : "";
        for (const auto& [k, files] : recorded)
            if (kind.empty() && now == files) kind = k;
        if (kind.empty()) {
            // The closest state, to say which files are of another moment.
            const Files* closest = &before;
            auto differing = [&](const Files& f) {
                std::set<std::string> d;
                for (const auto& path : killtest::namedFiles())
                    if ((f.count(path) ? f.at(path) : "-") != (now.count(path) ? now.at(path) : "-")) d.insert(path);
                return d;
            };
            for (const auto& [k, files] : recorded)
                if (differing(files).size() < differing(*closest).size()) closest = &files;
            std::string list;
            for (const auto& path : differing(*closest)) list += " " + path;
            ADD_FAILURE() << "the files are of no one moment; of another than the rest:" << list;
        }
        ++found[kind];
        before = now;
        recorded.clear();
    }
};

TEST_F(SaveKill, EveryKillDuringLoadsAndSavesLeavesTheFilesOfOneMoment) {
    const int count = kills();
    std::random_device seeds;
    const unsigned seed = seeds();
    std::mt19937 random(seed);
    RecordProperty("seed", std::to_string(seed));
    std::uniform_int_distribution<int> slotOf(0, 1);

    // Both slots get a save of their own, uninterrupted: each kill then falls in a load.
    auto toSaving = std::chrono::microseconds(0);
    for (int slot : {0, 1}) {
        SavingGame game(records, errors, slot, 2);
        ASSERT_EQ(game.line().value_or("(none)"), "ready") << readAll(errors);
        before = killtest::readState();
        const auto went = std::chrono::steady_clock::now();
        game.go();
        ASSERT_EQ(game.line().value_or("(none)"), "new game") << readAll(errors);
        ASSERT_EQ(game.line().value_or("(none)"), "saving") << readAll(errors);
        toSaving = std::max(toSaving, std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now() - went));
        EXPECT_EQ(game.wait(), 0) << readAll(errors);
    }
    std::uniform_int_distribution<int> nearLoad(0, kLoadSpanUs);
    std::uniform_int_distribution<int> anyTime(0, std::max<int>(kLatestKillUs, int(toSaving.count()) * 3));
    readRecords();
    recorded.clear();
    before = killtest::readState();

    int loadsChecked = 0, duringLoads = 0, duringSaves = 0, finishedCommits = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill <= count; ++kill) {
        const bool last = kill == count;
        const int slot = slotOf(random);
        SavingGame game(records, errors, slot, last ? 0 : -1);
        const std::string ready = game.line().value_or("(none)");
        ASSERT_TRUE(ready == "ready" || ready == "ready, finished a cut commit")
            << "after kill " << kill << ": " << ready << readAll(errors);
        finishedCommits += ready == "ready" ? 0 : 1;
        readRecords();
        lookAtFiles("after kill " + std::to_string(kill));
        if (HasFailure()) return;
        const std::string expected = "loaded points=" + std::to_string(pointsOf(before.at(killtest::stageFile(slot)))) +
                                     " scene=2 errors=0";
        game.go();
        if (last) {
            EXPECT_EQ(game.line().value_or("(none)"), "loading") << readAll(errors);
            EXPECT_EQ(game.line().value_or("(none)"), expected) << readAll(errors);
            EXPECT_EQ(game.wait(), 0) << readAll(errors);
            break;
        }
        const bool atTheLoad = kill % 2 == 1;
        if (atTheLoad) {
            ASSERT_EQ(game.line().value_or("(none)"), "loading") << readAll(errors);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(atTheLoad ? nearLoad(random) : anyTime(random)));
        ASSERT_TRUE(game.kill()) << "the game ended by itself: " << readAll(errors);
        // What it said before the kill: whether its load was through, and with what.
        bool loaded = false, saving = false;
        while (auto l = game.line(0)) {
            if (l->starts_with("loaded")) {
                EXPECT_EQ(*l, expected) << "after kill " << kill << ": " << readAll(errors);
                loaded = true;
                ++loadsChecked;
            }
            saving = saving || *l == "saving";
        }
        duringLoads += loaded ? 0 : 1;
        duringSaves += saving ? 1 : 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string states;
    for (const auto& [kind, n] : found) states += " " + kind + " " + std::to_string(n);
    std::printf("kills %d in %.0f s, seed %u: %d before the load was through, %d while storing and saving, %d loads "
                "checked, %d commits cut between their record and their last rename and finished at the next "
                "start; files found as left by:%s\n",
                count, seconds, seed, duringLoads, duringSaves, loadsChecked, finishedCommits, states.c_str());
    // Kills fell both ways, and loads were seen through to check what they loaded.
    EXPECT_GT(duringLoads, 0);
    EXPECT_GT(duringSaves, 0);
    EXPECT_GT(loadsChecked, 0);
}

}  // namespace
