#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/assets/AssetLibrary.h"
#include "fw/display/Graphics.h"
#include "fw/display/Timeline.h"
#include "fw/text/TextFormat.h"

namespace fw {

// A text field as a library describes it.
struct TextDef {
    double width = 100;
    double height = 100;
    std::string text;
    TextFormat format;
    TextFieldType type = TextFieldType::Dynamic;
    bool multiline = false;
    bool wordWrap = false;
};

// A drawing as a library keeps it: each command's kind in one list and its numbers, colours
// and gradients in others, in order, so that a command takes only the numbers it has. A
// library may hold tens of thousands of commands that no frame shows yet.
struct ShapeDef {
    struct Gradient {
        bool radial = false;
        std::vector<GradientStop> stops;
        Matrix matrix;
    };
    std::vector<uint8_t> ops;  // GraphicsCommand::Op, a byte each
    std::vector<double> numbers;
    std::vector<uint32_t> colors;  // fills' and lines'
    std::vector<Gradient> gradients;
};

// What one instance of a symbol's content is made of. A shape's drawing is made from its
// packed commands when an object first shows it; every shape object made from it shares that
// drawing until it draws on its own.
struct InstanceDef {
    enum class Kind { Symbol, Shape, Bitmap, Text };
    Kind kind = Kind::Shape;
    std::string name;
    std::string library;  // Symbol: empty for the same library
    std::string symbol;   // Symbol
    ShapeDef shape;
    // The drawing made from `shape` for the first object that shows it. Instances are made on
    // the loop's thread only (the preloader's worker just reads), so it needs no lock.
    mutable std::optional<Graphics> drawing;
    std::string bitmap;   // Bitmap: the image asset's id
    bool smoothing = false;
    std::unique_ptr<const TextDef> text;  // Text
};

struct SymbolDef {
    enum class Kind { Clip, Sprite, Button };
    std::string name;
    Kind kind = Kind::Clip;
    std::vector<std::shared_ptr<const InstanceDef>> instances;
    std::shared_ptr<const Timeline> timeline;          // Clip
    std::vector<TimelinePlacement> placements;         // Sprite
    std::array<std::vector<TimelinePlacement>, 4> states;  // Button: up, over, down, hit
};

// Reads the JSON of a library into an AssetLibrary, checking everything it reads; the
// format is described in FORMAT.md beside this file. Throws fw::Error naming the source.
// Symbols of at least `partBytes` in a text of at least twice that are read on workers of
// their own, beside the rest; the library and its faults are the same as read in one piece.
struct LibraryReader {
    static constexpr size_t kPartBytes = 128 * 1024;
    static void read(AssetLibrary& library, const std::string& jsonText, const std::string& baseDir,
                     size_t partBytes = kPartBytes);
};

// Creates the display object of one instance (nested symbols through the registry when they
// belong to another library); throws fw::Error naming what is missing.
DisplayObjectPtr createInstance(const AssetLibrary& library, const InstanceDef& def);

// Draws the commands of a shape instance into a Graphics.
void replayShape(const ShapeDef& shape, Graphics& graphics);

// Limits that keep a damaged or hostile file from exhausting memory (file sizes are in
// fw/core/FileLimits.h).
namespace limits {
constexpr int kFrames = 100000;        // per clip, durations summed
constexpr int kInstances = 100000;     // per symbol
constexpr int kShapeCommands = 1000000;
constexpr int kGradientStops = 256;
constexpr int kNesting = 64;           // symbols inside symbols, at creation
}  // namespace limits

}  // namespace fw
