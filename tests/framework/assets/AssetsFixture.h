#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "fw/Error.h"
#include "fw/assets/Assets.h"

// The registry knows the test library "fwtest" and the test manifest "default" (written by
// the content builder into testdata/), and forgets everything after each test.
class AssetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Assets::reset();
        fw::Assets::registerLibraryPath("fwtest", std::string(FW_TEST_DATA) + "/lib/fwtest.json");
        fw::Assets::registerLibraryPath("default", std::string(FW_TEST_DATA) + "/manifest/default.json");
    }
    void TearDown() override {
        fw::Assets::reset();
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
    }

    // A fresh folder for files a test makes; removed afterwards.
    std::filesystem::path scratch() {
        if (scratch_.empty()) {
            // Unique per test and process: several build folders may run their tests at once.
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            for (char& c : name)
                if (c == '/') c = '_';
            scratch_ = std::filesystem::temp_directory_path() /
                       ("fw_assets_" + std::to_string(::getpid()) + "_" + name);
            std::filesystem::remove_all(scratch_);
            std::filesystem::create_directories(scratch_);
        }
        return scratch_;
    }

    std::filesystem::path writeFile(const std::string& relative, const std::string& bytes) {
        auto p = scratch() / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    std::filesystem::path scratch_;
};

// The message of the fw::Error that `fn` throws; fails the test when it throws nothing.
template <class F>
std::string errorOf(F&& fn) {
    try {
        fn();
    } catch (const fw::Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "no fw::Error was thrown";
    return {};
}
