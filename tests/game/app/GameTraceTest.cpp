// Where the game binary's trace goes: a file beside the saves with one line on the terminal
// saying so, the terminal alone when GAME_TRACE=terminal, and the terminal with the reason
// when the file cannot be made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameTrace.h"
#include "fw/Trace.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/core/Runtime.h"

namespace {

// Each test gets a reset runtime, a folder of its own under the system temp folder, and a
// temporary file that start() receives as the terminal stream, so what start() prints can be read
// back.
class GameTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Runtime::reset();
        // The folder name joins the process id and the test's name, so two processes or two tests
        // never share a trace file.
        dir_ = std::filesystem::temp_directory_path() /
               ("game-trace-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed before it is made, so a trace file left by an earlier run under
        // the same name cannot be read as this test's output.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        terminal_ = std::tmpfile();
        ASSERT_NE(terminal_, nullptr);
    }
    void TearDown() override {
        fw::Runtime::reset();
        std::fclose(terminal_);
        std::filesystem::remove_all(dir_);
    }
    // What start() told the terminal.
    std::string told() {
        // Flushed and rewound before reading, so the text returned is everything written to the
        // terminal since SetUp, not only since the previous call.
        std::fflush(terminal_);
        std::rewind(terminal_);
        std::string text;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, terminal_)) text += buffer;
        return text;
    }
    std::string tracePath() const { return (dir_ / game_trace::kFileName).string(); }

    std::filesystem::path dir_;
    std::FILE* terminal_ = nullptr;
};

TEST_F(GameTraceTest, ThePlayersTerminalIsToldWhereTheTraceIsAndGetsNothingElse) {
    game_trace::start(dir_.string(), nullptr, terminal_);
    EXPECT_EQ(told(), "The trace goes to " + tracePath() + " (GAME_TRACE=terminal shows it here).\n");
    // Standard output is captured to show that, while the file is in use, a trace line no longer
    // reaches it.
    testing::internal::CaptureStdout();
    fw::trace("|TitleStart");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(fw::readTextFile(tracePath(), fw::limits::kTextBytes).find("|TitleStart"), std::string::npos);

    // Any other value of the variable is no request for the terminal.
    fw::Runtime::reset();
    // Right after this start the file reads back empty, so the line traced before the reset is
    // gone: the file was begun afresh and the trace did not move to the terminal.
    game_trace::start(dir_.string(), "yes", terminal_);
    EXPECT_EQ(fw::readTextFile(tracePath(), fw::limits::kTextBytes), "");
}

TEST_F(GameTraceTest, GameTraceTerminalKeepsTheWholeTraceOnStandardOutput) {
    game_trace::start(dir_.string(), "terminal", terminal_);
    EXPECT_EQ(told(), "");
    EXPECT_FALSE(std::filesystem::exists(tracePath()));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    fw::trace("|TitleStart");
    // traceError also goes to standard output while stderr stays empty, so the error line is shown
    // once, not twice.
    fw::traceError("[error]shown once");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("|TitleStart"), std::string::npos);
    EXPECT_NE(out.find("[error]shown once"), std::string::npos);
    EXPECT_EQ(err, "");
}

TEST_F(GameTraceTest, AFileThatCannotBeMadeLeavesTheTraceOnTheTerminalWithTheReason) {
    // A folder standing at the trace file's path makes opening that file fail.
    std::filesystem::create_directories(tracePath());
    game_trace::start(dir_.string(), nullptr, terminal_);
    const std::string text = told();
    // rfind at position 0 tests for a prefix; the reason that follows comes from the system and is
    // not compared.
    EXPECT_EQ(text.rfind("The trace stays here: cannot write " + tracePath() + ": ", 0), 0u) << text;
    testing::internal::CaptureStdout();
    fw::trace("|TitleStart");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("|TitleStart"), std::string::npos);
}

}  // namespace
