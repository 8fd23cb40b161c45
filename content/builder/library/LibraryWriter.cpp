// Builds asset-library JSON (framework/src/assets/FORMAT.md) from C++ calls.
#include "library/LibraryWriter.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace content {

namespace {

// How finely each kind of number is written, all in one place. Every digit is read again when
// the game starts, and a library written at full double precision spends most of its bytes on
// digits no pixel depends on: nearly all of them are in drawings, whose edges are antialiased
// and whose colours are blended, so that a small change makes a proportionally small one on
// screen. Their numbers are rounded so that a point moves by at most about 1/10000 of a pixel
// of the 1600 x 1108 stage and an alpha or a colour stop by under 1/1000 of an 8-bit level.
// Finer than seems needed, because the rasteriser samples edges on sub-pixel rows, so moving an
// edge by any amount can flip a sample and change an edge pixel by a few levels, and an alpha
// that crosses a level's rounding changes its whole shape by one: over the 249 frames of the
// three fireworks, these decimals change some 16,000 pixels against full precision, most by
// one level; 1/1000 of a pixel and 4 decimals of alpha changed 200,000, for 6% fewer bytes.
// What the renderer snaps (where a placed object or a text field stands, its scale, which sets
// the size its glyphs are made at, its alpha) is written exactly: a third of the stage scaled to
// a window of 3/4 is a whole pixel, and a hair below it would move a text by a pixel.
enum class Unit {
    Exact,   // placements and text boxes
    Pixels,  // a drawing's coordinates, lengths and line thicknesses, a gradient's translation
    Factor,  // a gradient's matrix terms, which multiply its own space of 1638.4 pixels
    Alpha,   // fills', lines' and gradient stops' alphas, 0..1, times 255 for a channel
    Level,   // gradient stops' ratios, 0..255
};

int decimals(Unit unit) {
    switch (unit) {
        case Unit::Pixels: return 4;
        case Unit::Factor: return 7;
        case Unit::Alpha: return 6;
        case Unit::Level: return 3;
        case Unit::Exact: break;
    }
    return -1;
}

// A number rounded to its kind's decimals; whole numbers are written without a fraction, and
// rounding noise such as cos(90 degrees) = 6e-17 as the whole number it stands for. nlohmann
// writes a double in the fewest digits that read back as it, so a rounded value takes no more
// than its decimals.
OrderedJson num(double v, Unit unit) {
    if (!std::isfinite(v)) throw std::runtime_error("library writer: a number is not finite");
    if (const int d = decimals(unit); d >= 0 && std::fabs(v) < 1e15) {
        const double scale = std::pow(10.0, d);
        v = std::round(v * scale) / scale;
    } else if (std::fabs(v - std::round(v)) < 1e-9) {
        v = std::round(v);
    }
    if (v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<int64_t>(v);
    return v;
}

std::string color(uint32_t rgb) {
    char s[8];
    std::snprintf(s, sizeof s, "#%06X", rgb & 0xFFFFFFu);
    return s;
}

OrderedJson px(double v) { return num(v, Unit::Pixels); }
OrderedJson exact(double v) { return num(v, Unit::Exact); }

OrderedJson matrixJson(const fw::Matrix& m, Unit terms, Unit translation) {
    return OrderedJson::array({num(m.a, terms), num(m.b, terms), num(m.c, terms), num(m.d, terms),
                               num(m.tx, translation), num(m.ty, translation)});
}

}  // namespace

// ---- Drawing ----

Drawing& Drawing::fill(uint32_t rgb, double alpha) {
    OrderedJson c = OrderedJson::array({"fill", color(rgb)});
    if (alpha != 1) c.push_back(num(alpha, Unit::Alpha));
    commands_.push_back(std::move(c));
    return *this;
}

Drawing& Drawing::gradient(const char* kind, const std::vector<GradientStop>& stops, const GradientBox& box) {
    OrderedJson s = OrderedJson::array();
    for (const auto& stop : stops) s.push_back(OrderedJson::array({color(stop.color), num(stop.alpha, Unit::Alpha), num(stop.ratio, Unit::Level)}));
    // The gradient runs over -819.2..819.2 in its own space; the matrix maps that onto the box.
    double r = box.rotation * std::numbers::pi / 180.0;
    double sx = box.width / 1638.4, sy = box.height / 1638.4;
    fw::Matrix m(std::cos(r) * sx, std::sin(r) * sx, -std::sin(r) * sy, std::cos(r) * sy, box.x + box.width / 2,
                 box.y + box.height / 2);
    commands_.push_back(OrderedJson::array({"gradient", kind, std::move(s), matrixJson(m, Unit::Factor, Unit::Pixels)}));
    return *this;
}

Drawing& Drawing::linearGradient(const std::vector<GradientStop>& stops, const GradientBox& box) {
    return gradient("linear", stops, box);
}

Drawing& Drawing::radialGradient(const std::vector<GradientStop>& stops, const GradientBox& box) {
    return gradient("radial", stops, box);
}

Drawing& Drawing::endFill() {
    commands_.push_back(OrderedJson::array({"endFill"}));
    return *this;
}

Drawing& Drawing::line(double thickness, uint32_t rgb, double alpha) {
    OrderedJson c = OrderedJson::array({"line", num(thickness, Unit::Pixels)});
    if (thickness > 0) {
        c.push_back(color(rgb));
        if (alpha != 1) c.push_back(num(alpha, Unit::Alpha));
    }
    commands_.push_back(std::move(c));
    return *this;
}

Drawing& Drawing::moveTo(double x, double y) {
    commands_.push_back(OrderedJson::array({"moveTo", px(x), px(y)}));
    return *this;
}

Drawing& Drawing::lineTo(double x, double y) {
    commands_.push_back(OrderedJson::array({"lineTo", px(x), px(y)}));
    return *this;
}

Drawing& Drawing::curveTo(double cx, double cy, double x, double y) {
    commands_.push_back(OrderedJson::array({"curveTo", px(cx), px(cy), px(x), px(y)}));
    return *this;
}

Drawing& Drawing::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    commands_.push_back(OrderedJson::array({"cubicTo", px(c1x), px(c1y), px(c2x), px(c2y), px(x), px(y)}));
    return *this;
}

