// The headless driver on the built game, started from the game folder as the README says:
// --workdir makes and moves only the working directory, tap and state drive the game by name
// (a whole puzzle solved by name alone), and a tap that finds nothing ends the run with an
// error naming the path and the line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct DriverRun {
    int status = -1;
    std::vector<std::string> states;  // the lines state printed, in order
    std::string errors;
};

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) / ("driver_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // The working directory is left for the driver to make.
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the driver from the game folder on a script, with the working directory elsewhere.
    DriverRun drive(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const std::string command = "cd '" + std::string(GAME_FOLDER) + "' && '" + HEADLESS_PROGRAM + "' --workdir '" +
                                    (dir / "work").string() + "' '" + (dir / "script.txt").string() + "' 2>'" +
                                    (dir / "errors.txt").string() + "'";
        DriverRun run;
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) return run;
        char buffer[4096];
        std::string line;
        while (std::fgets(buffer, sizeof buffer, out)) {
            line += buffer;
            if (line.empty() || line.back() != '\n') continue;
            // The game's trace goes to the same output; state lines start with "scene=".
            if (line.rfind("scene=", 0) == 0) run.states.push_back(line.substr(0, line.size() - 1));
            line.clear();
        }
        int status = ::pclose(out);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::stringstream errors;
        errors << std::ifstream(dir / "errors.txt").rdbuf();
        run.errors = errors.str();
        return run;
    }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(DriverTest, PlaysTheGameFromTheGameFolderWithItsWorkingDirectoryElsewhere) {
    const std::string shot = (dir / "panel.png").string();
    DriverRun run = drive("wait 500\nstate\ntap btn_config\nwait 12000\nstate\nshot " + shot +
                    "\ntap Bclose\nwait 10100\nstate\ntap? btn_config\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected = {
        "scene=0 event=.0 points=0 title=shown",
        "scene=0 event=.0 points=0 title=shown",    // no opening behind the option panel
        "scene=0 event=.0 points=0 title=opening",  // a full ten seconds after it closed
    };
    EXPECT_EQ(run.states, expected);
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "work")) << "--workdir makes the folder it is given";
    // Nothing of the game's assets is looked for in the working directory.
    EXPECT_EQ(run.errors.find("cannot read"), std::string::npos) << run.errors;
}

TEST_F(DriverTest, TapThatFindsNothingEndsTheRunNamingPathAndLine) {
    DriverRun run = drive("wait 200\ntap? setTitle/nosuch\ntap nosuch/button\nstate\n");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("line 3"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("\"nosuch/button\""), std::string::npos) << run.errors;
    EXPECT_TRUE(run.states.empty()) << "the script stopped at the failing tap";
}

// Played by name from a new game: the first chip of the map is tapped by its event id (its
// twin in the mini map lies under the thumb), its dialog starts the 2 x 2 puzzle, and rounds of
// `tap?` on every piece of the pile and then on the board's slot of the same name solve it.
TEST_F(DriverTest, ANewGamesFirstPuzzleIsSolvedByNameAlone) {
    std::string script = "wait 2000\ntap btn_start\nwait 500\ntap showbox/button_0\nwait 500\ntap dialog/Byes\n"
                         "wait 3000\ntap Bmain\nwait 3000\nstate\ntap comic.0\nwait 300\ntap Bpazzle\nwait 3000\nstate\n";
    // Each round places every piece still in the pile; one would do for a 2 x 2 pile that
    // holds no piece over another, more make the script independent of the pile's order.
    for (int round = 0; round < 3; ++round) {
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column) {
                const std::string piece = "p" + std::to_string(column) + "_" + std::to_string(row);
                script += "tap? " + piece + "/bmp\ntap? _PS/" + piece + "\n";
            }
        script += "wait 100\n";
    }
    script += "state\n";
    DriverRun run = drive(script);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected = {
        "scene=2 event=comic.0 points=0 title=none",
        "scene=0 event=comic.0 points=0 title=none pieces=0/4",
        "scene=0 event=comic.0 points=5 title=none pieces=4/4",
    };
    EXPECT_EQ(run.states, expected);
}
