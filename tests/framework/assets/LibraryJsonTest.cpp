// The JSON beneath a library file: what is JSON is read as JSON means it (strings decoded,
// numbers at their value, members found whatever their order), and what is not is refused as
// "not JSON", however deep or large. nlohmann's reader is the reference for every case.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AssetsFixture.h"
#include "fw/display/Sprite.h"
#include "fw/text/TextField.h"

using namespace fw;

namespace {

const std::string kHead = R"("format": "fw-library", "version": 1)";

// A sprite whose one child is a text field holding `literal`, written as it stands in the file.
std::string textLibrary(const std::string& literal) {
    return "{" + kHead + R"(, "symbols": {"A": {"kind": "sprite", "instances": [{"text": {"width": 10, "height": 10, "text": )" +
           literal + R"(}}], "place": [{"i": 0}]}}})";
}

// A sprite whose one child is placed at x = `literal`.
std::string placeLibrary(const std::string& literal) {
    return "{" + kHead + R"(, "symbols": {"A": {"kind": "sprite", "instances": [{"shape": []}], "place": [{"i": 0, "x": )" +
           literal + "}]}}}";
}

// What the reference makes of a whole text: its document, or the start of the message the
// reader must give instead.
struct Reference {
    nlohmann::json doc;
    std::string refusal;
};

Reference reference(const std::string& text) {
    try {
        return {nlohmann::json::parse(text), ""};
    } catch (const nlohmann::json::out_of_range&) {
        return {{}, "a number beyond the range of a double"};
    } catch (const nlohmann::json::parse_error&) {
        return {{}, "not JSON"};
    }
}

// The library the reader makes of text; null, once the reader has been seen to refuse it for
// the reference's reason, when the reference refuses it.
std::shared_ptr<AssetLibrary> readUnlessRefused(const std::string& text, const Reference& ref) {
    if (ref.refusal.empty()) return AssetLibrary::parse(text, "j", "", "j.json");
    std::string message = errorOf([&] { AssetLibrary::parse(text, "j", "", "j.json"); });
    EXPECT_NE(message.find(ref.refusal), std::string::npos) << message;
    return nullptr;
}

std::shared_ptr<DisplayObject> onlyChild(const std::shared_ptr<AssetLibrary>& library) {
    auto sprite = std::dynamic_pointer_cast<Sprite>(library->createSymbol("A"));
    if (!sprite || sprite->numChildren() != 1) return nullptr;
    return sprite->getChildAt(0);
}

TEST(LibraryJsonTest, StringsAreReadAsTheReferenceReadsThem) {
    const std::vector<std::string> literals = {
        R"("plain")", R"("")", R"("\"\\\/\b\f\n\r\t")", R"("\u00e9\u3042\u0041")", R"("\ud83d\ude00")",
        "\"\xE3\x81\x82\xF0\x9F\x98\x80\xC3\xA9\"", R"("a\u0000b")",
        // refused
        R"("\ud83d")", R"("\ud83dx")", R"("\ude00")", R"("\ud83d\u0041")", R"("\u12G4")", R"("\u12")", R"("\x41")",
        "\"a\x01\"", "\"tab\there\"", "\"\xC0\x80\"", "\"\xE0\x80\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
        "\"\xE3\x81\"", "\"\x80\"", "\"\xFF\"", "\"\xF0\x9F\x98\"", R"("unclosed)", "'single'"};
    for (const std::string& literal : literals) {
        SCOPED_TRACE(literal);
        const std::string text = textLibrary(literal);
        Reference ref = reference(text);
        auto library = readUnlessRefused(text, ref);
        if (!library) continue;
        auto field = std::dynamic_pointer_cast<TextField>(onlyChild(library));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), ref.doc["symbols"]["A"]["instances"][0]["text"]["text"].get<std::string>());
    }
}

