// Damaged library files are refused with an fw::Error that names the library, the file and
// the place of the fault; nothing crashes and nothing recurses forever.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "AssetsFixture.h"
#include "fw/display/Sprite.h"

using namespace fw;

namespace {

// Wraps symbols in a valid top level.
std::string withSymbols(const std::string& symbols, const std::string& assets = "[]") {
    // The symbols and assets arguments are spliced in as raw JSON text after a valid header.
    // assets defaults to an empty array.
    return R"({"format": "fw-library", "version": 1, "symbols": )" + symbols + R"(, "assets": )" + assets + "}";
}

// A clip with one shape instance and the given frames.
std::string clipWithFrames(const std::string& frames) {
    // Symbol A has exactly one instance, so within these frames only "i": 0 is in range.
    return withSymbols(R"({"A": {"kind": "clip", "instances": [{"shape": []}], "frames": )" + frames + "}}");
}

// One refused input: a name used as the test's suffix and printed label, the library text, and a
// fragment its error must contain.
struct MalformedCase {
    const char* name;
    std::string json;
    const char* message;  // expected after the common prefix
};

// GoogleTest calls this to print a parameter. Printing only the name keeps failure output short
// instead of dumping the whole JSON.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedLibraryTest : public ::testing::TestWithParam<MalformedCase> {};

// Every case is parsed as library "bad" from "lib/bad.json". rfind at position 0 checks that the
// message starts with the common prefix, and find checks the case's fragment appears anywhere.
TEST_P(MalformedLibraryTest, IsRefusedWithWhereAndWhat) {
    const MalformedCase& c = GetParam();
    std::string message = errorOf([&] { AssetLibrary::parse(c.json, "bad", "", "lib/bad.json"); });
    EXPECT_EQ(message.rfind("malformed library \"bad\" (lib/bad.json): ", 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
}

const char* const head = R"("format": "fw-library", "version": 1)";

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLibraryTest,
    ::testing::Values(
        MalformedCase{"NotJson", "{\"format\": ", "not JSON"},
        MalformedCase{"NotJsonAtItsLineAndColumn", "{\n  \"format\": \"fw-library\",\n  \"version\": 1,\n}",
                      "not JSON: parse error at line 4, column 1: "},
        MalformedCase{"TopLevelArray", "[]", "top level: expected an object, found an array"},
        MalformedCase{"WrongFormatTag", R"({"format": "swf", "version": 1})", "format: expected \"fw-library\""},
        MalformedCase{"MissingFormat", R"({"version": 1})", "missing \"format\""},
        MalformedCase{"UnknownVersion", R"({"format": "fw-library", "version": 2})", "unsupported version 2"},
        MalformedCase{"VersionAsText", R"({"format": "fw-library", "version": "1"})",
                      "version: expected an integer, found a string"},
        MalformedCase{"UnknownTopKey", std::string("{") + head + R"(, "symbol": {}})", "unknown key \"symbol\""},
        MalformedCase{"SymbolsAsArray", std::string("{") + head + R"(, "symbols": []})",
                      "symbols: expected an object, found an array"},
        MalformedCase{"UnknownKind", withSymbols(R"({"A": {"kind": "movie"}})"),
                      "symbols[\"A\"].kind: expected \"clip\", \"sprite\" or \"button\""},
        MalformedCase{"MissingFrames", withSymbols(R"({"A": {"kind": "clip", "instances": []}})"),
                      "symbols[\"A\"]: missing \"frames\""},
        MalformedCase{"NoFrames", clipWithFrames("[]"), "symbols[\"A\"].frames: a clip needs at least one frame"},
        MalformedCase{"FramesAsObject", clipWithFrames("{}"), "symbols[\"A\"].frames: expected an array"},
        MalformedCase{"InstanceIndexOutOfRange", clipWithFrames(R"([{}, {}, {"place": [{"i": 1}]}])"),
                      "symbols[\"A\"].frames[2].place[0].i: out of range"},
        MalformedCase{"NegativeInstanceIndex", clipWithFrames(R"([{"place": [{"i": -1}]}])"),
                      "frames[0].place[0].i: out of range"},
        MalformedCase{"HugeInstanceIndex", clipWithFrames(R"([{"place": [{"i": 18446744073709551615}]}])"),
                      "frames[0].place[0].i: out of range"},
        MalformedCase{"FractionalInstanceIndex", clipWithFrames(R"([{"place": [{"i": 0.5}]}])"),
                      "frames[0].place[0].i: expected an integer, found a number"},
        MalformedCase{"MissingInstanceIndex", clipWithFrames(R"([{"place": [{"x": 1}]}])"),
                      "frames[0].place[0]: missing \"i\""},
        MalformedCase{"PlacedTwice", clipWithFrames(R"([{"place": [{"i": 0}, {"i": 0}]}])"),
                      "frames[0].place[1].i: instance 0 is placed twice"},
        MalformedCase{"PositionAsText", clipWithFrames(R"([{"place": [{"i": 0, "x": "10"}]}])"),
                      "frames[0].place[0].x: expected a number, found a string"},
        MalformedCase{"MatrixAndPosition", clipWithFrames(R"([{"place": [{"i": 0, "x": 1, "matrix": [1,0,0,1,0,0]}]}])"),
                      "\"matrix\" and \"x\" exclude each other"},
        MalformedCase{"ShortMatrix", clipWithFrames(R"([{"place": [{"i": 0, "matrix": [1, 0, 0, 1]}]}])"),
                      "frames[0].place[0].matrix: expected 6 numbers"},
        MalformedCase{"AlphaAboveOne", clipWithFrames(R"([{"place": [{"i": 0, "alpha": 2}]}])"),
                      "frames[0].place[0].alpha: out of range"},
        MalformedCase{"VisibleAsNumber", clipWithFrames(R"([{"place": [{"i": 0, "visible": 1}]}])"),
                      "frames[0].place[0].visible: expected a boolean"},
        MalformedCase{"MisspeltKey", clipWithFrames(R"([{"place": [{"i": 0, "scalex": 2}]}])"),
                      "frames[0].place[0]: unknown key \"scalex\""},
        MalformedCase{"ZeroDuration", clipWithFrames(R"([{"duration": 0}])"), "frames[0].duration: out of range"},
        MalformedCase{"AbsurdDuration", clipWithFrames(R"([{"duration": 60000}, {"duration": 60000}])"),
                      "more than 100000 frames"},
        MalformedCase{"LabelTwice", clipWithFrames(R"([{"label": "a"}, {"label": "a"}])"),
                      "frames[1].label: label \"a\" used twice"},
        MalformedCase{"UnknownSymbolReference",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"symbol": "Nope"}]}})"),
                      "symbols[\"A\"].instances[0].symbol: unknown symbol \"Nope\""},
        MalformedCase{"SymbolContainsItself",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"symbol": "A"}]}})"),
                      "contains itself: \"A\" -> \"A\""},
        MalformedCase{"SymbolCycle",
                      withSymbols(R"({"A": {"kind": "clip", "instances": [{"symbol": "B"}], "frames": [{}]},
                                      "B": {"kind": "button", "instances": [{"symbol": "C"}], "up": []},
                                      "C": {"kind": "sprite", "instances": [{"symbol": "bad:A"}]}})"),
                      "contains itself: \"A\" -> \"B\" -> \"C\" -> \"A\""},
        MalformedCase{"TwoKindsOfContent",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"shape": [], "text": {"width": 1, "height": 1}}]}})"),
                      "instances[0]: an instance needs exactly one of"},
        MalformedCase{"NoContent", withSymbols(R"({"A": {"kind": "sprite", "instances": [{"name": "x"}]}})"),
                      "instances[0]: an instance needs exactly one of"},
        MalformedCase{"MainTimelineNotAClip", withSymbols(R"({"": {"kind": "sprite"}})"),
                      "the main timeline must be a clip"},
        MalformedCase{"ButtonWithoutUp", withSymbols(R"({"A": {"kind": "button", "instances": []}})"),
                      "symbols[\"A\"]: missing \"up\""},
        MalformedCase{"UnknownDrawingCommand",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"shape": [["star", 1, 2]]}]}})"),
                      "instances[0].shape[0][0]: unknown drawing command \"star\""},
        MalformedCase{"DrawingCommandArity",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"shape": [["rect", 1, 2, 3]]}]}})"),
                      "instances[0].shape[0]: \"rect\" takes 4 numbers"},
        MalformedCase{"BadColour",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"shape": [["fill", "#12345"]]}]}})"),
                      "shape[0][1]: a colour must be \"#RRGGBB\""},
        MalformedCase{"ColourOutOfRange",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"shape": [["fill", 16777216]]}]}})"),
                      "shape[0][1]: out of range"},
        MalformedCase{"GradientWithoutStops",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"shape": [["gradient", "linear", [], [1,0,0,1,0,0]]]}]}})"),
                      "shape[0][2]: a gradient needs 1 to 256 stops"},
        MalformedCase{"TextWithoutBox",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"text": {"text": "x"}}]}})"),
                      "instances[0].text: missing \"width\""},
        MalformedCase{"TextOfUnknownType",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"text": {"width": 1, "height": 1, "type": "static"}}]}})"),
                      "text.type: expected \"dynamic\" or \"input\""},
        MalformedCase{"BitmapOfUnknownAsset",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"bitmap": "nope.png"}]}})"),
                      "instances[0].bitmap: unknown asset \"nope.png\""},
        MalformedCase{"BitmapOfATextAsset",
                      withSymbols(R"({"A": {"kind": "sprite", "instances": [{"bitmap": "a.txt"}]}})",
                                  R"([{"id": "a.txt", "type": "text"}])"),
                      "\"a.txt\" is not an image"},
        MalformedCase{"AssetsAsObject", std::string("{") + head + R"(, "assets": {}})", "assets: expected an array"},
        MalformedCase{"AssetWithoutId", withSymbols("{}", R"([{"type": "text"}])"), "assets[0]: missing \"id\""},
        MalformedCase{"UnknownAssetType", withSymbols("{}", R"([{"id": "a", "type": "video"}])"),
                      "assets[0].type: unknown asset type \"video\""},
        MalformedCase{"AssetTwice", withSymbols("{}", R"([{"id": "a", "type": "text"}, {"id": "a", "type": "binary"}])"),
                      "assets[1].id: asset \"a\" declared twice"},
        MalformedCase{"AbsoluteAssetPath", withSymbols("{}", R"([{"id": "a", "type": "text", "path": "/etc/passwd"}])"),
                      "assets[0].path: must be a relative path"},
        MalformedCase{"AssetPathLeavingTheGame",
                      withSymbols("{}", R"([{"id": "a", "type": "text", "path": "assets/../../x"}])"),
                      "assets[0].path: must not leave the game folder"},
        MalformedCase{"FontNameOnAnImage",
                      withSymbols("{}", R"([{"id": "a", "type": "image", "fontName": "X"}])"),
                      "assets[0].fontName: only a font has a font name"},
        MalformedCase{"NumberBeyondADouble", clipWithFrames(R"([{"place": [{"i": 0, "x": 1e400}]}])"),
                      "symbols[\"A\"].frames[0].place[0].x: a number beyond the range of a double"},
        MalformedCase{"NegativeNumberBeyondADoubleInAnArray",
                      clipWithFrames(R"([{}, {"place": [{"i": 0, "matrix": [1, 0, 0, 1, -1e400, 0]}]}])"),
                      "symbols[\"A\"].frames[1].place[0].matrix[4]: a number beyond the range of a double"},
        MalformedCase{"NumberBeyondADoubleAtTheTop", "1e400", "top level: a number beyond the range of a double"},
        MalformedCase{"DuplicateTopKey", std::string("{") + head + R"(, "version": 1})",
                      "version: key \"version\" given twice"},
        MalformedCase{"DuplicateSymbol",
                      withSymbols(R"({"A": {"kind": "sprite"}, "B": {"kind": "sprite"}, "A": {"kind": "clip"}})"),
                      "symbols[\"A\"]: key \"A\" given twice"},
        MalformedCase{"DuplicatePlacementKey", clipWithFrames(R"([{"place": [{"i": 0, "x": 1, "x": 2}]}])"),
                      "symbols[\"A\"].frames[0].place[0].x: key \"x\" given twice"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// Fixture for reading libraries and assets from files under the fixture's scratch folder.
class LibraryFileTest : public AssetsFixture {};

TEST_F(LibraryFileTest, MissingFileNamesTheLibraryAndThePath) {
    // This path is never created, so loading must fail with an exact "no such file" message.
    std::string path = (scratch() / "lib/none.json").string();
    EXPECT_EQ(errorOf([&] { AssetLibrary::load(path, "none"); }),
              "cannot read library \"none\" from " + path + ": no such file");
}

TEST_F(LibraryFileTest, FolderInsteadOfFileIsRefused) {
    // A folder with a .json name must be refused as not a file, not read as an empty or broken
    // library.
    std::filesystem::create_directories(scratch() / "lib/dir.json");
    std::string path = (scratch() / "lib/dir.json").string();
    EXPECT_EQ(errorOf([&] { AssetLibrary::load(path, "dir"); }),
              "cannot read library \"dir\" from " + path + ": not a file");
}

TEST_F(LibraryFileTest, MalformedFileNamesItsPath) {
    // The reported path is the full path given to load, and it follows the library name in the
    // message.
    auto path = writeFile("lib/x.json", R"({"format": "fw-library", "version": 1, "symbols": {"A": {"kind": "clip"}}})");
    EXPECT_EQ(errorOf([&] { AssetLibrary::load(path.string(), "x"); }),
              "malformed library \"x\" (" + path.string() + "): symbols[\"A\"]: missing \"frames\"");
}

// Plain asset files are read when asked for: a missing one is the request's error.
TEST_F(LibraryFileTest, MissingAssetFileIsAnErrorOfTheRequest) {
    // Loading succeeds even though neither asset file exists. As the expected message shows,
    // "assets/gone.txt" resolves under scratch(), not under the lib folder that holds the library.
    auto path = writeFile("lib/a.json", R"({"format": "fw-library", "version": 1,
        "symbols": {"Pic": {"kind": "sprite", "instances": [{"bitmap": "img"}], "place": [{"i": 0}]}},
        "assets": [{"id": "txt", "type": "text", "path": "assets/gone.txt"},
                   {"id": "img", "type": "image", "path": "assets/gone.png"}]})");
    auto lib = AssetLibrary::load(path.string(), "a");
    std::string gone = (scratch() / "assets/gone.txt").string();
    EXPECT_EQ(errorOf([&] { lib->getText("txt"); }),
              "cannot read asset \"txt\" of library \"a\" from " + gone + ": no such file");
    // Pic's bitmap needs the "img" asset, so the missing file surfaces when the symbol is created.
    // The error names the asset, the library and the file.
    std::string message = errorOf([&] { lib->createSymbol("Pic"); });
    EXPECT_NE(message.find("asset \"img\" of library \"a\""), std::string::npos) << message;
    EXPECT_NE(message.find("gone.png"), std::string::npos) << message;
}

