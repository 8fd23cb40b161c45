// Reads the JSON of an asset library (FORMAT.md) into symbol definitions and an asset
// table. Every value is checked for its type and range before it is used, so that a damaged
// file ends in one fw::Error that says where the fault is instead of in a crash later.
#include "LibraryReader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "JsonDocument.h"
#include "SymbolSpans.h"
#include "fw/Error.h"

namespace fw {

namespace {

using json::Value;

// The only format version this reader accepts: the file's "version" must equal it exactly, and any
// other integer is refused with both numbers in the message.
constexpr int kFormatVersion = 1;

// A fault in the file at a place such as symbols["Walk"].frames[2].place[0].i.
struct Malformed {
    // Already carries the place prefix when there is one; read wraps it once more in an fw::Error
    // that adds the library's name and source.
    std::string message;
};

// Adds quotes without escaping, so a name holding a quote or a control character appears in
// messages as it is.
std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Where a value is in the file: a name such as "version" or symbols["Walk"], then keys after a
// dot and indices in brackets, e.g. symbols["Walk"].frames[2].place[0].i. Built step by step as
// the reader goes down, each step pointing at the one above, and spelled out only for a fault.
class Place {
public:
    // Implicit on purpose: string literals such as "top level" or "format" and built strings such
    // as symbols["X"] can be passed wherever a Place is wanted.
    Place(const char* name) : name_(name) {}
    Place(std::string name) : name_(std::move(name)) {}
    // A child keeps only a pointer to its parent, so the parent must outlive it; copying is
    // deleted, and each Place is built on the stack or as a temporary within the call that uses
    // it.
    Place(const Place& parent, const char* key) : parent_(&parent), key_(key) {}
    Place(const Place& parent, size_t index) : parent_(&parent), index_(index) {}
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    // Gives the root spelling symbols["Walk"] for key Walk; placeOf spells faults found by the
    // JSON reader the same way.
    static Place symbol(std::string_view name) { return Place("symbols[" + inQuotes(name) + "]"); }

    // Walks up to the root on each call, so the cost is paid only when a fault is reported.
    // Example: symbol("Walk"), then "frames", then 2, then "place", then 0, then "i" gives
    // symbols["Walk"].frames[2].place[0].i. A key under an empty name stands alone, with no
    // leading dot.
    std::string str() const {
        if (!parent_) return name_;
        std::string above = parent_->str();
        if (key_) return above.empty() ? std::string(key_) : above + "." + key_;
        return above + "[" + std::to_string(index_) + "]";
    }

private:
    // Null only for a root, whose text is name_; for a child, a non-null key_ marks a key step and
    // a null one an index step.
    const Place* parent_ = nullptr;
    std::string name_;
    const char* key_ = nullptr;
    size_t index_ = 0;
};

// With an empty place, as for syntax faults, the message stands alone; otherwise it reads "place:
// what".
[[noreturn]] void fail(const Place& where, const std::string& what) {
    std::string w = where.str();
    throw Malformed{w.empty() ? what : w + ": " + what};
}

Place at(const Place& where, const char* key) { return Place(where, key); }
Place at(const Place& where, size_t index) { return Place(where, index); }

// The default branch covers Integer, Unsigned and Float, so every kind of number is reported
// alike.
const char* typeName(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return "null";
        case Value::Type::Boolean: return "a boolean";
        case Value::Type::String: return "a string";
        case Value::Type::Array: return "an array";
        case Value::Type::Object: return "an object";
        default: return "a number";
    }
}

[[noreturn]] void wrongType(const Value& v, const Place& where, const char* wanted) {
    fail(where, std::string("expected ") + wanted + ", found " + typeName(v));
}

// Returns its argument so a check and a use can share one expression.
const Value& object(const Value& v, const Place& where) {
    if (!v.isObject()) wrongType(v, where, "an object");
    return v;
}

const Value& array(const Value& v, const Place& where) {
    if (!v.isArray()) wrongType(v, where, "an array");
    return v;
}

// Rejects keys the format does not know: a misspelt key would otherwise be ignored silently.
void onlyKeys(const Value& obj, const Place& where, std::initializer_list<const char*> known) {
    // Compares each member against each allowed name, which stays cheap because the lists hold at
    // most ten names. Nothing is checked after the first unknown key: it alone is reported.
    for (size_t m = 0; m < obj.size(); ++m) {
        bool ok = false;
        for (const char* k : known) ok = ok || obj.key(m) == k;
        if (!ok) fail(where, "unknown key " + inQuotes(obj.key(m)));
    }
}

// Null only when the key is absent; a key written with the JSON value null is found and then
// refused by the type check of whoever reads it.
const Value* optional(const Value& obj, const char* key) { return obj.find(key); }

const Value& required(const Value& obj, const char* key, const Place& where) {
    const Value* found = obj.find(key);
    if (!found) fail(where, std::string("missing ") + inQuotes(key));
    return *found;
}

// Any of the three number kinds is turned into a double; values that are not finite are refused so
// that no later arithmetic sees an infinity or NaN.
double number(const Value& v, const Place& where) {
    if (!v.isNumber()) wrongType(v, where, "a number");
    double d = v.number();
    if (!std::isfinite(d)) fail(where, "not a finite number");
    return d;
}

// Both bounds are inclusive: alpha accepts exactly 0 and exactly 1.
double numberIn(const Value& v, const Place& where, double lo, double hi) {
    double d = number(v, where);
    if (d < lo || d > hi) fail(where, "out of range");
    return d;
}

// Unsigned values above INT64_MAX are clamped to INT64_MAX rather than wrapping to a negative
// number, so 18446744073709551615 still exceeds hi and fails as out of range. The cast to int is
// exact only because every caller passes bounds that fit an int.
int integer(const Value& v, const Place& where, long long lo, long long hi) {
    if (!v.isInteger()) wrongType(v, where, "an integer");
    long long n = v.isUnsigned() ? static_cast<long long>(std::min<uint64_t>(v.unsignedInteger(), INT64_MAX))
                                          : v.integer();
    if (n < lo || n > hi) fail(where, "out of range");
    return static_cast<int>(n);
}

bool boolean(const Value& v, const Place& where) {
    if (!v.isBoolean()) wrongType(v, where, "a boolean");
    return v.boolean();
}

std::string_view stringView(const Value& v, const Place& where) {
    if (!v.isString()) wrongType(v, where, "a string");
    return v.string();
}

std::string string(const Value& v, const Place& where) { return std::string(stringView(v, where)); }

// 0xRRGGBB as an integer or as "#RRGGBB".
uint32_t color(const Value& v, const Place& where) {
    // A string must be exactly '#' and six hex digits in either case. Example "#ff8000": digits f,
    // f, 8, 0, 0, 0 fold as c*16+d into 255, 4088, 65408, 1046528, 16744448, which is 0xFF8000.
    if (v.isString()) {
        const std::string_view s = v.string();
        if (s.size() != 7 || s[0] != '#') fail(where, "a colour must be \"#RRGGBB\"");
        uint32_t c = 0;
        for (size_t i = 1; i < 7; ++i) {
            char ch = s[i];
            int d = ch >= '0' && ch <= '9' ? ch - '0'
                  : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                  : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) fail(where, "a colour must be \"#RRGGBB\"");
            c = c * 16 + static_cast<uint32_t>(d);
        }
        return c;
    }
    // An integer is bounded to 0..0xFFFFFF, so no alpha byte can ride in a colour.
    if (!v.isInteger()) wrongType(v, where, "a colour (\"#RRGGBB\" or an integer)");
    return static_cast<uint32_t>(integer(v, where, 0, 0xFFFFFF));
}

