// The trace sent to a file: made empty at each start, cut at its cap with a last line saying
// so, failures still told on standard error, and everything back as before once a sink is
// installed or the runtime is reset.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fw/Error.h"
#include "fw/Trace.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/core/Runtime.h"

using namespace fw;

namespace {

// Each test gets its own empty folder under the temp directory, named by process id and test name,
// so concurrent runs and reruns never share a trace file.
class TraceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("fw-trace-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // Resetting first ends the file trace a test started, before its folder is deleted and
        // before the next test begins.
        Runtime::reset();
        std::filesystem::remove_all(dir_);
    }
    std::string at(const std::string& name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& path) { return readTextFile(path, limits::kTextBytes); }

    std::filesystem::path dir_;
};

TEST_F(TraceFileTest, ReplacesTheFileOfTheLastStartAndKeepsEveryLineAsItIsTraced) {
    const std::string path = at("trace.log");
    // A file from a previous start exists; traceToFile must empty it.
    writeFileAtomically(path, std::string("a line of the last start\n"));
    traceToFile(path, 1 << 20);
    EXPECT_EQ(read(path), "");
    // Only the base name of the source path is written: "src/shell/Main.cpp" becomes "Main.cpp:12:
    // ".
    traceAt("src/shell/Main.cpp", 12, "first");
    // Each line is in the file as soon as it is traced: a program that ends now loses nothing.
    EXPECT_EQ(read(path), "Main.cpp:12: first\n");
    traceAt("Loop.cpp", 7, "second");
    EXPECT_EQ(read(path), "Main.cpp:12: first\nLoop.cpp:7: second\n");
}

TEST_F(TraceFileTest, StopsAtItsCapWithALineThatSaysSo) {
    const std::string path = at("trace.log");
    const std::uintmax_t cap = 4096;
    traceToFile(path, cap);
    const std::string message(100, 'x');
    for (int i = 0; i < 100; ++i) traceAt("F.cpp", i, message);
    const std::string text = read(path);
    EXPECT_LE(text.size(), cap);
    // This note is 53 bytes, leaving 4043 bytes for lines under the cap of 4096.
    const std::string note = "(the trace was cut here, at its limit of 4096 bytes)\n";
    ASSERT_GE(text.size(), note.size());
    EXPECT_EQ(text.substr(text.size() - note.size()), note);
    // Whole lines up to the note, in order, then nothing more.
    const std::string kept = text.substr(0, text.size() - note.size());
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        std::string line = "F.cpp:" + std::to_string(i) + ": " + message + "\n";
        if (expected.size() + line.size() + note.size() > cap) break;
        expected += line;
    }
    EXPECT_GT(expected.size(), cap / 2);
    EXPECT_EQ(kept, expected);
    traceAt("F.cpp", 1000, "after the cut");
    // Once cut, the file takes no more lines.
    EXPECT_EQ(read(path), text);
}

TEST_F(TraceFileTest, FailuresReachStandardErrorWhileTheTraceGoesToTheFile) {
    const std::string path = at("trace.log");
    traceToFile(path, 1 << 20);
    testing::internal::CaptureStderr();
    trace("an ordinary line");
    traceError("cannot write Save/0_save.dat: no space");
    // Only the failure reaches standard error; the ordinary line goes to the file alone, and the
    // failure is written to both.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot write Save/0_save.dat: no space\n");
    const std::string text = read(path);
    EXPECT_NE(text.find("an ordinary line"), std::string::npos);
    EXPECT_NE(text.find("cannot write Save/0_save.dat: no space"), std::string::npos);

    // Past the cap the file takes nothing, but a failure is still told.
    Runtime::reset();
    traceToFile(path, 64);
    for (int i = 0; i < 10; ++i) trace("filling the file");
    testing::internal::CaptureStderr();
    traceError("fatal error: late");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "fatal error: late\n");
    // The late failure is on standard error but not in the full file.
    EXPECT_EQ(read(path).find("late"), std::string::npos);
}

TEST_F(TraceFileTest, AnInstalledSinkOrAResetEndsTheFile) {
    const std::string path = at("trace.log");
    traceToFile(path, 1 << 20);
    std::vector<std::string> lines;
    // Installing a sink ends the file trace: the failure goes to the sink only, not to standard
    // error, and the file stays empty.
    setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    testing::internal::CaptureStderr();
    traceError("to the sink alone");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("to the sink alone"), std::string::npos);
    EXPECT_EQ(read(path), "");

    traceToFile(path, 1 << 20);
    // After the reset, failures print to standard output again, and the file emptied by the second
    // traceToFile receives nothing.
    Runtime::reset();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    traceError("back on standard output");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find("back on standard output"), std::string::npos);
    EXPECT_EQ(read(path), "");
}

TEST_F(TraceFileTest, AFolderInTheWayIsRefusedAndTheTraceStaysWhereItWas) {
    std::vector<std::string> lines;
    setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    const std::string path = at("trace.log");
    // A folder stands at the file's path, so traceToFile throws, the earlier sink still gets the
    // next line and the folder is left in place.
    std::filesystem::create_directories(path);
    EXPECT_THROW(traceToFile(path, 1 << 20), Error);
    trace("still here");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
