/*
 * Converts loosely typed attribute values (none, bool, number or string) into the fields of a
 * window or context record, chosen by attribute name. Two static tables map each name to a setter
 * closure built from the flag, integer and clearable factories, which sit on the toBool, toInt and
 * toNumber converters. setWindowAttribute and setContextAttribute look the name up and report
 * UnknownName, BadValue or Set. A setter that refuses a value leaves its field untouched.
 * attributeValueText and describeAttributeValue turn values back into text.
 */
#include "fw/app/WindowAttributes.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

namespace fw {

namespace {

// Accepts a bool, a number that is exactly 0 or 1, or the strings "true", "1", "false" and "0".
// Anything else, such as 2.0, "yes" or none, yields nullopt, and the caller reports BadValue.
std::optional<bool> toBool(const AttributeValue& v) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto d = std::get_if<double>(&v)) {
        if (*d == 0) return false;
        if (*d == 1) return true;
        return std::nullopt;
    }
    if (auto s = std::get_if<std::string>(&v)) {
        if (*s == "true" || *s == "1") return true;
        if (*s == "false" || *s == "0") return false;
    }
    return std::nullopt;
}

// Takes one optional sign and an optional 0x or 0X prefix, then digits in that base. For example,
// "-0x1F" gives -31. "0x" alone is too short for the prefix test, so it is read in base 10:
// strtoll stops at the x and the string is refused.
std::optional<long long> parseInteger(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    int base = 10;
    if (s.size() - i > 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // strtoll alone would accept leading blanks, a second sign and trailing garbage.
    if (i >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    // Cleared so that ERANGE can only come from this strtoll call.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str() + i, &end, base);
    if (errno == ERANGE || *end != '\0') return std::nullopt;
    return negative ? -v : v;
}

// A double must be finite, whole and within int range: 3.0 gives 3, while 3.5 or 1e10 give
// nullopt. A string goes through parseInteger and the same range check. A bool has no branch here,
// so true is never read as 1.
std::optional<int> toInt(const AttributeValue& v) {
    if (auto d = std::get_if<double>(&v)) {
        if (!std::isfinite(*d) || *d != std::floor(*d) || *d < INT_MIN || *d > INT_MAX) return std::nullopt;
        return static_cast<int>(*d);
    }
    if (auto s = std::get_if<std::string>(&v)) {
        auto n = parseInteger(*s);
        if (!n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
        return static_cast<int>(*n);
    }
    return std::nullopt;
}

std::optional<double> toNumber(const AttributeValue& v) {
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto s = std::get_if<std::string>(&v)) {
        // strtod skips leading blanks on its own, so they are refused here. The end check below
        // then refuses trailing characters.
        if (s->empty() || std::isspace(static_cast<unsigned char>((*s)[0]))) return std::nullopt;
        char* end = nullptr;
        double d = std::strtod(s->c_str(), &end);
        if (*end != '\0') return std::nullopt;
        return d;
    }
    return std::nullopt;
}

// A whole number below 1e15 in magnitude prints without a decimal point, so 60.0 gives "60". Any
// other value uses %.17g, so 2.5 gives "2.5".
std::string numberText(double d) {
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

bool isNone(const AttributeValue& v) { return std::holds_alternative<std::monostate>(v); }

template <class Record>
using Setter = std::function<bool(Record&, const AttributeValue&)>;

template <class Record>
Setter<Record> flag(bool Record::*field) {
    // The field is written only when the conversion succeeds, so a bad value keeps the old
    // setting.
    return [field](Record& r, const AttributeValue& v) {
        auto b = toBool(v);
        if (b) r.*field = *b;
        return b.has_value();
    };
}

template <class Record>
Setter<Record> integer(int Record::*field, int minimum = INT_MIN) {
    // width and height pass a minimum of 0, so -1 is refused. With the default minimum, any int is
    // accepted.
    return [field, minimum](Record& r, const AttributeValue& v) {
        auto n = toInt(v);
        if (!n || *n < minimum) return false;
        r.*field = *n;
        return true;
    };
}

// A field that may be unset: none clears it, anything else must convert.
template <class Record, class T>
Setter<Record> clearable(std::optional<T> Record::*field, std::optional<T> (*convert)(const AttributeValue&)) {
    // convert is toInt for x and y, and attributeValueText for element. That means a bool true
    // given for element is stored as the text "true".
    return [field, convert](Record& r, const AttributeValue& v) {
        if (isNone(v)) {
            (r.*field).reset();
            return true;
        }
        auto value = convert(v);
        if (value) r.*field = *value;
        return value.has_value();
    };
}

// Built once, on the first call. std::less<> lets find and count take a string_view without
// building a string. "parameters" and "context" are known names whose setter always returns false,
// so they give BadValue rather than UnknownName.
const std::map<std::string, Setter<WindowAttributes>, std::less<>>& windowSetters() {
    using W = WindowAttributes;
    static const std::map<std::string, Setter<W>, std::less<>> table = {
        {"allowHighDPI", flag(&W::allowHighDPI)},
        {"alwaysOnTop", flag(&W::alwaysOnTop)},
        {"borderless", flag(&W::borderless)},
        {"element", clearable(&W::element, attributeValueText)},
        {"frameRate",
         [](W& r, const AttributeValue& v) {
             // The loop divides by the frame rate: zero, negative or NaN would stall it.
             auto d = toNumber(v);
             if (!d || !std::isfinite(*d) || *d <= 0) return false;
             r.frameRate = *d;
             return true;
         }},
        {"fullscreen", flag(&W::fullscreen)},
        {"height", integer(&W::height, 0)},
        {"hidden", flag(&W::hidden)},
        {"maximized", flag(&W::maximized)},
        {"minimized", flag(&W::minimized)},
        {"parameters", [](W&, const AttributeValue&) { return false; }},
        {"resizable", flag(&W::resizable)},
        {"title",
         [](W& r, const AttributeValue& v) {
             // Any value other than none becomes the title, so the number 2 gives the title "2".
             auto t = attributeValueText(v);
             if (t) r.title = *t;
             return t.has_value();
         }},
        {"width", integer(&W::width, 0)},
        {"x", clearable(&W::x, toInt)},
        {"y", clearable(&W::y, toInt)},
        {"context", [](W&, const AttributeValue&) { return false; }},
    };
    return table;
}

const std::map<std::string, Setter<ContextAttributes>, std::less<>>& contextSetters() {
    using C = ContextAttributes;
    // background is the only integer here with no lower bound, so negative values pass.
    static const std::map<std::string, Setter<C>, std::less<>> table = {
        {"antialiasing", integer(&C::antialiasing, 0)},
        {"background", integer(&C::background)},
        {"colorDepth", integer(&C::colorDepth, 0)},
        {"depth", flag(&C::depth)},
        {"hardware", flag(&C::hardware)},
        {"stencil", flag(&C::stencil)},
        {"type", clearable(&C::type, attributeValueText)},
        {"vsync", flag(&C::vsync)},
    };
    return table;
}

}  // namespace

AttributeResult setWindowAttribute(WindowAttributes& attributes, std::string_view name, const AttributeValue& value) {
    auto it = windowSetters().find(name);
    if (it == windowSetters().end()) return AttributeResult::UnknownName;
    // The setter's bool alone picks between Set and BadValue.
    return it->second(attributes, value) ? AttributeResult::Set : AttributeResult::BadValue;
}

AttributeResult setContextAttribute(ContextAttributes& attributes, std::string_view name, const AttributeValue& value) {
    auto it = contextSetters().find(name);
    if (it == contextSetters().end()) return AttributeResult::UnknownName;
    return it->second(attributes, value) ? AttributeResult::Set : AttributeResult::BadValue;
}

// This is also true for names whose setter refuses every value, such as "context".
bool isWindowAttribute(std::string_view name) { return windowSetters().count(name) > 0; }
bool isContextAttribute(std::string_view name) { return contextSetters().count(name) > 0; }

std::optional<std::string> attributeValueText(const AttributeValue& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto d = std::get_if<double>(&v)) return numberText(*d);
    if (auto b = std::get_if<bool>(&v)) return std::string(*b ? "true" : "false");
    return std::nullopt;
}

std::string describeAttributeValue(const AttributeValue& value) {
    if (isNone(value)) return "none";
    // Strings are quoted so that "1" and 1 read differently. none is handled first because
    // attributeValueText gives no text for it, and the dereference below needs a value.
    if (auto s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
    return *attributeValueText(value);
}

}  // namespace fw