TEST_F(LibraryFileTest, DamagedImageAndSoundNameTheirAsset) {
    // One file that is not an image serves as both an image and a sound. Each error must name its
    // own asset id.
    writeFile("assets/fake.png", "this is no picture");
    auto path = writeFile("lib/a.json", R"({"format": "fw-library", "version": 1, "assets": [
        {"id": "broken-picture", "type": "image", "path": "assets/fake.png"},
        {"id": "broken-sound", "type": "sound", "path": "assets/fake.png"}]})");
    auto lib = AssetLibrary::load(path.string(), "a");
    std::string image = errorOf([&] { lib->getBitmapData("broken-picture"); });
    EXPECT_NE(image.find("broken-picture"), std::string::npos) << image;
    std::string sound = errorOf([&] { lib->getSound("broken-sound"); });
    EXPECT_NE(sound.find("broken-sound"), std::string::npos) << sound;
}

// Asset files go through the same checks as libraries: a pipe or a folder in place of a file
// is refused without waiting on it, and a file beyond its type's size cap without reading it.
TEST_F(LibraryFileTest, AssetFilesMustBeRegularAndWithinTheirCap) {
    auto path = writeFile("lib/a.json", R"({"format": "fw-library", "version": 1, "assets": [
        {"id": "pic", "type": "image", "path": "assets/pic.png"},
        {"id": "txt", "type": "text", "path": "assets/a.txt"},
        {"id": "snd", "type": "sound", "path": "assets/s.ogg"},
        {"id": "fnt", "type": "font", "path": "assets/f.ttf"}]})");
    auto lib = AssetLibrary::load(path.string(), "a");
    const std::string pic = (scratch() / "assets/pic.png").string(), txt = (scratch() / "assets/a.txt").string();
    const std::string snd = (scratch() / "assets/s.ogg").string(), fnt = (scratch() / "assets/f.ttf").string();
    // mkfifo does not create parent folders, so "assets" must exist first.
    std::filesystem::create_directories(scratch() / "assets");
    // Opening a FIFO for reading would block with no writer. These checks only pass if the file
    // type is tested before the file is opened.
    ASSERT_EQ(::mkfifo(pic.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(txt.c_str(), 0600), 0);
    std::filesystem::create_directories(fnt);
    writeFile("assets/s.ogg", "");
    // 256 << 20 is 268435456, so the file is one byte over the sound cap without any data being
    // written.
    std::filesystem::resize_file(snd, (std::uintmax_t(256) << 20) + 1);  // sparse
    EXPECT_EQ(errorOf([&] { lib->getBitmapData("pic"); }),
              "cannot read asset \"pic\" of library \"a\" from " + pic + ": not a file");
    EXPECT_EQ(errorOf([&] { lib->getText("txt"); }),
              "cannot read asset \"txt\" of library \"a\" from " + txt + ": not a file");
    EXPECT_EQ(errorOf([&] { lib->getSound("snd"); }),
              "cannot read asset \"snd\" of library \"a\" from " + snd + ": larger than 256 MiB");
    EXPECT_EQ(errorOf([&] { lib->getFont("fnt"); }),
              "cannot read asset \"fnt\" of library \"a\" from " + fnt + ": not a file");
    // The FIFO is replaced by a regular file one byte over 64 MiB. Images have a smaller cap than
    // sounds.
    std::filesystem::remove(pic);
    writeFile("assets/pic.png", "");
    std::filesystem::resize_file(pic, (std::uintmax_t(64) << 20) + 1);
    EXPECT_EQ(errorOf([&] { lib->getBitmapData("pic"); }),
              "cannot read asset \"pic\" of library \"a\" from " + pic + ": larger than 64 MiB");
}

