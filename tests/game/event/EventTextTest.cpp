// The rules of an event's text as plain functions: characters by lead byte, trimming, the
// header, rows and pages, the hide and end marks, and what a skip looks at.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "event/EventText.h"

namespace et = event_text;

namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct Page {
    std::vector<std::string> rows;
    bool windowShown = true;  // when the page waits
    bool operator==(const Page&) const = default;
};

struct Reading {
    std::vector<Page> pages;
    bool reachedEnd = false;
    std::optional<std::string> mapId;
};

// Pages as the scene types them: rows from readNext until the page ends or holds four rows,
// the window hidden by a hide mark and shown again by any other line.
Reading read(const std::string& text) {
    // The braced argument hands readNext the lines together with cursor and last, and the cursor
    // test shows cursor moving, so each call advances this reading and sets last after the final
    // line.
    auto prepared = et::prepare(text);
    int cursor = 0;
    bool last = false;
    bool shown = true;
    Reading r;
    for (;;) {
        Page page;
        // A page holds at most kRows rows; it also closes early on a page end or a hide mark.
        for (int row = 0; row < et::kRows; ++row) {
            auto next = et::readNext({prepared.lines, cursor, last}, row, shown);
            // On a page end the page is pushed with the window state it has; shown is left as it
            // was.
            if (next.kind == et::LineKind::PageEnd) break;
            // A hide mark closes the page with its window hidden, and the next page starts from
            // that hidden state.
            if (next.kind == et::LineKind::Hide) {
                shown = false;
                break;
            }
            // When the window is already hidden, readNext returns a hide mark as a typed row, and
            // that row keeps the window hidden; so "[s]\n[s]" gives a hidden empty page, then a
            // page holding "[s]" that is still hidden.
            bool literalHide = next.kind == et::LineKind::Row && next.row == et::kHideMark && !shown;
            if (!literalHide) shown = true;
            // Any line other than a typed hide mark has already set shown to true here, so
            // "[s]\n[end]" gives a shown final page: the end mark shows a hidden window.
            if (next.kind == et::LineKind::End) {
                page.windowShown = shown;
                r.pages.push_back(page);
                r.reachedEnd = true;
                r.mapId = next.mapId;
                return r;
            }
            page.rows.push_back(next.row);
        }
        page.windowShown = shown;
        r.pages.push_back(page);
        // last is set once the cursor passes the final line, so the page just pushed is the final
        // one.
        if (last) return r;
        // This caps the loop at about 50 pages so a readNext that never sets last fails the test
        // instead of hanging.
        if (r.pages.size() > 50) ADD_FAILURE() << "reading does not end";
        if (r.pages.size() > 50) return r;
    }
}

// Exactly one full row: 25 code points fit a row, and a 26th wraps onto a row of its own.
const std::string A25 = repeat("あ", 25);

}  // namespace

TEST(EventText, CharactersAreCountedByLeadByte) {
    struct Case {
        std::string text;
        int length;
    };
    const std::vector<Case> cases = {
        {"", 0}, {"abc", 3}, {"é", 1}, {"あいう", 3}, {"😀x", 2}, {"aé漢😀", 4}, {"\xE3\x81", 1} /* cut short */,
    };
    for (const auto& c : cases) EXPECT_EQ(et::length(c.text), c.length) << c.text;
    // The lead byte picks the length: up to 127 gives 1, up to 223 gives 2, up to 239 gives 3, and
    // 240 or more gives 4.
    EXPECT_EQ(et::sequenceLength(127), 1);
    EXPECT_EQ(et::sequenceLength(223), 2);
    EXPECT_EQ(et::sequenceLength(239), 3);
    EXPECT_EQ(et::sequenceLength(240), 4);

    // Start and count are code points, so start 1 with count 2 skips "a" and takes "é漢"; a start
    // past the end gives "".
    EXPECT_EQ(et::substr("aé漢😀b", 1, 2), "é漢");
    EXPECT_EQ(et::substr("aé漢😀b", 3), "😀b");
    EXPECT_EQ(et::substr("aé漢😀b", 9), "");
    EXPECT_EQ(et::substr("あい", 0, 0), "");
}

TEST(EventText, HeaderGivesThePicture) {
    struct Case {
        std::string text, image;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {">c01/-2\n本文", "c01", {"本文"}},
        {">c01\n本文", "c01", {"本文"}},
        {"\r\n\n  >c01/-2/x \r\n本文\r\n\r\n", "c01", {"本文"}},
        {"> c01\n本文", " c01", {"本文"}},
        {">c01", "c01", {}},
        {"本文\n>c02", "none", {"本文", ">c02"}},
        {"", "none", {""}},
    };
    for (const auto& c : cases) {
        auto p = et::prepare(c.text);
        EXPECT_EQ(p.image, c.image) << c.text;
        EXPECT_EQ(p.lines, c.lines) << c.text;
    }
}