Drawing& Drawing::rect(double x, double y, double w, double h) {
    commands_.push_back(OrderedJson::array({"rect", px(x), px(y), px(w), px(h)}));
    return *this;
}

Drawing& Drawing::roundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight) {
    OrderedJson c = OrderedJson::array({"roundRect", px(x), px(y), px(w), px(h), px(ellipseWidth)});
    if (ellipseHeight >= 0) c.push_back(px(ellipseHeight));
    commands_.push_back(std::move(c));
    return *this;
}

Drawing& Drawing::circle(double x, double y, double r) {
    commands_.push_back(OrderedJson::array({"circle", px(x), px(y), px(r)}));
    return *this;
}

Drawing& Drawing::ellipse(double x, double y, double w, double h) {
    commands_.push_back(OrderedJson::array({"ellipse", px(x), px(y), px(w), px(h)}));
    return *this;
}

// ---- symbols ----

int SymbolWriter::addInstance(const std::string& name, const Content& content) {
    OrderedJson j = OrderedJson::object();
    if (!name.empty()) j["name"] = name;
    if (auto* s = std::get_if<SymbolRef>(&content)) {
        j["symbol"] = s->id;
    } else if (auto* d = std::get_if<Drawing>(&content)) {
        j["shape"] = d->json();
    } else if (auto* b = std::get_if<BitmapRef>(&content)) {
        j["bitmap"] = b->assetId;
        if (b->smoothing) j["smoothing"] = true;
    } else {
        const auto& t = std::get<TextBox>(content);
        OrderedJson tj = {{"width", exact(t.width)}, {"height", exact(t.height)}};
        if (!t.text.empty()) tj["text"] = t.text;
        if (t.font) tj["font"] = *t.font;
        if (t.size) tj["size"] = exact(*t.size);
        if (t.color) tj["color"] = color(*t.color);
        if (t.align) tj["align"] = *t.align;
        if (t.input) tj["type"] = "input";
        if (t.multiline) tj["multiline"] = true;
        if (t.wordWrap) tj["wordWrap"] = true;
        j["text"] = std::move(tj);
    }
    instances_.push_back(std::move(j));
    return instanceCount() - 1;
}

OrderedJson SymbolWriter::placement(int instance, const Place& p) const {
    OrderedJson j = {{"i", instance}};
    if (p.matrix) {
        j["matrix"] = matrixJson(*p.matrix, Unit::Exact, Unit::Exact);
    } else {
        if (p.x != 0) j["x"] = exact(p.x);
        if (p.y != 0) j["y"] = exact(p.y);
        if (p.scaleX != 1) j["scaleX"] = exact(p.scaleX);
        if (p.scaleY != 1) j["scaleY"] = exact(p.scaleY);
        if (p.rotation != 0) j["rotation"] = exact(p.rotation);
    }
    if (p.alpha != 1) j["alpha"] = exact(p.alpha);
    if (!p.visible) j["visible"] = false;
    if (p.colorTransform && !p.colorTransform->isIdentity()) {
        const auto& c = *p.colorTransform;
        j["colorTransform"] = OrderedJson::array({exact(c.redMultiplier), exact(c.greenMultiplier), exact(c.blueMultiplier),
                                                  exact(c.alphaMultiplier), exact(c.redOffset), exact(c.greenOffset),
                                                  exact(c.blueOffset), exact(c.alphaOffset)});
    }
    return j;
}

static void checkInstance(const SymbolWriter& owner, int instance) {
    if (instance < 0 || instance >= owner.instanceCount())
        throw std::runtime_error("library writer: instance " + std::to_string(instance) + " does not exist");
}

Frame& Frame::label(const std::string& name) {
    label_ = name;
    return *this;
}

Frame& Frame::stop() {
    stop_ = true;
    return *this;
}

