// A library whose symbols are large enough to be read on workers of their own: what it holds
// and every fault in it come out as they do from a small library, and where several faults
// are, the first in reading order is the one named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AssetsFixture.h"
#include "fw/display/MovieClip.h"
#include "fw/display/Sprite.h"

using namespace fw;

namespace {

// A clip of `count` frames, frame k showing only the rectangle "p<k-1>", k wide: about 150 KB
// for the default count, above the size read apart.
std::string bigClip(int count = 1800, const std::string& extraInstance = "") {
    std::string instances, frames;
    for (int i = 0; i < count; ++i) {
        if (i) instances += ",\n", frames += ",";
        instances += R"({"name": "p)" + std::to_string(i) + R"(", "shape": [["fill", "#336699", 1], ["rect", 0, 0, )" +
                     std::to_string(i + 1) + R"(, 10], ["endFill"]]})";
        frames += R"({"place": [{"i": )" + std::to_string(i) + "}]}";
    }
    return "{\"kind\": \"clip\", \"instances\": [" + instances + extraInstance + "],\n\"frames\": [" + frames + "]}";
}

// A library of three large clips between small symbols: `big2` replaces the second clip's
// text, `a` the first symbol's, and `after` is added after the last.
const std::string kA = R"({"kind": "sprite", "instances": [{"symbol": "Big2"}], "place": [{"i": 0}]})";

std::string library(const std::string& big2 = bigClip(), const std::string& after = "", const std::string& a = kA) {
    return R"({"format": "fw-library", "version": 1, "symbols": {
"A": )" + a + ",\n\"Big1\": " + bigClip(1700) + ",\n\"Big2\": " + big2 + ",\n\"Big3\": " + bigClip(1900) + ",\n" +
           R"("Z": {"kind": "sprite", "instances": [{"shape": []}], "place": [{"i": 0}]})" + after + "}}";
}

// The line of the first `marker` in `text`, counted from 1.
std::string lineOf(const std::string& text, const std::string& marker) {
    const size_t at = text.find(marker);
    return std::to_string(1 + std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

std::string refusal(const std::string& text) {
    return errorOf([&] { AssetLibrary::parse(text, "big", "", "lib/big.json"); });
}

TEST(LargeLibraryTest, LargeSymbolsHoldEveryFrameAndInstance) {
    const std::string text = library();
    ASSERT_GT(text.size(), 400u * 1024);
    auto lib = AssetLibrary::parse(text, "big", "", "lib/big.json");
    for (auto [name, count] : {std::pair{"Big1", 1700}, {"Big2", 1800}, {"Big3", 1900}}) {
        auto clip = lib->createMovieClip(name);
        ASSERT_EQ(clip->totalFrames(), count) << name;
        for (int frame : {1, count / 2, count}) {
            clip->gotoAndStop(frame);
            ASSERT_EQ(clip->numChildren(), 1) << name << " frame " << frame;
            auto child = clip->getChildAt(0);
            EXPECT_EQ(child->name(), "p" + std::to_string(frame - 1)) << name;
            EXPECT_DOUBLE_EQ(child->width(), frame) << name;
        }
    }
    // A small symbol holds a large one read apart from it.
    auto holder = std::dynamic_pointer_cast<Sprite>(lib->createSymbol("A"));
    ASSERT_TRUE(holder);
    auto inner = std::dynamic_pointer_cast<MovieClip>(holder->getChildAt(0));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->totalFrames(), 1800);
}

struct LargeFault {
    const char* name;
    std::string text;
    std::string message;  // expected in the error, after the common prefix
};

void PrintTo(const LargeFault& c, std::ostream* os) { *os << c.name; }

class LargeLibraryFaultTest : public ::testing::TestWithParam<LargeFault> {};

TEST_P(LargeLibraryFaultTest, IsNamedAsInASmallLibrary) {
    const LargeFault& c = GetParam();
    ASSERT_GT(c.text.size(), 400u * 1024);
    const std::string message = refusal(c.text);
    EXPECT_EQ(message.rfind("malformed library \"big\" (lib/big.json): ", 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
}

const std::string kNotJson = ",\n{\"shape\": [}";
const std::string kWrongType = R"(, {"shape": 7})";

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeLibraryFaultTest,
    ::testing::Values(
        // Syntax faults are named by their line in the whole file, not in the part they lie in.
        LargeFault{"NotJsonInsideALargeSymbol", library(bigClip(1800, kNotJson)),
                   "not JSON: parse error at line " + lineOf(library(bigClip(1800, kNotJson)), "{\"shape\": [}") + ", column "},
        LargeFault{"LargeSymbolCutShort", library().substr(0, library().size() - 1000), "not JSON: parse error at line "},
        LargeFault{"NumberBeyondADoubleInsideALargeSymbol", library(bigClip(1800, R"(, {"shape": [["rect", 0, 0, 1e999, 1]]})")),
                   "symbols[\"Big2\"].instances[1800].shape[0][3]: a number beyond the range of a double"},
        LargeFault{"KeyTwiceInsideALargeSymbol", library(bigClip(1800, R"(, {"shape": [], "shape": []})")),
                   "symbols[\"Big2\"].instances[1800].shape: key \"shape\" given twice"},
        LargeFault{"LargeSymbolGivenTwice", library(bigClip(), ",\n\"Big1\": " + bigClip(1700)),
                   "symbols[\"Big1\"]: key \"Big1\" given twice"},
        LargeFault{"WrongTypeInsideALargeSymbol", library(bigClip(1800, kWrongType)),
                   "symbols[\"Big2\"].instances[1800].shape: expected an array, found a number"},
        LargeFault{"UnknownSymbolInsideALargeSymbol", library(bigClip(1800, R"(, {"symbol": "Nowhere"})")),
                   "symbols[\"Big2\"].instances[1800].symbol: unknown symbol \"Nowhere\""},
        // Two faults: the one met first in the order symbols are read is named.
        LargeFault{"SmallFaultBeforeALargeOne",
                   library(bigClip(1800, kWrongType), "",
                           R"({"kind": "sprite", "instances": [{"symbol": "Big2"}], "place": [{"i": 5}]})"),
                   "symbols[\"A\"].place[0].i: out of range"},
        LargeFault{"LargeFaultBeforeASmallOne", library(bigClip(1800, kWrongType), R"(, "Zz": {"kind": "movie"})"),
                   "symbols[\"Big2\"].instances[1800].shape: expected an array, found a number"}),
    [](const ::testing::TestParamInfo<LargeFault>& info) { return std::string(info.param.name); });

}  // namespace
