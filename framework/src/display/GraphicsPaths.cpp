/*
 * Turns a command list into painted paths. replayGraphics walks the commands once, gathering path
 * ops under the current fill and into stroke runs per line style, and flush builds each group in a
 * PathSink and calls paint, the fill before its strokes. addOp is the one translator from a
 * command to sink calls and also moves the pen, which PenOnly lets the walk do without drawing
 * anything. The cairo overload adds the even-odd fill rule before each fill.
 */
#include "display/GraphicsPaths.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace fw {

namespace {

using Op = GraphicsCommand::Op;

// Only these commands add geometry; every other command acts as a style or fill marker.
bool isPathOp(Op op) {
    return op == Op::MoveTo || op == Op::LineTo || op == Op::CurveTo || op == Op::CubicTo || op == Op::Rect ||
           op == Op::RoundRect || op == Op::Circle || op == Op::Ellipse;
}

// Appends one path op to the sink; `pen` tracks the current point the way the drawing API sees it.
void addOp(PathSink& sink, const GraphicsCommand& c, double& penX, double& penY) {
    const double* v = c.v;
    const double pi = std::numbers::pi;
    switch (c.op) {
        case Op::MoveTo:
            sink.moveTo(v[0], v[1]);
            penX = v[0]; penY = v[1];
            break;
        case Op::LineTo:
            // After newPath the sink has no current point; starting at the tracked pen keeps the
            // first segment, which cairo_line_to alone would treat as a move.
            if (!sink.hasCurrentPoint()) sink.moveTo(penX, penY);
            sink.lineTo(v[0], v[1]);
            penX = v[0]; penY = v[1];
            break;
        case Op::CurveTo: {
            if (!sink.hasCurrentPoint()) sink.moveTo(penX, penY);
            // Quadratic to cubic.
            double x0 = penX, y0 = penY;
            // Each cubic control lies two thirds of the way from an end point to the quadratic
            // control: (0,0) via (3,0) to (3,3) gives controls (2,0) and (3,1).
            double c1x = x0 + 2.0 / 3.0 * (v[0] - x0), c1y = y0 + 2.0 / 3.0 * (v[1] - y0);
            double c2x = v[2] + 2.0 / 3.0 * (v[0] - v[2]), c2y = v[3] + 2.0 / 3.0 * (v[1] - v[3]);
            sink.curveTo(c1x, c1y, c2x, c2y, v[2], v[3]);
            penX = v[2]; penY = v[3];
            break;
        }
        case Op::CubicTo:
            if (!sink.hasCurrentPoint()) sink.moveTo(penX, penY);
            sink.curveTo(v[0], v[1], v[2], v[3], v[4], v[5]);
            penX = v[4]; penY = v[5];
            break;
        case Op::Rect:
            sink.rectangle(v[0], v[1], v[2], v[3]);
            penX = v[0]; penY = v[1];
            break;
        case Op::RoundRect: {
            double x = v[0], y = v[1], w = v[2], h = v[3];
            // ew and eh are corner diameters, so they are halved, then capped at half the side: w
            // = 10, ew = 30 gives rx = min(15, 5) = 5.
            double rx = std::min(std::abs(v[4]) / 2, std::abs(w) / 2), ry = std::min(std::abs(v[5]) / 2, std::abs(h) / 2);
            if (rx <= 0 || ry <= 0) {
                sink.rectangle(x, y, w, h);
            } else {
                sink.newSubPath();
                // Each corner turns around a centre one radius in from both of its sides.
                sink.arc(x + w - rx, y + ry, rx, ry, -pi / 2, 0);
                sink.arc(x + w - rx, y + h - ry, rx, ry, 0, pi / 2);
                sink.arc(x + rx, y + h - ry, rx, ry, pi / 2, pi);
                sink.arc(x + rx, y + ry, rx, ry, pi, 3 * pi / 2);
                sink.closePath();
            }
            penX = x; penY = y;
            break;
        }
        case Op::Circle:
            sink.newSubPath();
            sink.arc(v[0], v[1], std::abs(v[2]), std::abs(v[2]), 0, 2 * pi);
            sink.closePath();
            // The arc starts and ends at angle 0, so the pen is left at the circle's rightmost
            // point, (x + |r|, y).
            penX = v[0] + std::abs(v[2]); penY = v[1];
            break;
        case Op::Ellipse: {
            double w = v[2], h = v[3];
            // A flat ellipse adds nothing and leaves the pen where it was.
            if (w == 0 || h == 0) break;
            sink.newSubPath();
            sink.arc(v[0] + w / 2, v[1] + h / 2, w / 2, h / 2, 0, 2 * pi);
            sink.closePath();
            penX = v[0] + w; penY = v[1] + h / 2;
            break;
        }
        default:
            break;
    }
}

// Takes every call and draws nothing: the pen is followed through it between paths.
class PenOnly final : public PathSink {
public:
    // Always reporting a current point keeps addOp from adding moveTo calls of its own.
    bool hasCurrentPoint() const override { return true; }
    void newPath() override {}
    void newSubPath() override {}
    void moveTo(double, double) override {}
    void lineTo(double, double) override {}
    void curveTo(double, double, double, double, double, double) override {}
    void closePath() override {}
    void rectangle(double, double, double, double) override {}
    void arc(double, double, double, double, double, double) override {}
};

// The ops stroked with one style, plus the pen position where they began, so that they can be
// replayed from there.
struct StrokeRun {
    const GraphicsCommand* style;
    std::vector<const GraphicsCommand*> ops;
    double startX, startY;
};

}  // namespace

