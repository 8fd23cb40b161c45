#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "Builder.h"
#include "fw/assets/AssetLibrary.h"
#include "fw/geom/ColorTransform.h"
#include "fw/geom/Matrix.h"

namespace content {

using OrderedJson = nlohmann::ordered_json;

// The box a gradient spans, as the authoring tools give it: position, size and rotation
// (degrees) of the rectangle the gradient runs across.
struct GradientBox {
    double x = 0, y = 0, width = 100, height = 100, rotation = 0;
};

struct GradientStop {
    uint32_t color;  // 0xRRGGBB
    double alpha;    // 0..1
    double ratio;    // 0..255
};

// A vector drawing: each call appends one drawing command, in the order fw::Graphics
// replays them. Colours are 0xRRGGBB, alphas 0..1.
//   Drawing().fill(0xFF8800).roundRect(0, 0, 120, 40, 12)
class Drawing {
public:
    Drawing& fill(uint32_t rgb, double alpha = 1);
    Drawing& linearGradient(const std::vector<GradientStop>& stops, const GradientBox& box);
    Drawing& radialGradient(const std::vector<GradientStop>& stops, const GradientBox& box);
    Drawing& endFill();
    Drawing& line(double thickness, uint32_t rgb = 0, double alpha = 1);
    Drawing& noLine() { return line(0); }
    Drawing& moveTo(double x, double y);
    Drawing& lineTo(double x, double y);
    Drawing& curveTo(double cx, double cy, double x, double y);
    Drawing& cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    Drawing& rect(double x, double y, double w, double h);
    // ellipseHeight < 0: the same as ellipseWidth.
    Drawing& roundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight = -1);
    Drawing& circle(double x, double y, double r);
    Drawing& ellipse(double x, double y, double w, double h);

    const OrderedJson& json() const { return commands_; }

private:
    Drawing& gradient(const char* kind, const std::vector<GradientStop>& stops, const GradientBox& box);
    OrderedJson commands_ = OrderedJson::array();
};

// Another symbol of the library ("Name") or of another one ("lib:Name").
struct SymbolRef {
    std::string id{};
};

// A bitmap showing an image asset of the same library.
struct BitmapRef {
    std::string assetId{};
    bool smoothing = false;
};

// A text field: its box, text and format. Unset format fields stay the framework's defaults.
// (Every member has an initialiser so that designated initialisers may leave any out.)
struct TextBox {
    double width = 100, height = 100;
    std::string text{};
    std::optional<std::string> font{};
    std::optional<double> size{};
    std::optional<uint32_t> color{};
    std::optional<std::string> align{};  // "left", "center", "right", "justify"
    bool input = false;                // an editable field instead of a dynamic one
    bool multiline = false;
    bool wordWrap = false;
};

// What one child of a symbol is made of.
using Content = std::variant<SymbolRef, Drawing, BitmapRef, TextBox>;

// Where a child stands: position, scale and rotation (degrees), or a whole matrix instead.
struct Place {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    double alpha = 1;
    bool visible = true;
    std::optional<fw::Matrix> matrix{};
    std::optional<fw::ColorTransform> colorTransform{};
};

class SymbolWriter {
public:
    virtual ~SymbolWriter() = default;
    virtual OrderedJson json() const = 0;
    int instanceCount() const { return static_cast<int>(instances_.size()); }

protected:
    // Adds a child description; returns its index.
    int addInstance(const std::string& name, const Content& content);
    OrderedJson placement(int instance, const Place& place) const;
    const OrderedJson& instancesJson() const { return instances_; }

private:
    OrderedJson instances_ = OrderedJson::array();
};

// One keyframe of a clip. Placing an instance that the frame already places moves it and
// keeps its depth; otherwise it goes on top.
class Frame {
public:
    Frame& label(const std::string& name);
    Frame& stop();
    Frame& place(int instance, const Place& place = {});
    Frame& remove(int instance);

private:
    friend class ClipWriter;
    Frame(const SymbolWriter* owner, int duration) : duration_(duration), owner_(owner) {}
    std::string label_;
    bool stop_ = false;
    int duration_;
    std::vector<std::pair<int, Place>> placements_;
    const SymbolWriter* owner_;
};

// A clip: children made once per clip instance, and keyframes that place them.
//   auto& c = lib.clip("Walk");
//   int body = c.add("body", Drawing().fill(0x336699).rect(0, 0, 40, 60));
//   c.frame().label("start").place(body, {.x = 0});
//   c.holdFrame(3).place(body, {.x = 20});
class ClipWriter : public SymbolWriter {
public:
    int add(const std::string& name, const Content& content) { return addInstance(name, content); }
    int add(const Content& content) { return addInstance("", content); }
    // A new keyframe lasting `duration` frames, placing nothing yet.
    Frame& frame(int duration = 1);
    // A new keyframe that places what the previous one placed, where it placed it.
    Frame& holdFrame(int duration = 1);
    int totalFrames() const;
    OrderedJson json() const override;

private:
    friend class Frame;
    std::deque<Frame> frames_;
};

// A one-frame container: every child is placed once.
class SpriteWriter : public SymbolWriter {
public:
    int add(const std::string& name, const Content& content, const Place& place = {});
    int add(const Content& content, const Place& place = {}) { return add("", content, place); }
    OrderedJson json() const override;

private:
    std::vector<std::pair<int, Place>> placements_;
};

// A button: each state is a list of children; a state never given shows the state before
// it (over shows up, down shows over, hit shows down).
class ButtonWriter : public SymbolWriter {
public:
    ButtonWriter& up(const Content& content, const Place& place = {}) { return add(0, content, place); }
    ButtonWriter& over(const Content& content, const Place& place = {}) { return add(1, content, place); }
    ButtonWriter& down(const Content& content, const Place& place = {}) { return add(2, content, place); }
    ButtonWriter& hit(const Content& content, const Place& place = {}) { return add(3, content, place); }
    OrderedJson json() const override;

private:
    ButtonWriter& add(int state, const Content& content, const Place& place);
    std::vector<std::pair<int, Place>> states_[4];
};

// Builds one library file (or the manifest, which has only assets).
class LibraryWriter {
public:
    explicit LibraryWriter(std::string name) : name_(std::move(name)) {}

    // Each symbol name can be used once; "" is the library's main timeline.
    ClipWriter& clip(const std::string& symbol);
    ClipWriter& mainTimeline() { return clip(""); }
    SpriteWriter& sprite(const std::string& symbol);
    ButtonWriter& button(const std::string& symbol);

    // An asset of this library; `path` (relative to the game folder) defaults to the id.
    void asset(const std::string& id, fw::AssetType type, const std::string& path = "",
               const std::string& fontName = "");

    const std::string& name() const { return name_; }
    std::string json() const;
    // Checks the file with the framework's own reader, then writes it to `relative`
    // ("lib/<name>.json" when empty) below the output folder. A fault throws, naming it.
    void write(const Output& out, const std::string& relative = "") const;

private:
    template <class W>
    W& add(const std::string& symbol);
    std::string name_;
    std::map<std::string, std::unique_ptr<SymbolWriter>> symbols_;
    OrderedJson assets_ = OrderedJson::array();
};

}  // namespace content