// Requires exactly N numbers, and each element's fault names its own index, e.g. ....matrix[4].
template <size_t N>
std::array<double, N> numbers(const Value& v, const Place& where) {
    array(v, where);
    if (v.size() != N) fail(where, "expected " + std::to_string(N) + " numbers");
    std::array<double, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = number(v[i], at(where, i));
    return out;
}

// The six numbers go to Matrix in file order: a, b, c, d, tx, ty.
Matrix matrix(const Value& v, const Place& where) {
    auto m = numbers<6>(v, where);
    return Matrix(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// ---- shapes ----

using Op = GraphicsCommand::Op;

// How many numbers a kept command has: what reading writes and replaying takes.
size_t numberCount(Op op) {
    // The contract between shape and replayShape: reading must push exactly this many numbers per
    // op, because replay advances its number cursor by this count after each op. A mismatch would
    // shift every later command's arguments.
    switch (op) {
        case Op::BeginFill: return 1;  // alpha
        case Op::LineStyle: return 2;  // thickness, alpha
        case Op::MoveTo:
        case Op::LineTo: return 2;
        case Op::CurveTo: return 4;
        case Op::CubicTo: return 6;
        case Op::Rect: return 4;
        case Op::RoundRect: return 6;
        case Op::Circle: return 3;
        case Op::Ellipse: return 4;
        case Op::BeginGradientFill:
        case Op::BeginBitmapFill:
        case Op::EndFill: return 0;
    }
    // Reached only for a byte outside the listed ops.
    return 0;
}

// Reads the numeric arguments of a geometry command from index 1 on: `count` required,
// `optionalCount` more allowed, those left out kept as `missing`.
void args(const Value& cmd, const Place& where, Op op, size_t count, size_t optionalCount, double missing,
          ShapeDef& out) {
    // The caller has already refused an empty command, so subtracting one cannot wrap. Example
    // roundRect (count 5, one optional): 5 or 6 numbers pass, 4 fails with "takes 5 or 6 numbers".
    size_t given = cmd.size() - 1;
    if (given < count || given > count + optionalCount)
        fail(where, inQuotes(cmd[0].string()) + " takes " + std::to_string(count) +
                        (optionalCount ? " or " + std::to_string(count + optionalCount) : "") + " numbers");
    for (size_t i = 0; i < given; ++i) out.numbers.push_back(number(cmd[1 + i], at(where, 1 + i)));
    // Pads up to numberCount so that each op always holds its full count. Only roundRect has fewer
    // required numbers than it keeps: given 5, one `missing` value is appended as the sixth.
    for (size_t i = given; i < numberCount(op); ++i) out.numbers.push_back(missing);
    out.ops.push_back(static_cast<uint8_t>(op));
}

// Builds parallel streams: one op byte per command, plus the numbers, colours and gradients it
// needs, each appended in command order. replayShape consumes them with one cursor per stream in
// that same order.
ShapeDef shape(const Value& v, const Place& where) {
    array(v, where);
    // Checked before anything is reserved, so a huge array cannot make the reserve below allocate
    // without bound.
    if (v.size() > static_cast<size_t>(limits::kShapeCommands)) fail(where, "too many drawing commands");
    ShapeDef out;
    out.ops.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Place w = at(where, i);
        const Value& cmd = array(v[i], w);
        if (cmd.empty()) fail(w, "empty drawing command");
        const std::string_view op = stringView(cmd[0], at(w, size_t{0}));
        if (op == "fill") {
            // ["fill", colour, alpha?]
            if (cmd.size() < 2 || cmd.size() > 3) fail(w, "\"fill\" takes a colour and an optional alpha");
            out.colors.push_back(color(cmd[1], at(w, 1)));
            // A fill keeps one colour and one alpha, with alpha 1 when left out, which matches
            // numberCount(BeginFill) of one.
            out.numbers.push_back(cmd.size() > 2 ? numberIn(cmd[2], at(w, 2), 0, 1) : 1.0);
            out.ops.push_back(static_cast<uint8_t>(Op::BeginFill));
        } else if (op == "gradient") {
            // ["gradient", "linear"|"radial", [[colour, alpha, ratio], ...], [a,b,c,d,tx,ty]]
            if (cmd.size() != 4) fail(w, "\"gradient\" takes a kind, stops and a box matrix");
            ShapeDef::Gradient g;
            const std::string kind = string(cmd[1], at(w, 1));
            // Checked here, rather than through kind's own Place, so the fault names the element,
            // e.g. ....shape[3][1].
            if (kind != "linear" && kind != "radial") fail(at(w, 1), "expected \"linear\" or \"radial\"");
            g.radial = kind == "radial";
            const Place stopsAt = at(w, 2);
            const Value& stops = array(cmd[2], stopsAt);
            // Between 1 and limits::kGradientStops stops; an empty list is refused.
            if (stops.empty() || stops.size() > static_cast<size_t>(limits::kGradientStops))
                fail(stopsAt, "a gradient needs 1 to " + std::to_string(limits::kGradientStops) + " stops");
            for (size_t s = 0; s < stops.size(); ++s) {
                const Place sw = at(stopsAt, s);
                const Value& stop = array(stops[s], sw);
                if (stop.size() != 3) fail(sw, "a stop is [colour, alpha, ratio]");
                // Each stop is read as colour, alpha in 0..1 and ratio in 0..255, in that order.
                g.stops.push_back({color(stop[0], at(sw, size_t{0})), numberIn(stop[1], at(sw, 1), 0, 1),
                                   numberIn(stop[2], at(sw, 2), 0, 255)});
            }
            g.matrix = matrix(cmd[3], at(w, 3));
            // Gradients get their own list rather than the number stream; replay steps through
            // them once per BeginGradientFill.
            out.gradients.push_back(std::move(g));
            out.ops.push_back(static_cast<uint8_t>(Op::BeginGradientFill));
        } else if (op == "line") {
            // ["line", thickness, colour?, alpha?]; thickness 0 turns strokes off
            if (cmd.size() < 2 || cmd.size() > 4) fail(w, "\"line\" takes a thickness, a colour and an alpha");
            // Thickness in 0..1e4; a left-out colour becomes 0 and a left-out alpha 1. That is two
            // numbers and one colour, as numberCount(LineStyle) and replay expect.
            out.numbers.push_back(numberIn(cmd[1], at(w, 1), 0, 1e4));
            out.colors.push_back(cmd.size() > 2 ? color(cmd[2], at(w, 2)) : 0);
            out.numbers.push_back(cmd.size() > 3 ? numberIn(cmd[3], at(w, 3), 0, 1) : 1.0);
            out.ops.push_back(static_cast<uint8_t>(Op::LineStyle));
        } else if (op == "endFill") {
            if (cmd.size() != 1) fail(w, "\"endFill\" takes nothing");
            out.ops.push_back(static_cast<uint8_t>(Op::EndFill));
        } else {
            // Looked up in place: a library has tens of thousands of these.
            struct Geometry {
                std::string_view name;
                Op op;
                size_t count;
            };
            // The count here is the required number of arguments. Only roundRect's differs from
            // numberCount, by the one optional number.
            static constexpr Geometry geometry[] = {
                {"moveTo", Op::MoveTo, 2}, {"lineTo", Op::LineTo, 2}, {"circle", Op::Circle, 3},
                {"curveTo", Op::CurveTo, 4}, {"rect", Op::Rect, 4}, {"roundRect", Op::RoundRect, 5},
                {"ellipse", Op::Ellipse, 4}, {"cubicTo", Op::CubicTo, 6}};
            const Geometry* g = std::find_if(std::begin(geometry), std::end(geometry),
                                             [op](const Geometry& known) { return known.name == op; });
            if (g == std::end(geometry)) fail(at(w, size_t{0}), "unknown drawing command " + inQuotes(op));
            // A round rectangle's ellipse height, when left out, is its width.
            bool round = g->op == Op::RoundRect;
            // The left-out sixth number of a round rectangle is stored as -1; no other command has
            // an optional number, so -1 is never padded in for them.
            args(cmd, w, g->op, g->count, round ? 1 : 0, -1, out);
        }
    }
    // Drops the spare capacity left by push_back in the number and colour streams, since every
    // shape of the library stays in memory. ops was reserved at its exact size.
    out.numbers.shrink_to_fit();
    out.colors.shrink_to_fit();
    return out;
}

// ---- instances and placements ----

TextDef text(const Value& v, const Place& where) {
    // Only width and height are required, each in 0..1e6; every other key left out keeps TextDef's
    // own default.
    object(v, where);
    onlyKeys(v, where, {"width", "height", "text", "font", "size", "color", "align", "type", "multiline", "wordWrap"});
    TextDef t;
    t.width = numberIn(required(v, "width", where), at(where, "width"), 0, 1e6);
    t.height = numberIn(required(v, "height", where), at(where, "height"), 0, 1e6);
    if (auto* p = optional(v, "text")) t.text = string(*p, at(where, "text"));
    if (auto* p = optional(v, "font")) t.format.font = string(*p, at(where, "font"));
    if (auto* p = optional(v, "size")) t.format.size = numberIn(*p, at(where, "size"), 0, 10000);
    if (auto* p = optional(v, "color")) t.format.color = color(*p, at(where, "color"));
    if (auto* p = optional(v, "align")) {
        // A name the lookup does not know leaves a result that tests false, and that becomes the
        // fault listing the accepted names.
        t.format.align = textFormatAlignFromName(string(*p, at(where, "align")));
        if (!t.format.align) fail(at(where, "align"), "expected \"left\", \"center\", \"right\" or \"justify\"");
    }
    if (auto* p = optional(v, "type")) {
        auto type = textFieldTypeFromName(string(*p, at(where, "type")));
        if (!type) fail(at(where, "type"), "expected \"dynamic\" or \"input\"");
        t.type = *type;
    }
    if (auto* p = optional(v, "multiline")) t.multiline = boolean(*p, at(where, "multiline"));
    if (auto* p = optional(v, "wordWrap")) t.wordWrap = boolean(*p, at(where, "wordWrap"));
    return t;
}

// kinds counts symbol, shape, bitmap and text; smoothing is not a kind. An instance with none, or
// with two, fails after every key present has been read.
std::shared_ptr<const InstanceDef> instance(const Value& v, const Place& where, const std::string& ownLibrary) {
    object(v, where);
    onlyKeys(v, where, {"name", "symbol", "shape", "bitmap", "smoothing", "text"});
    auto def = std::make_shared<InstanceDef>();
    if (auto* p = optional(v, "name")) def->name = string(*p, at(where, "name"));
    int kinds = 0;
    if (auto* p = optional(v, "symbol")) {
        ++kinds;
        std::string id = string(*p, at(where, "symbol"));
        def->kind = InstanceDef::Kind::Symbol;
        // Splits at the first colon only: "lib:a:b" names symbol "a:b" in library "lib". A prefix
        // equal to this library's own name is cleared, so with own "ui", "ui:Button" is read as
        // local "Button" and is checked and nested as a local reference.
        auto colon = id.find(':');
        if (colon == std::string::npos) {
            def->symbol = id;
        } else {
            def->library = id.substr(0, colon);
            def->symbol = id.substr(colon + 1);
            if (def->library.empty()) fail(at(where, "symbol"), "empty library name in " + inQuotes(id));
            if (def->library == ownLibrary) def->library.clear();
        }
    }
    if (auto* p = optional(v, "shape")) {
        ++kinds;
        def->kind = InstanceDef::Kind::Shape;
        def->shape = shape(*p, at(where, "shape"));
    }
    if (auto* p = optional(v, "bitmap")) {
        ++kinds;
        def->kind = InstanceDef::Kind::Bitmap;
        def->bitmap = string(*p, at(where, "bitmap"));
    }
    if (auto* p = optional(v, "smoothing")) {
        // Relies on bitmap being read before smoothing: a smoothing key with a symbol or a shape
        // instance fails here, while one given alongside text as well as bitmap is refused later
        // by the kinds count.
        if (def->kind != InstanceDef::Kind::Bitmap || !optional(v, "bitmap"))
            fail(at(where, "smoothing"), "only a bitmap has smoothing");
        def->smoothing = boolean(*p, at(where, "smoothing"));
    }
    if (auto* p = optional(v, "text")) {
        ++kinds;
        def->kind = InstanceDef::Kind::Text;
        def->text = std::make_unique<const TextDef>(text(*p, at(where, "text")));
    }
    if (kinds != 1) fail(where, "an instance needs exactly one of \"symbol\", \"shape\", \"bitmap\" or \"text\"");
    return def;
}

std::vector<std::shared_ptr<const InstanceDef>> instances(const Value& symbol, const Place& where,
                                                          const std::string& ownLibrary) {
    std::vector<std::shared_ptr<const InstanceDef>> out;
    const Value* list = optional(symbol, "instances");
    // A symbol without "instances" has an empty list, and every placement index against it is then
    // out of range.
    if (!list) return out;
    const Place w = at(where, "instances");
    array(*list, w);
    if (list->size() > static_cast<size_t>(limits::kInstances)) fail(w, "too many instances");
    for (size_t i = 0; i < list->size(); ++i) out.push_back(instance((*list)[i], at(w, i), ownLibrary));
    return out;
}

// "i" indexes the symbol's own instance list, so a placement can only show an instance declared in
// the same symbol.
TimelinePlacement placement(const Value& v, const Place& where, size_t instanceCount) {
    object(v, where);
    onlyKeys(v, where, {"i", "matrix", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "colorTransform"});
    TimelinePlacement p;
    const Value& i = required(v, "i", where);
    if (!i.isInteger()) wrongType(i, at(where, "i"), "an integer");
    // An unsigned value is compared as uint64_t so a huge index cannot wrap; a signed one must lie
    // in 0..instanceCount-1.
    if (i.isUnsigned() ? i.unsignedInteger() >= instanceCount
                               : (i.integer() < 0 || i.integer() >= static_cast<long long>(instanceCount)))
        fail(at(where, "i"), "out of range");
    p.instance = static_cast<int>(i.integer());  // in range, checked above
    if (auto* m = optional(v, "matrix")) {
        // A matrix replaces all five transform keys, while alpha, visible and colorTransform may
        // still go with it.
        for (const char* k : {"x", "y", "scaleX", "scaleY", "rotation"})
            if (optional(v, k)) fail(where, std::string("\"matrix\" and ") + inQuotes(k) + " exclude each other");
        p.matrix = matrix(*m, at(where, "matrix"));
    } else {
        auto get = [&](const char* k, double d) {
            const Value* n = optional(v, k);
            return n ? number(*n, at(where, k)) : d;
        };
        // Only finiteness is checked here, not range: a scale of 0 or a negative scale is
        // accepted.
        double x = get("x", 0), y = get("y", 0), sx = get("scaleX", 1), sy = get("scaleY", 1);
        double radians = get("rotation", 0) * std::numbers::pi / 180.0;
        double cs = std::cos(radians), sn = std::sin(radians);
        // Scale, then rotate, then translate. Example: rotation 90 with scales 1 gives cs near 0
        // and sn of 1, so the matrix is (0, 1, -1, 0, x, y).
        p.matrix = Matrix(sx * cs, sx * sn, -sy * sn, sy * cs, x, y);
    }
    if (auto* a = optional(v, "alpha")) p.alpha = numberIn(*a, at(where, "alpha"), 0, 1);
    if (auto* b = optional(v, "visible")) p.visible = boolean(*b, at(where, "visible"));
    if (auto* ct = optional(v, "colorTransform")) {
        auto c = numbers<8>(*ct, at(where, "colorTransform"));
        ColorTransform read(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
        // An identity transform leaves the pointer empty, so placements without a tint carry no
        // transform at all.
        if (!read.isIdentity()) p.colorTransform = std::make_shared<const ColorTransform>(read);
    }
    return p;
}

// A list of placements: each instance at most once, bottom to top.
std::vector<TimelinePlacement> placements(const Value& v, const Place& where, size_t instanceCount) {
    array(v, where);
    std::vector<TimelinePlacement> out;
    out.reserve(v.size());
    std::set<int> seen;
    for (size_t i = 0; i < v.size(); ++i) {
        out.push_back(placement(v[i], at(where, i), instanceCount));
        if (!seen.insert(out.back().instance).second)
            fail(at(at(where, i), "i"), "instance " + std::to_string(out.back().instance) + " is placed twice");
    }
    return out;
}

// ---- parsing ----

// The place of a value the JSON reader refused, spelled as the places of other faults are.
std::string placeOf(const std::vector<json::Step>& steps) {
    std::string where;
    for (const json::Step& step : steps) {
        if (step.isIndex) {
            where += "[" + std::to_string(step.index) + "]";
        } else if (where == "symbols") {
            where = "symbols[" + inQuotes(step.key) + "]";
        } else {
            where = where.empty() ? step.key : where + "." + step.key;
        }
    }
    return where.empty() ? "top level" : where;
}

// The whole text as JSON. Besides what is not JSON, a number beyond a double and a key given
// twice in one object are refused, by place.
json::Document parseJson(const std::string& text) {
    try {
        return json::Document::parse(text);
    } catch (const json::Fault& fault) {
        if (fault.kind == json::Fault::Kind::Syntax) fail("", "not JSON: " + fault.message);
        fail(placeOf(fault.place), fault.message);
    }
}

// Symbols of the library that contain each other, directly or through others, or that nest
// deeper than creating them may: both are refused here, without recursion, since the chain
// in a file may be as long as the file allows.
void checkNesting(const std::map<std::string, std::shared_ptr<SymbolDef>>& symbols) {
    auto children = [&](const std::string& name) {
        std::vector<const std::string*> out;
        // The pointers point at strings inside the InstanceDefs, which the map's shared_ptrs keep
        // in place for the whole walk.
        for (const auto& d : symbols.at(name)->instances)
            if (d->kind == InstanceDef::Kind::Symbol && d->library.empty()) out.push_back(&d->symbol);
        return out;
    };
    struct Visit {
        const std::string* name;
        std::vector<const std::string*> children;
        size_t next = 0;
        int height = 1;  // symbols in the longest chain from here down, this one included
    };
    std::map<std::string, int> height;  // finished symbols
    std::set<std::string> open;          // the symbols on the current path
    for (const auto& entry : symbols) {
        if (height.count(entry.first)) continue;
        std::vector<Visit> path{{&entry.first, children(entry.first)}};
        open.insert(entry.first);
        while (!path.empty()) {
            Visit& v = path.back();
            if (v.next < v.children.size()) {
                // next is advanced before any push_back, because push_back may move path's
                // elements and leave v dangling; the loop then continues and takes path.back()
                // again.
                const std::string& child = *v.children[v.next++];
                if (auto done = height.find(child); done != height.end()) {
                    // A child already finished adds its height plus one, so a symbol reached along
                    // many paths is walked only once.
                    v.height = std::max(v.height, done->second + 1);
                } else if (open.count(child)) {
                    std::string chain;
                    // The chain runs from the child's first place on the path to the end. Example:
                    // A holds B and B holds A, so the path is A, B and the message reads "A" ->
                    // "B" -> "A"; a symbol that holds itself gives "A" -> "A".
                    auto first = std::find_if(path.begin(), path.end(), [&](const Visit& p) { return *p.name == child; });
                    for (auto p = first; p != path.end(); ++p) chain += inQuotes(*p->name) + " -> ";
                    fail("symbols[" + inQuotes(child) + "]", "contains itself: " + chain + inQuotes(child));
                } else {
                    open.insert(child);
                    path.push_back({&child, children(child)});
                }
                continue;
            }
            // Checked only once all of a symbol's children are done and its height is final.
            // Example: A holds B and B holds C, giving heights 1, 2 and 3 for C, B and A.
            if (v.height > limits::kNesting)
                fail("symbols[" + inQuotes(*v.name) + "]",
                     "nests symbols more than " + std::to_string(limits::kNesting) + " deep");
            height[*v.name] = v.height;
            open.erase(*v.name);
            int h = v.height;
            path.pop_back();
            // The parent takes its longest chain from this child before it moves on to its next
            // child.
            if (!path.empty()) path.back().height = std::max(path.back().height, h + 1);
        }
    }
}

// ---- symbols ----

std::shared_ptr<const Timeline> timeline(const Value& sym, const Place& where,
                                         const std::vector<std::shared_ptr<const InstanceDef>>& defs,
                                         const std::function<DisplayObjectPtr(std::shared_ptr<const InstanceDef>)>& maker) {
    // Each instance gets a factory that calls maker with its definition, so the children are
    // created anew for each clip instance rather than when the library is read.
    auto tl = std::make_shared<Timeline>();
    for (const auto& d : defs) tl->instances.push_back({d->name, [maker, d] { return maker(d); }});
    const Place fw = at(where, "frames");
    const Value& frames = array(required(sym, "frames", where), fw);
    if (frames.empty()) fail(fw, "a clip needs at least one frame");
    // Labels must be unique within one clip, and may not be empty.
    std::set<std::string> labels;
    for (size_t f = 0; f < frames.size(); ++f) {
        const Place w = at(fw, f);
        const Value& frame = object(frames[f], w);
        onlyKeys(frame, w, {"label", "stop", "duration", "place"});
        TimelineFrame tf;
        if (auto* l = optional(frame, "label")) {
            tf.label = string(*l, at(w, "label"));
            if (tf.label.empty()) fail(at(w, "label"), "empty label");
            if (!labels.insert(tf.label).second) fail(at(w, "label"), "label " + inQuotes(tf.label) + " used twice");
        }
        if (auto* s = optional(frame, "stop")) tf.stop = boolean(*s, at(w, "stop"));
        int duration = 1;
        if (auto* d = optional(frame, "duration")) duration = integer(*d, at(w, "duration"), 1, limits::kFrames);
        // Placements are checked against this symbol's own instances, not against the library's.
        if (auto* p = optional(frame, "place")) tf.placements = placements(*p, at(w, "place"), defs.size());
        // Total frames, counting held ones, are capped at limits::kFrames, with the fault naming
        // the frames list.
        if (tl->frames.size() + static_cast<size_t>(duration) > static_cast<size_t>(limits::kFrames))
            fail(fw, "more than " + std::to_string(limits::kFrames) + " frames");
        // A keyframe lasting n frames: its label and stop belong to its first frame only, and
        // the frames after it show its placements.
        const int keyframe = static_cast<int>(tl->frames.size());
        // Example: durations 3 and 2 give five frames: 0 keyframe, 1 and 2 held at 0, 3 keyframe,
        // 4 held at 3.
        tl->frames.push_back(std::move(tf));
        TimelineFrame held;
        held.sameAs = keyframe;
        for (int k = 1; k < duration; ++k) tl->frames.push_back(held);
    }
    return tl;
}

using Maker = std::function<DisplayObjectPtr(std::shared_ptr<const InstanceDef>)>;

// One symbol of the file, its key as read.
std::shared_ptr<SymbolDef> symbolDef(std::string_view key, const Value& value, const std::string& own,
                                     const Maker& maker) {
    // The instances are read before the kind's allowed keys are checked, so a bad instance is
    // reported before an unknown key.
    const Place w = Place::symbol(key);
    const Value& sym = object(value, w);
    auto def = std::make_shared<SymbolDef>();
    def->name = std::string(key);
    std::string kind = string(required(sym, "kind", w), at(w, "kind"));
    def->instances = instances(sym, w, own);
    if (kind == "clip") {
        onlyKeys(sym, w, {"kind", "instances", "frames"});
        def->kind = SymbolDef::Kind::Clip;
        def->timeline = timeline(sym, w, def->instances, maker);
    } else if (kind == "sprite") {
        onlyKeys(sym, w, {"kind", "instances", "place"});
        def->kind = SymbolDef::Kind::Sprite;
        if (auto* p = optional(sym, "place")) def->placements = placements(*p, at(w, "place"), def->instances.size());
    } else if (kind == "button") {
        onlyKeys(sym, w, {"kind", "instances", "up", "over", "down", "hit"});
        def->kind = SymbolDef::Kind::Button;
        // A state left out shows what the state before it shows, as keyframes extend.
        const char* names[4] = {"up", "over", "down", "hit"};
        def->states[0] = placements(required(sym, "up", w), at(w, "up"), def->instances.size());
        for (int s = 1; s < 4; ++s) {
            const Value* p = optional(sym, names[s]);
            // Example: only "up" given makes over, down and hit copies of up; "up" and "down"
            // given make over equal to up and hit equal to down.
            def->states[s] = p ? placements(*p, at(w, names[s]), def->instances.size()) : def->states[s - 1];
        }
    } else {
        fail(at(w, "kind"), "expected \"clip\", \"sprite\" or \"button\"");
    }
    // A symbol whose key is empty must be a clip, whatever kind it declares.
    if (def->name.empty() && def->kind != SymbolDef::Kind::Clip) fail(at(w, "kind"), "the main timeline must be a clip");
    return def;
}

// A large symbol read apart from the rest of its library: its JSON and its definition.
struct Part {
    // span gives the symbol's key and the byte range of its value in the whole text; def, error
    // and json hold the outcome of reading it on its own.
    SymbolSpan span;
    std::shared_ptr<SymbolDef> def;
    std::exception_ptr error;  // met making the definition, met again where the whole reading would
    bool json = true;          // false: the text is not JSON there, and the library is read whole
};

// Workers made for one library's parts at most, the calling thread besides.
constexpr size_t kPartWorkers = 4;

// Reads the parts on workers and on the calling thread, which first does `meanwhile`;
// returns once every part is read.
void readParts(std::vector<Part>& parts, std::string_view text, const std::string& own, const Maker& maker,
               const std::function<void()>& meanwhile) {
    // fetch_add gives each part to exactly one thread, and threads write only their own parts, so
    // no lock is needed. Results are read only after every worker has been joined.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t p; (p = next.fetch_add(1)) < parts.size();) {
            Part& part = parts[p];
            try {
                // The part's text is parsed as a JSON document of its own; a json::Fault only
                // marks it, so that the whole text is read again and its fault is named as usual.
                // Any other exception is stored for read to rethrow.
                const json::Document doc = json::Document::parse(text.substr(part.span.begin, part.span.end - part.span.begin));
                part.def = symbolDef(part.span.key, doc.root(), own, maker);
            } catch (const json::Fault&) {
                part.json = false;
            } catch (...) {
                part.error = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may report 0, hence the floor of 1. One core is left for the calling
    // thread. Example: 8 cores and 10 parts start 4 workers; 2 parts on 16 cores start 2; 1 core
    // starts 1.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t wanted = std::min({parts.size(), kPartWorkers, cores > 1 ? cores - 1 : size_t(1)});
    // Every worker is joined before the parts go, whatever `meanwhile` throws.
    struct Join {
        std::vector<std::thread>& workers;
        ~Join() {
            for (auto& worker : workers) worker.join();
        }
    } join{workers};
    for (size_t w = 0; w < wanted; ++w) {
        try {
            // A failure to start a thread only means fewer workers; the calling thread's own work
            // loop takes every part left.
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the calling thread reads what the workers do not
        }
    }
    // meanwhile runs first, so the calling thread parses the rest of the text while the workers
    // start on the parts, and only then helps with the parts.
    meanwhile();
    work();
}

}  // namespace

void LibraryReader::read(AssetLibrary& library, const std::string& jsonText, const std::string& baseDir,
                         size_t partBytes) {
    // A reference into the library, used in messages and to tell this library's own "name:symbol"
    // references apart.
    const std::string& own = library.name();
    // Children of clips are created by the timeline, once per clip instance. The timeline
    // belongs to the library, so it reaches the library through a weak pointer: a strong one
    // would keep the library alive forever.
    std::weak_ptr<const AssetLibrary> weak = library.weak_from_this();
    // Captures weak and own by copy because timelines keep it long after read returns.
    const Maker maker = [weak, own](std::shared_ptr<const InstanceDef> d) -> DisplayObjectPtr {
        auto lib = weak.lock();
        if (!lib) throw Error("library " + inQuotes(own) + " was unloaded while its symbols were in use");
        return createInstance(*lib, *d);
    };
    // The library's checks and symbols from its JSON, the symbols of `parts` taken from them.
    auto fromDocument = [&](const Value& root, std::vector<Part>& parts) {
        object(root, "top level");
        onlyKeys(root, "top level", {"format", "version", "symbols", "assets"});
        if (string(required(root, "format", "top level"), "format") != "fw-library")
            fail("format", "expected \"fw-library\"");
        const Value& version = required(root, "version", "top level");
        if (!version.isInteger()) wrongType(version, "version", "an integer");
        // Messages print an unsigned version as unsigned, so a huge value appears as written.
        if (version.integer() != kFormatVersion)
            fail("version", "unsupported version " + (version.isUnsigned() ? std::to_string(version.unsignedInteger()) : std::to_string(version.integer())) + " (this reader reads " +
                                std::to_string(kFormatVersion) + ")");

        if (auto* assets = optional(root, "assets")) {
            const Place assetsAt("assets");
            array(*assets, assetsAt);
            for (size_t i = 0; i < assets->size(); ++i) {
                const Place w = at(assetsAt, i);
                const Value& a = object((*assets)[i], w);
                onlyKeys(a, w, {"id", "type", "path", "fontName"});
                std::string id = string(required(a, "id", w), at(w, "id"));
                if (id.empty()) fail(at(w, "id"), "empty id");
                std::string type = string(required(a, "type", w), at(w, "type"));
                AssetLibrary::Asset asset{};
                bool known = false;
                // The comma sets both the type and the found flag.
                for (AssetType t : {AssetType::Text, AssetType::Image, AssetType::Font, AssetType::Sound,
                                    AssetType::Music, AssetType::Binary})
                    if (type == assetTypeName(t)) asset.type = t, known = true;
                if (!known) fail(at(w, "type"), "unknown asset type " + inQuotes(type));
                // When "path" is left out, the id itself is the path relative to baseDir.
                std::string path = id;
                if (auto* p = optional(a, "path")) path = string(*p, at(w, "path"));
                // Assets stay inside the game folder: a library cannot point at any file of the system.
                std::filesystem::path rel(path);
                // Refuses empty, absolute and drive- or root-named paths and any ".." step.
                // Example: "img/../a.png" is refused although it would stay inside.
                if (path.empty() || rel.is_absolute() || rel.has_root_name())
                    fail(at(w, "path"), "must be a relative path");
                for (const auto& part : rel)
                    if (part == "..") fail(at(w, "path"), "must not leave the game folder");
                asset.path = baseDir.empty() ? path : (std::filesystem::path(baseDir) / rel).string();
                if (auto* f = optional(a, "fontName")) {
                    if (asset.type != AssetType::Font) fail(at(w, "fontName"), "only a font has a font name");
                    asset.fontName = string(*f, at(w, "fontName"));
                }
                // A font without a name takes its file's stem: "fonts/Serif-Bold.ttf" gives
                // "Serif-Bold".
                if (asset.type == AssetType::Font && asset.fontName.empty())
                    asset.fontName = std::filesystem::path(path).stem().string();
                if (!library.assets_.emplace(id, asset).second) fail(at(w, "id"), "asset " + inQuotes(id) + " declared twice");
            }
        }

        const Value* symbols = optional(root, "symbols");
        if (symbols) object(*symbols, "symbols");
        // Members come in the document's key order. A symbol read as a part has only "{}" at this
        // point in the text, which is never read: its stored definition or error stands in its
        // place.
        for (size_t m = 0; symbols && m < symbols->size(); ++m) {
            std::string_view key = symbols->key(m);
            auto part = std::find_if(parts.begin(), parts.end(), [key](const Part& p) { return p.span.key == key; });
            std::shared_ptr<SymbolDef> def;
            if (part == parts.end()) {
                def = symbolDef(key, symbols->value(m), own, maker);
            } else {
                // A part's fault surfaces here, at the symbol's place in key order, just as
                // reading the whole document would meet it.
                if (part->error) std::rethrow_exception(part->error);
                def = std::move(part->def);
            }
            // Keys are unique within a JSON object, so emplace never finds one already there.
            library.symbols_.emplace(def->name, std::move(def));
        }

        // References: symbols of this library must exist, bitmaps must be declared images,
        // and no symbol may contain itself, or creating it would never end.
        for (const auto& [name, def] : library.symbols_) {
            for (size_t i = 0; i < def->instances.size(); ++i) {
                const InstanceDef& d = *def->instances[i];
                const Place w("symbols[" + inQuotes(name) + "].instances[" + std::to_string(i) + "]");
                // Only local references are checked here; a symbol in another library is not
                // looked up while this one is read.
                if (d.kind == InstanceDef::Kind::Symbol && d.library.empty() && !library.symbols_.count(d.symbol))
                    fail(at(w, "symbol"), "unknown symbol " + inQuotes(d.symbol));
                if (d.kind == InstanceDef::Kind::Bitmap) {
                    auto a = library.assets_.find(d.bitmap);
                    if (a == library.assets_.end()) fail(at(w, "bitmap"), "unknown asset " + inQuotes(d.bitmap));
                    if (a->second.type != AssetType::Image) fail(at(w, "bitmap"), inQuotes(d.bitmap) + " is not an image");
                }
            }
        }
        // Runs last, because it relies on every local reference existing.
        checkNesting(library.symbols_);
    };
    try {
        // Large symbols (drawings of many frames) are read on workers while the rest is read
        // here. What is not JSON is read whole again, so that the fault is named as it always is.
        std::vector<Part> parts;
        // Small texts are never split. Example: with partBytes 1000, any text under 2000 bytes is
        // read whole.
        if (jsonText.size() >= 2 * partBytes)
            for (const SymbolSpan& span : largeSymbolSpans(jsonText, partBytes)) parts.push_back({span, {}, {}, true});
        auto whole = [&] {
            std::vector<Part> none;
            const json::Document doc = parseJson(jsonText);
            fromDocument(doc.root(), none);
        };
        // return whole() returns a void expression, ending read once the text has been read in one
        // piece.
        if (parts.empty()) return whole();

        std::string rest;
        rest.reserve(jsonText.size());
        size_t from = 0;
        // Replaces each part's value by "{}". The splice needs the spans in file order without
        // overlap. Example: {"symbols":{"A":{...}}} becomes {"symbols":{"A":{}}}.
        for (const Part& part : parts) {
            rest.append(jsonText, from, part.span.begin - from).append("{}");
            from = part.span.end;
        }
        rest.append(jsonText, from);
        std::optional<json::Document> doc;
        // A fault in the rest only leaves doc empty; the whole text is then parsed again, so that
        // line and column refer to the file rather than to the spliced text.
        readParts(parts, jsonText, own, maker, [&] {
            try {
                doc.emplace(json::Document::parse(rest));
            } catch (const json::Fault&) {
            }
        });
        // Any part that was not JSON on its own also means the whole text is read again, and the
        // work on the parts is dropped.
        if (!doc || std::any_of(parts.begin(), parts.end(), [](const Part& p) { return !p.json; }))
            return whole();
        fromDocument(doc->root(), parts);
    } catch (const Malformed& m) {
        throw Error("malformed library " + inQuotes(own) + " (" + library.source() + "): " + m.message);
    }
}

// Replays the streams shape wrote, with one cursor each for numbers, colours and gradients; only
// fill and line consume a colour, and only gradient fills move the gradient cursor.
void replayShape(const ShapeDef& shape, Graphics& g) {
    const double* v = shape.numbers.data();
    const uint32_t* color = shape.colors.data();
    auto gradient = shape.gradients.begin();
    g.reserve(shape.ops.size());
    for (uint8_t byte : shape.ops) {
        const auto op = static_cast<Op>(byte);
        switch (op) {
            // The colour comes from the colour stream and the alpha is the op's single number.
            case Op::BeginFill: g.beginFill(*color++, v[0]); break;
            case Op::BeginGradientFill:
                g.beginGradientFill(gradient->radial, gradient->stops, gradient->matrix);
                ++gradient;
                break;
            case Op::BeginBitmapFill: break;  // not in the format
            case Op::EndFill: g.endFill(); break;
            // Thickness and alpha are the op's two numbers, and the colour sits between them in
            // the call.
            case Op::LineStyle: g.lineStyle(v[0], *color++, v[1]); break;
            case Op::MoveTo: g.moveTo(v[0], v[1]); break;
            case Op::LineTo: g.lineTo(v[0], v[1]); break;
            case Op::CurveTo: g.curveTo(v[0], v[1], v[2], v[3]); break;
            case Op::CubicTo: g.cubicCurveTo(v[0], v[1], v[2], v[3], v[4], v[5]); break;
            case Op::Rect: g.drawRect(v[0], v[1], v[2], v[3]); break;
            case Op::RoundRect: g.drawRoundRect(v[0], v[1], v[2], v[3], v[4], v[5]); break;
            case Op::Circle: g.drawCircle(v[0], v[1], v[2]); break;
            case Op::Ellipse: g.drawEllipse(v[0], v[1], v[2], v[3]); break;
        }
        // Advances by the count that shape stored for every op, including ops with zero, so the
        // next op starts at its own first number.
        v += numberCount(op);
    }
}

}  // namespace fw