// A chain of symbols each holding the next, n long, in one library.
std::string symbolChain(int n) {
    // S0 holds S1, and so on, up to S(n-1), which is an empty sprite. Each link places its one
    // instance so the chain appears when created.
    std::string symbols = "{";
    for (int i = 0; i < n; ++i) {
        symbols += (i ? ", " : "") + std::string("\"S") + std::to_string(i) + "\": {\"kind\": \"sprite\"";
        if (i + 1 < n) symbols += ", \"instances\": [{\"symbol\": \"S" + std::to_string(i + 1) + "\"}], \"place\": [{\"i\": 0}]";
        symbols += "}";
    }
    return withSymbols(symbols + "}");
}

// Nesting is checked when the library is read, without recursion, so a chain far longer than
// the stack could follow is refused like a short one; a chain at the limit is made.
TEST(SymbolNesting, ChainsBeyondTheLimitAreRefusedAtAnyLength) {
    // A chain of 65 is one over the limit. A chain of 50000 would exhaust the stack if the check
    // recursed.
    for (int n : {65, 50000}) {
        SCOPED_TRACE(n);
        std::string message = errorOf([&] { AssetLibrary::parse(symbolChain(n), "deep", "", "deep.json"); });
        EXPECT_NE(message.find("malformed library \"deep\" (deep.json): symbols[\""), std::string::npos) << message;
        EXPECT_NE(message.find("nests symbols more than 64 deep"), std::string::npos) << message;
    }
    // A chain of 64 is accepted. depth starts at 1 for S0 and gains one for each sprite that has a
    // child: S0 to S62 add 63, giving 64.
    auto library = AssetLibrary::parse(symbolChain(64), "deep", "", "deep.json");
    DisplayObjectPtr object = library->createSymbol("S0");
    int depth = 1;
    for (auto s = as<Sprite>(object); s && s->numChildren() > 0; s = as<Sprite>(s->getChildAt(0))) ++depth;
    EXPECT_EQ(depth, 64);
}