TEST(EventText, RowsPagesAndMarks) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Page> pages;
        bool reachedEnd;
        std::optional<std::string> mapId;
    };
    const std::vector<Case> cases = {
        {"running out", "一\n二", {{{"一", "二"}}}, false, {}},
        {"24 code points", repeat("あ", 24), {{{repeat("あ", 24)}}}, false, {}},
        {"25 fill one row", A25, {{{A25}}}, false, {}},
        {"26 give a row of one", A25 + "い", {{{A25, "い"}}}, false, {}},
        {"60 run over the page",
         "一\n二\n" + A25 + A25 + repeat("う", 10),
         {{{"一", "二", A25, A25}}, {{repeat("う", 10)}}},
         false,
         {}},
        {"blanks at the cut", A25 + "   い", {{{A25, "い"}}}, false, {}},
        {"page break", "一\n\n二", {{{"一"}}, {{"二"}}}, false, {}},
        {"four rows then a break", "1\n2\n3\n4\n\n5", {{{"1", "2", "3", "4"}}, {{"5"}}}, false, {}},
        {"empty first line after the header", ">c01\n\n一", {{{"一"}}}, false, {}},
        {"a second empty line at row 0 is an empty row", "一\n\n\n\n二", {{{"一"}}, {{"", "二"}}}, false, {}},
        {"header with no line", ">c01", {{{""}}}, false, {}},
        {"empty text", "", {{{""}}}, false, {}},
        {"hide after two rows", "一\n二\n[s]\n三", {{{"一", "二"}, false}, {{"三"}}}, false, {}},
        {"hide first", "[s]\n一", {{{}, false}, {{"一"}}}, false, {}},
        {"hide with blanks", " [s] \t\n一", {{{}, false}, {{"一"}}}, false, {}},
        {"two hides: the second is typed", "[s]\n[s]\n一", {{{}, false}, {{"[s]", "一"}}}, false, {}},
        {"hide alone at the end", "[s]\n[s]", {{{}, false}, {{"[s]"}, false}}, false, {}},
        {"not hide marks", "[s]x\n[S]", {{{"[s]x", "[S]"}}}, false, {}},
        {"end alone", "一\n[end]", {{{"一"}}}, true, {}},
        {"end with a map", "一\n[end]3", {{{"一"}}}, true, "3"},
        {"end with a blank before the map", "[end] 3", {{{}}}, true, " 3"},
        {"end shows a hidden window", "[s]\n[end]", {{{}, false}, {{}}}, true, {}},
        {"end before more lines", "一\n[end]2\n二", {{{"一"}}}, true, "2"},
        {"long end mark cut at 25", "[end]" + repeat("m", 30), {{{}}}, true, repeat("m", 20)},
        {"not end marks", "x[end]\n[END]", {{{"x[end]", "[END]"}}}, false, {}},
    };
    for (const auto& c : cases) {
        auto r = read(c.text);
        EXPECT_EQ(r.pages, c.pages) << c.what;
        EXPECT_EQ(r.reachedEnd, c.reachedEnd) << c.what;
        EXPECT_EQ(r.mapId, c.mapId) << c.what;
    }
}

TEST(EventText, CrLfReadsAsLf) {
    // Expected pages: the first holds "一行目", A25 and the wrapped "い"; the hide mark closes a
    // second, empty page; the third holds "二行目" and ends at the end mark.
    const std::string lf = ">c01/-2\n一行目\n" + A25 + "い\n\n[s]\n二行目\n[end]3\n";
    std::string crlf;
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    auto a = read(lf), b = read(crlf);
    EXPECT_EQ(a.pages, b.pages);
    EXPECT_EQ(a.mapId, b.mapId);
    EXPECT_EQ(et::prepare(crlf).image, "c01");
    EXPECT_EQ(a.pages.size(), 3u);
}

TEST(EventText, TheLineCursorNeverReadsPastItsList) {
    // One line padded with blanks and a CR comes back trimmed. After it last is set, the next call
    // gives nullopt, and the cursor stays at 1.
    std::vector<std::string> lines = {" 一 \r"};
    int cursor = 0;
    bool last = false;
    EXPECT_EQ(et::takeLine({lines, cursor, last}), "一");
    EXPECT_TRUE(last);
    EXPECT_EQ(et::takeLine({lines, cursor, last}), std::nullopt);
    EXPECT_EQ(cursor, 1);

    std::vector<std::string> none;
    cursor = 0;
    last = false;
    // An empty list still yields one empty line and then sets last, so readNext gives a page end
    // right away.
    EXPECT_EQ(et::takeLine({none, cursor, last}), "");
    EXPECT_TRUE(last);
    EXPECT_EQ(et::readNext({none, cursor, last}, 0, true).kind, et::LineKind::PageEnd);
}

TEST(EventText, SkipLooksAtTheLastLineOnly) {
    struct Case {
        std::vector<std::string> lines;
        std::optional<std::string> last;
        bool endMark;
    };
    const std::vector<Case> cases = {
        {{"一", "[end]3 \r"}, "[end]3", true},
        {{"[end]", "一"}, "一", false},
        {{"[end]"}, "[end]", true},
        {{}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        auto last = et::lastLine(c.lines);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(last && et::isEndMark(*last), c.endMark);
    }
    // A bare end mark has no map id; text that is not an end mark has none either.
    EXPECT_EQ(et::endMapId("[end]"), std::nullopt);
    EXPECT_EQ(et::endMapId("[end]12"), "12");
    EXPECT_EQ(et::endMapId("ab"), std::nullopt);
}

TEST(EventText, SpeedsOutOfRangeTakeTheNearest) {
    // Speeds are clamped to 1..5, and each step adds 10 to the delay, so -7 reads as 1 (delay 10)
    // and 99 as 5 (delay 50).
    const std::vector<std::pair<int, int>> cases = {{-7, 10}, {0, 10}, {1, 10}, {2, 20},
                                                    {3, 30},  {5, 50}, {6, 50}, {99, 50}};
    for (auto [speed, delay] : cases) {
        EXPECT_EQ(et::typingDelay(speed), delay) << speed;
        EXPECT_EQ(et::clampSpeed(speed), delay / 10) << speed;
    }
}