void CairoPathSink::arc(double cx, double cy, double rx, double ry, double a0, double a1) {
    // Unequal radii draw a unit circle under a translate and scale; cairo keeps path points in
    // device space, so the ellipse stays in the path after restore resets the matrix.
    if (rx == ry) {
        cairo_arc(cr_, cx, cy, rx, a0, a1);
        return;
    }
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, a0, a1);
    cairo_restore(cr_);
}

void replayGraphics(const Graphics& g, cairo_t* cr,
                    const std::function<void(PaintKind, const GraphicsCommand&)>& paint) {
    CairoPathSink sink(cr);
    replayGraphics(g, sink, [&](PaintKind kind, const GraphicsCommand& style) {
        if (kind == PaintKind::Fill) cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        paint(kind, style);
    });
}

void replayGraphics(const Graphics& g, PathSink& sink,
                    const std::function<void(PaintKind, const GraphicsCommand&)>& paint) {
    const GraphicsCommand* fill = nullptr;
    const GraphicsCommand* line = nullptr;
    std::vector<const GraphicsCommand*> fillOps;
    double fillStartX = 0, fillStartY = 0;
    std::vector<StrokeRun> strokes;
    double penX = 0, penY = 0;

    // Each group is rebuilt from its recorded start pen, since only pointers to the commands are
    // kept, not geometry.
    auto flush = [&]() {
        if (fill && !fillOps.empty()) {
            sink.newPath();
            double px = fillStartX, py = fillStartY;
            for (auto* op : fillOps) addOp(sink, *op, px, py);
            sink.closePath();
            paint(PaintKind::Fill, *fill);
        }
        for (auto& run : strokes) {
            sink.newPath();
            double px = run.startX, py = run.startY;
            for (auto* op : run.ops) addOp(sink, *op, px, py);
            // A closed fill outline gets its closing edge stroked too.
            if (fill && !fillOps.empty() && run.ops.size() == fillOps.size()) sink.closePath();
            paint(PaintKind::Stroke, *run.style);
        }
        sink.newPath();
        fillOps.clear();
        strokes.clear();
    };

    for (auto& c : g.commands()) {
        switch (c.op) {
            case Op::BeginFill:
            case Op::BeginGradientFill:
            case Op::BeginBitmapFill:
                // A new fill ends the previous one: what was gathered is painted before the new
                // fill starts recording at the current pen.
                flush();
                fill = &c;
                fillStartX = penX; fillStartY = penY;
                break;
            case Op::EndFill:
                flush();
                fill = nullptr;
                break;
            case Op::LineStyle:
                // A thickness of 0 turns stroking off; a positive style opens a run at the pen,
                // even before any op follows.
                line = c.v[0] > 0 ? &c : nullptr;
                if (line) strokes.push_back({line, {}, penX, penY});
                break;
            default:
                if (!isPathOp(c.op)) break;
                if (fill) fillOps.push_back(&c);
                if (line) {
                    // A new run starts when the style has changed, or when a flush emptied the
                    // list while the same style is still set.
                    if (strokes.empty() || strokes.back().style != line) strokes.push_back({line, {}, penX, penY});
                    strokes.back().ops.push_back(&c);
                }
                {
                    PenOnly pen;
                    // The pen follows every path op, whether it is drawn or not, so fills and runs
                    // that start later begin where the drawing API would be.
                    addOp(pen, c, penX, penY);
                }
                break;
        }
    }
    // A fill never closed by endFill is still painted at the end.
    flush();
}

}  // namespace fw