TEST(LibraryJsonTest, NumbersAreReadAsTheReferenceReadsThem) {
    const std::vector<std::string> literals = {
        "0", "-0", "7", "-12", "1.5", "-2.25e2", "1E3", "1e+2", "2.5E-3", "0.1", "1e-400", "-1e-400", "4.9e-324",
        "1.7976931348623157e308", "123456789012345678901234567890", "18446744073709551615", "18446744073709551616",
        "-9223372036854775808", "-9223372036854775809", "0.30000000000000004",
        // refused
        "1e400", "-1.8e308", "01", "-01", "1.", ".5", "+1", "-", "1e", "1e+", "--1", "0x10", "NaN", "Infinity", "1.2.3",
        "1 2", "tru", "nul"};
    for (const std::string& literal : literals) {
        SCOPED_TRACE(literal);
        const std::string text = placeLibrary(literal);
        Reference ref = reference(text);
        auto library = readUnlessRefused(text, ref);
        if (!library) continue;
        auto child = onlyChild(library);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->x(), ref.doc["symbols"]["A"]["place"][0]["x"].get<double>());
    }
}

TEST(LibraryJsonTest, DocumentsAreTakenOrRefusedAsTheReferenceDoes) {
    const std::string symbols = R"("symbols": {"A": {"kind": "sprite"}})";
    const std::vector<std::string> texts = {
        "{" + kHead + "}", "\xEF\xBB\xBF{" + kHead + "}", " \t\r\n{" + kHead + "}\n\n", "{" + kHead + "," + symbols + "}",
        // refused
        "", "   ", "\xEF\xBB{" + kHead + "}", "{" + kHead + ",}", "{" + kHead + "} x", "{" + kHead + "}}",
        "{" + kHead + ", \"symbols\" {}}", "{" + kHead + ", \"symbols\": {\"A\": {\"kind\": \"sprite\",}}}",
        "{" + kHead + ", symbols: {}}", "{" + kHead + ", \"assets\": [,]}", "{" + kHead + ", \"assets\": [1 2]}",
        "{" + kHead + " /* note */}", "{" + kHead, "[" + kHead + "]"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Reference ref = reference(text);
        EXPECT_NO_THROW(readUnlessRefused(text, ref));
    }
}

// Objects of many members find each of them, and refuse a key given twice however far apart.
TEST(LibraryJsonTest, ManySymbolsAreEachFoundAndARepeatedOneIsRefused) {
    std::string symbols;
    for (int n = 59; n >= 0; --n) symbols += (symbols.empty() ? "" : ", ") + ("\"S" + std::to_string(n) + "\": {\"kind\": \"sprite\"}");
    auto library = AssetLibrary::parse("{" + kHead + ", \"symbols\": {" + symbols + "}}", "j", "", "j.json");
    for (int n = 0; n < 60; ++n) EXPECT_TRUE(library->createSymbol("S" + std::to_string(n))) << n;

    std::string message = errorOf([&] {
        AssetLibrary::parse("{" + kHead + ", \"symbols\": {" + symbols + ", \"S7\": {\"kind\": \"sprite\"}}}", "j", "", "j.json");
    });
    EXPECT_NE(message.find("symbols[\"S7\"]: key \"S7\" given twice"), std::string::npos) << message;
}

// Nesting is bounded by memory alone: a deep file is read without recursion, and refused for
// what it holds.
TEST(LibraryJsonTest, DeepNestingIsRefusedForWhatItHolds) {
    const size_t depth = 200000;
    std::string deep = "{" + kHead + ", \"assets\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    std::string message = errorOf([&] { AssetLibrary::parse(deep, "j", "", "j.json"); });
    EXPECT_NE(message.find("assets[0]: expected an object, found an array"), std::string::npos) << message;

    std::string unclosed = "{" + kHead + ", \"assets\": " + std::string(depth, '[') + "}";
    message = errorOf([&] { AssetLibrary::parse(unclosed, "j", "", "j.json"); });
    EXPECT_NE(message.find("not JSON"), std::string::npos) << message;
}

}  // namespace
