// The headless driver on the built game, started from the game folder as the README says:
// --workdir moves only the working directory, tap and state drive the game by name, and a
// tap that finds nothing ends the run with an error naming the path and the line.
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
        std::filesystem::create_directories(dir / "work");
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