Frame& Frame::place(int instance, const Place& place) {
    checkInstance(*owner_, instance);
    for (auto& entry : placements_)
        if (entry.first == instance) {
            entry.second = place;
            return *this;
        }
    placements_.emplace_back(instance, place);
    return *this;
}

Frame& Frame::remove(int instance) {
    std::erase_if(placements_, [&](const auto& entry) { return entry.first == instance; });
    return *this;
}

Frame& ClipWriter::frame(int duration) {
    if (duration < 1) throw std::runtime_error("library writer: a keyframe lasts at least one frame");
    frames_.push_back(Frame(this, duration));
    return frames_.back();
}

Frame& ClipWriter::holdFrame(int duration) {
    std::vector<std::pair<int, Place>> previous;
    if (!frames_.empty()) previous = frames_.back().placements_;
    Frame& f = frame(duration);
    f.placements_ = std::move(previous);
    return f;
}

int ClipWriter::totalFrames() const {
    int n = 0;
    for (const auto& f : frames_) n += f.duration_;
    return n;
}

OrderedJson ClipWriter::json() const {
    OrderedJson frames = OrderedJson::array();
    for (const auto& f : frames_) {
        OrderedJson j = OrderedJson::object();
        if (!f.label_.empty()) j["label"] = f.label_;
        if (f.stop_) j["stop"] = true;
        if (f.duration_ != 1) j["duration"] = f.duration_;
        OrderedJson place = OrderedJson::array();
        for (const auto& [i, p] : f.placements_) place.push_back(placement(i, p));
        if (!place.empty()) j["place"] = std::move(place);
        frames.push_back(std::move(j));
    }
    // A clip nobody gave a frame is one empty frame.
    if (frames.empty()) frames.push_back(OrderedJson::object());
    return {{"kind", "clip"}, {"instances", instancesJson()}, {"frames", std::move(frames)}};
}

int SpriteWriter::add(const std::string& name, const Content& content, const Place& place) {
    int i = addInstance(name, content);
    placements_.emplace_back(i, place);
    return i;
}

OrderedJson SpriteWriter::json() const {
    OrderedJson place = OrderedJson::array();
    for (const auto& [i, p] : placements_) place.push_back(placement(i, p));
    return {{"kind", "sprite"}, {"instances", instancesJson()}, {"place", std::move(place)}};
}

ButtonWriter& ButtonWriter::add(int state, const Content& content, const Place& place) {
    states_[state].emplace_back(addInstance("", content), place);
    return *this;
}

OrderedJson ButtonWriter::json() const {
    OrderedJson j = {{"kind", "button"}, {"instances", instancesJson()}};
    const char* names[4] = {"up", "over", "down", "hit"};
    for (int s = 0; s < 4; ++s) {
        if (s > 0 && states_[s].empty()) continue;  // shows the state before it
        OrderedJson place = OrderedJson::array();
        for (const auto& [i, p] : states_[s]) place.push_back(placement(i, p));
        j[names[s]] = std::move(place);
    }
    return j;
}

// ---- the library ----

template <class W>
W& LibraryWriter::add(const std::string& symbol) {
    auto [it, fresh] = symbols_.emplace(symbol, std::make_unique<W>());
    if (!fresh) throw std::runtime_error("library writer: symbol \"" + symbol + "\" of \"" + name_ + "\" made twice");
    return static_cast<W&>(*it->second);
}

ClipWriter& LibraryWriter::clip(const std::string& symbol) { return add<ClipWriter>(symbol); }
SpriteWriter& LibraryWriter::sprite(const std::string& symbol) { return add<SpriteWriter>(symbol); }
ButtonWriter& LibraryWriter::button(const std::string& symbol) { return add<ButtonWriter>(symbol); }

void LibraryWriter::asset(const std::string& id, fw::AssetType type, const std::string& path,
                          const std::string& fontName) {
    OrderedJson j = {{"id", id}, {"type", fw::assetTypeName(type)}};
    if (!path.empty() && path != id) j["path"] = path;
    if (!fontName.empty()) j["fontName"] = fontName;
    assets_.push_back(std::move(j));
}

std::string LibraryWriter::json() const {
    OrderedJson root = {{"format", "fw-library"}, {"version", 1}};
    if (!symbols_.empty()) {
        OrderedJson symbols = OrderedJson::object();
        for (const auto& [name, writer] : symbols_) symbols[name] = writer->json();
        root["symbols"] = std::move(symbols);
    }
    if (!assets_.empty()) root["assets"] = assets_;
    // Compact, without indentation or spaces: what the game reads at start-up is all content.
    return root.dump() + "\n";
}

void LibraryWriter::write(const Output& out, const std::string& relative) const {
    const std::string file = relative.empty() ? "lib/" + name_ + ".json" : relative;
    const std::string text = json();
    // The framework's reader is the judge: a fault shows at build time, not when the game runs.
    fw::AssetLibrary::parse(text, name_, "", file);
    out.write(file, text);
}

}  // namespace content
