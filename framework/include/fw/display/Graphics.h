#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fw/geom/Matrix.h"
#include "fw/geom/Rectangle.h"

namespace fw {

class BitmapData;

// A vector drawing: a list of commands replayed by the renderer (and by hit tests).
// Colours are 0xRRGGBB; alphas 0..1.
struct GradientStop {
    uint32_t color;
    double alpha;
    double ratio;  // 0..255
};

struct GraphicsCommand {
    enum class Op { BeginFill, BeginGradientFill, BeginBitmapFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo,
                    CubicTo, Rect, RoundRect, Circle, Ellipse };
    explicit GraphicsCommand(Op op = Op::EndFill) : op(op) {}

    Op op;
    double v[6] = {0, 0, 0, 0, 0, 0};
    uint32_t color = 0;
    // Gradient fills: linear or radial, stops, and the gradient box matrix.
    bool radial = false;
    std::vector<GradientStop> stops;
    Matrix matrix;
    std::shared_ptr<BitmapData> bitmap;
    bool repeat = true;
    bool smooth = true;
};

class Graphics {
public:
    void clear();
    void beginFill(uint32_t color, double alpha = 1.0);
    // Linear or radial gradient over the box that `matrix` maps from (-819.2..819.2).
    void beginGradientFill(bool radial, std::vector<GradientStop> stops, const Matrix& matrix);
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix = {}, bool repeat = true,
                         bool smooth = false);
    void endFill();
    // thickness <= 0 or NaN turns the stroke off.
    void lineStyle(double thickness, uint32_t color = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);

    // Makes room for this many more commands, for a drawing about to be written in one go.
    void reserve(size_t more);

    const std::vector<GraphicsCommand>& commands() const;
    bool empty() const { return !drawing_ || drawing_->commands.empty(); }
    // Bounds of every fill and stroke, strokes widened by half their thickness.
    std::optional<Rectangle> bounds() const;
    // Whether a local point lies inside a fill (even a transparent one) or on a stroke.
    bool hitTest(double x, double y) const;
    // Changes whenever the drawing changes; the renderer keys its caches on it.
    uint64_t version() const { return version_; }
    // A hash of the commands: drawings made alike hash alike, so the renderer can share their
    // rasters (bitmap fills count by identity; their pixels are checked apart).
    uint64_t contentHash() const;

private:
    // The commands and what is worked out from them. A copy of a drawing shares them (the
    // instances of a library's shape all do) until one of the two changes.
    struct Drawing {
        std::vector<GraphicsCommand> commands;
        std::optional<std::optional<Rectangle>> bounds;
        std::optional<uint64_t> hash;
    };
    void push(GraphicsCommand c);
    std::shared_ptr<Drawing> drawing_;
    uint64_t version_ = 0;
};

}  // namespace fw
