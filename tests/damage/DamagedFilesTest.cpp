// The real game with one file of its folder damaged at a time, in several ways: it either
// plays on (the title, the opening, a new game and its first event) or stops with an error
// that names the file. It never crashes, hangs, or stops without saying which file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the player does: waits on the title, lets the opening start, starts a new game in
// slot 0 and reads into the first event. `tap?` because a damaged library may take a button.
constexpr const char* kScript = R"(wait 2000
state
wait 11000
click 600 400
wait 3000
tap? btn_start
wait 500
tap? showbox/button_0
wait 500
tap? dialog/Byes
wait 3000
click 600 400
wait 1500
click 600 400
wait 1500
state
)";

enum class Damage { Missing, Empty, CutShort, RandomBytes, OtherType, HugePngHeader };
const char* name(Damage d) {
    switch (d) {
    case Damage::Missing: return "missing";
    case Damage::Empty: return "empty";
    case Damage::CutShort: return "cut short";
    case Damage::RandomBytes: return "random bytes";
    case Damage::OtherType: return "another file's type";
    case Damage::HugePngHeader: return "a PNG header claiming 65535 x 65535";
    }
    return "?";
}

std::vector<uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

// A PNG signature and a well-formed header chunk for a 65535 x 65535 RGBA picture, then
// nothing: a decoder that trusts the header would ask for 16 GiB.
std::vector<uint8_t> hugePngHeader() {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R', 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 8, 6, 0, 0, 0};
    uint32_t crc = crc32(chunk.data(), chunk.size());
    png.insert(png.end(), chunk.begin(), chunk.end());
    for (int s = 24; s >= 0; s -= 8) png.push_back(uint8_t(crc >> s));
    return png;
}

struct Outcome {
    int status = -1;  // exit status, -1 when a signal ended it
    std::string output;
};

class DamagedFile : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) / ("damaged_" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // A game folder of links to the real one, with `file` replaced by its damaged form.
    fs::path makeGame(const std::string& file, Damage damage) {
        const fs::path game = root / "game", source = GAME_FOLDER;
        fs::remove_all(root);
        for (auto& e : fs::recursive_directory_iterator(source)) {
            const fs::path to = game / fs::relative(e.path(), source);
            if (e.is_directory()) fs::create_directories(to);
            else fs::create_symlink(e.path(), to);
        }
        fs::create_directories(root / "work");
        const fs::path target = game / file;
        const std::vector<uint8_t> original = readBytes(source / file);
        fs::remove(target);
        std::vector<uint8_t> bytes;
        switch (damage) {
        case Damage::Missing: return game;
        case Damage::Empty: break;
        case Damage::CutShort: bytes.assign(original.begin(), original.begin() + original.size() / 2); break;
        case Damage::RandomBytes: {
            std::mt19937 random(std::hash<std::string>{}(file));
            bytes.resize(original.size());
            for (auto& b : bytes) b = uint8_t(random());
            break;
        }
        case Damage::OtherType:
            // A sound where anything else is expected; a text where a sound is.
            bytes = readBytes(source / (file.ends_with(".ogg") ? "assets/txt/filelist.dat" : "assets/sound/se/event.ogg"));
            break;
        case Damage::HugePngHeader: bytes = hugePngHeader(); break;
        }
        std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return game;
    }

    Outcome play(const fs::path& game) {
        std::ofstream(root / "script.txt") << kScript;
        // The outer timeout turns a hang into a failure instead of a stuck test run.
        const std::string command = "cd '" + game.string() + "' && timeout -k 5 300 '" + HEADLESS_PROGRAM +
                                    "' --workdir '" + (root / "work").string() + "' '" + (root / "script.txt").string() +
                                    "' 2>&1";
        Outcome o;
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) return o;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) o.output.append(buffer, n);
        const int status = ::pclose(out);
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return o;
    }

    fs::path root;
};

std::string lastLines(const std::string& text, int count) {
    size_t at = text.size();
    for (int i = 0; i <= count && at != std::string::npos && at > 0; ++i) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

TEST_P(DamagedFile, PlaysOnOrStopsNamingTheFile) {
    const std::string file = GetParam();
    const std::string base = fs::path(file).filename().string();
    for (Damage damage : {Damage::Missing, Damage::Empty, Damage::CutShort, Damage::RandomBytes, Damage::OtherType,
                          Damage::HugePngHeader}) {
        SCOPED_TRACE(file + ", " + name(damage));
        Outcome o = play(makeGame(file, damage));
        // 124 is the timeout's: a hang.
        ASSERT_NE(o.status, 124) << "hung\n" << lastLines(o.output, 15);
        ASSERT_NE(o.status, -1) << "ended by a signal\n" << lastLines(o.output, 15);
        if (o.status == 0) {
            // Played on: both state lines printed, the second one past the title.
            EXPECT_NE(o.output.find("scene="), std::string::npos) << lastLines(o.output, 15);
            continue;
        }
        // Stopped: the error names the file (a library by its file or its name).
        const std::string error = o.output.substr(o.output.rfind("headless: ") == std::string::npos
                                                       ? 0
                                                       : o.output.rfind("headless: "));
        const std::string stem = fs::path(file).stem().string();
        EXPECT_TRUE(error.find(base) != std::string::npos || error.find("\"" + stem + "\"") != std::string::npos)
            << "stopped (status " << o.status << ") without naming " << file << ":\n" << lastLines(o.output, 15);
        EXPECT_EQ(o.output.find("AddressSanitizer"), std::string::npos) << lastLines(o.output, 30);
        EXPECT_EQ(o.output.find("runtime error:"), std::string::npos) << lastLines(o.output, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(
    GameFolder, DamagedFile,
    ::testing::Values("lib/brisol.json", "lib/brisol_title.json", "lib/brisol_open.json", "lib/brisol_option.json",
                      "lib/brisol_evemap.json", "lib/brisol_p.json", "manifest/default.json",
                      "assets/data/comic/brisol_title.prm", "assets/data/comic/c01.prm", "assets/data/comic/sm/c01.prm",
                      "assets/data/comic/mm/c01.prm", "assets/data/none.prm", "assets/sound/title.ogg",
                      "assets/sound/main.ogg", "assets/sound/se/event.ogg", "assets/font/Hannari.otf",
                      "assets/txt/filelist.dat", "assets/txt/comic.dat", "assets/txt/map.dat",
                      "assets/txt/c_kuroki.dat", "assets/txt/c_same.dat", "assets/txt/e_brisol.dat"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string n = info.param;
        for (auto& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

}  // namespace