// Symbols of two libraries that contain each other cannot be seen by either reader; their
// creation is cut off instead of recursing until the stack overflows.
TEST_F(LibraryFileTest, CycleAcrossLibrariesIsCutOff) {
    // Each library is parsed on its own and sees only foreign references, so neither read finds
    // the cycle p:X -> q:Y -> p:X.
    Assets::registerLibrary("p", AssetLibrary::parse(R"({"format": "fw-library", "version": 1, "symbols":
        {"X": {"kind": "sprite", "instances": [{"symbol": "q:Y"}], "place": [{"i": 0}]}}})", "p", "", "p.json"));
    Assets::registerLibrary("q", AssetLibrary::parse(R"({"format": "fw-library", "version": 1, "symbols":
        {"Y": {"kind": "sprite", "instances": [{"symbol": "p:X"}], "place": [{"i": 0}]}}})", "q", "", "q.json"));
    // The cut-off happens during creation, and its message differs from the read-time "nests
    // symbols more than 64 deep".
    std::string message = errorOf([] { Assets::getSymbol("p:X"); });
    EXPECT_NE(message.find("nested more than 64 deep"), std::string::npos) << message;
    // The depth count is restored after the failure: symbols are still made afterwards.
    Assets::registerLibrary("r", AssetLibrary::parse(R"({"format": "fw-library", "version": 1, "symbols":
        {"Z": {"kind": "sprite"}}})", "r", "", "r.json"));
    // If the failed creation had left the depth count raised, this unrelated symbol would also be
    // refused.
    EXPECT_TRUE(Assets::getSymbol("r:Z"));
}

}  // namespace
