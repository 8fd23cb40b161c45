#pragma once

#include <cairo.h>

#include <functional>

#include "fw/display/Graphics.h"

namespace fw {

// Where a drawing's paths go: cairo itself, or anything else that takes the same calls.
class PathSink {
public:
    virtual ~PathSink() = default;
    virtual bool hasCurrentPoint() const = 0;
    virtual void newPath() = 0;
    virtual void newSubPath() = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
    virtual void closePath() = 0;
    // A closed rectangle as a sub-path of its own.
    virtual void rectangle(double x, double y, double w, double h) {
        newSubPath();
        moveTo(x, y);
        lineTo(x + w, y);
        lineTo(x + w, y + h);
        lineTo(x, y + h);
        closePath();
    }
    // An arc of the axis-aligned ellipse around (cx, cy) from angle a0 to a1 (radians, a1 >
    // a0), joined by a line from the current point when there is one.
    virtual void arc(double cx, double cy, double rx, double ry, double a0, double a1) = 0;
};

// The sink that builds the path in a cairo context, under its current matrix.
class CairoPathSink final : public PathSink {
public:
    explicit CairoPathSink(cairo_t* cr) : cr_(cr) {}
    bool hasCurrentPoint() const override { return cairo_has_current_point(cr_); }
    void newPath() override { cairo_new_path(cr_); }
    void newSubPath() override { cairo_new_sub_path(cr_); }
    void moveTo(double x, double y) override { cairo_move_to(cr_, x, y); }
    void lineTo(double x, double y) override { cairo_line_to(cr_, x, y); }
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
        cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
    }
    void closePath() override { cairo_close_path(cr_); }
    void rectangle(double x, double y, double w, double h) override {
        cairo_new_sub_path(cr_);
        cairo_rectangle(cr_, x, y, w, h);
    }
    void arc(double cx, double cy, double rx, double ry, double a0, double a1) override;

private:
    cairo_t* cr_;
};

// How a drawing turns into paths: the path ops between a begin*Fill and the next
// begin*Fill / endFill form one filled area (even-odd rule); every segment drawn while a
// line style is set is stroked with that style, after the fill it belongs to.
// replayGraphics builds each path in `sink` and calls paint with the style that paints it
// (the fill or line-style command); paint fills or strokes the path built.
enum class PaintKind { Fill, Stroke };
void replayGraphics(const Graphics& g, PathSink& sink,
                    const std::function<void(PaintKind, const GraphicsCommand& style)>& paint);
// The same into a cairo context, whose fill rule it sets for fills.
void replayGraphics(const Graphics& g, cairo_t* cr,
                    const std::function<void(PaintKind, const GraphicsCommand& style)>& paint);

}  // namespace fw
