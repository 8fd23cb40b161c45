/*
 * Tests of Regex: a pattern compiled with option flags is searched in a UTF-8 subject, optionally
 * from a byte offset, and yields a match whose groups, start and end offsets, and matched state
 * can be read. matches() succeeds only when one match spans the whole subject. Bad patterns and
 * subjects that are not UTF-8 throw fw::Error, and a moved-to Regex keeps matching.
 */
#include <gtest/gtest.h>

#include "fw/Error.h"
#include "fw/app/Regex.h"

using namespace fw;

TEST(Regex, SearchGivesGroupsAndOffsets) {
    struct Case {
        const char* pattern;
        unsigned flags;
        const char* subject;
        // The first expected group is the whole match, then each capture in order.
        std::vector<std::string> groups;  // empty: no match
    };
    const Case cases[] = {
        {"(\\d+)-(\\d+)", Regex::None, "page 12-34 end", {"12-34", "12", "34"}},
        {"ab", Regex::IgnoreCase, "xABy", {"AB"}},
        {"ab", Regex::None, "xABy", {}},
        {"a.b", Regex::None, "a\nb", {}},
        {"a.b", Regex::DotAll, "a\nb", {"a\nb"}},
        {"^b", Regex::None, "a\nb", {}},
        {"^b", Regex::Multiline, "a\nb", {"b"}},
        // UTF-8: "." is one character, \w knows Japanese letters.
        {"ソ(.)メ", Regex::None, "ソルメリカ", {"ソルメ", "ル"}},
        {"\\w+", Regex::None, "  体験版!", {"体験版"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.subject);
        auto m = Regex(c.pattern, c.flags).search(c.subject);
        // An empty groups list means that no match is expected.
        ASSERT_EQ(m.has_value(), !c.groups.empty());
        if (!m) continue;
        ASSERT_EQ(m->size(), c.groups.size());
        for (size_t i = 0; i < c.groups.size(); ++i) EXPECT_EQ(m->group(i), c.groups[i]);
    }

    // Searching from byte 5 skips the "12" at offsets 3 to 5, so the match is "345", and its
    // offsets still count from the start of the subject: 9 to 12.
    auto m = Regex("(\\d+)").search("ab 12 cd 345", 5);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->group(1), "345");
    EXPECT_EQ(m->start(0), 9u);
    EXPECT_EQ(m->end(0), 12u);
    // A start offset beyond the subject's three bytes gives no match rather than throwing.
    EXPECT_FALSE(Regex("x").search("abc", 4));  // past the end
}

TEST(Regex, UnmatchedOptionalGroupIsReportedAsSuch) {
    auto m = Regex("(a)|(b)").search("b");
    ASSERT_TRUE(m);
    // The size counts the whole match plus both captures, even though only one of the captures
    // took part.
    EXPECT_EQ(m->size(), 3u);
    EXPECT_FALSE(m->matched(1));
    EXPECT_EQ(m->group(1), "");
    EXPECT_EQ(m->start(1), std::string::npos);
    EXPECT_TRUE(m->matched(2));
    EXPECT_EQ(Regex("(a)|(b)").captureCount(), 2u);
}

TEST(Regex, MatchMustCoverTheWholeSubject) {
    Regex digits("\\d+");
    EXPECT_TRUE(digits.matches("2024"));
    EXPECT_FALSE(digits.matches("2024a"));
    EXPECT_FALSE(digits.matches("a2024"));
    // An empty subject fails because \d+ needs at least one digit.
    EXPECT_FALSE(digits.matches(""));
    // An alternative that matches a prefix must not be taken when another covers everything.
    EXPECT_TRUE(Regex("a|ab").matches("ab"));
}

TEST(Regex, FaultsAreErrors) {
    try {
        Regex bad("(unclosed");
        FAIL() << "compiled a bad pattern";
    } catch (const Error& e) {
        // The message must quote the pattern that failed to compile.
        EXPECT_NE(std::string(e.what()).find("(unclosed"), std::string::npos) << e.what();
    }
    // A subject that is not UTF-8 is a fault, not a silent mismatch.
    EXPECT_THROW(Regex("a").search("\xff\xfe"), Error);
}

TEST(Regex, MovedRegexStillMatches) {
    Regex a("x(y)");
    Regex b = std::move(a);
    auto m = b.search("axyz");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->group(1), "y");
}
