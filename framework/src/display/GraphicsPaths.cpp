#include "display/GraphicsPaths.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace fw {

namespace {

using Op = GraphicsCommand::Op;

bool isPathOp(Op op) {
    return op == Op::MoveTo || op == Op::LineTo || op == Op::CurveTo || op == Op::CubicTo || op == Op::Rect ||
           op == Op::RoundRect || op == Op::Circle || op == Op::Ellipse;
}

// Appends one path op to cr; `pen` tracks the current point the way the drawing API sees it.
void addOp(cairo_t* cr, const GraphicsCommand& c, double& penX, double& penY) {
    const double* v = c.v;
    switch (c.op) {
        case Op::MoveTo:
            cairo_move_to(cr, v[0], v[1]);
            penX = v[0]; penY = v[1];
            break;
        case Op::LineTo:
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, penX, penY);
            cairo_line_to(cr, v[0], v[1]);
            penX = v[0]; penY = v[1];
            break;
        case Op::CurveTo: {
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, penX, penY);
            // Quadratic to cubic.
            double x0 = penX, y0 = penY;
            double c1x = x0 + 2.0 / 3.0 * (v[0] - x0), c1y = y0 + 2.0 / 3.0 * (v[1] - y0);
            double c2x = v[2] + 2.0 / 3.0 * (v[0] - v[2]), c2y = v[3] + 2.0 / 3.0 * (v[1] - v[3]);
            cairo_curve_to(cr, c1x, c1y, c2x, c2y, v[2], v[3]);
            penX = v[2]; penY = v[3];
            break;
        }
        case Op::CubicTo:
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, penX, penY);
            cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
            penX = v[4]; penY = v[5];
            break;
        case Op::Rect:
            cairo_new_sub_path(cr);
            cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
            penX = v[0]; penY = v[1];
            break;
        case Op::RoundRect: {
            double x = v[0], y = v[1], w = v[2], h = v[3];
            double rx = std::min(std::abs(v[4]) / 2, std::abs(w) / 2), ry = std::min(std::abs(v[5]) / 2, std::abs(h) / 2);
            cairo_new_sub_path(cr);
            if (rx <= 0 || ry <= 0) {
                cairo_rectangle(cr, x, y, w, h);
            } else {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, rx, ry);
                double W = w / rx, H = h / ry;
                const double pi = std::numbers::pi;
                cairo_arc(cr, W - 1, 1, 1, -pi / 2, 0);
                cairo_arc(cr, W - 1, H - 1, 1, 0, pi / 2);
                cairo_arc(cr, 1, H - 1, 1, pi / 2, pi);
                cairo_arc(cr, 1, 1, 1, pi, 3 * pi / 2);
                cairo_close_path(cr);
                cairo_restore(cr);
            }
            penX = x; penY = y;
            break;
        }
        case Op::Circle:
            cairo_new_sub_path(cr);
            cairo_arc(cr, v[0], v[1], std::abs(v[2]), 0, 2 * std::numbers::pi);
            cairo_close_path(cr);
            penX = v[0] + std::abs(v[2]); penY = v[1];
            break;
        case Op::Ellipse: {
            double w = v[2], h = v[3];
            if (w == 0 || h == 0) break;
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, v[0] + w / 2, v[1] + h / 2);
            cairo_scale(cr, w / 2, h / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            cairo_restore(cr);
            cairo_close_path(cr);
            penX = v[0] + w; penY = v[1] + h / 2;
            break;
        }
        default:
            break;
    }
}

struct StrokeRun {
    const GraphicsCommand* style;
    std::vector<const GraphicsCommand*> ops;
    double startX, startY;
};

}  // namespace

void replayGraphics(const Graphics& g, cairo_t* cr,
                    const std::function<void(PaintKind, const GraphicsCommand&)>& paint) {
    const GraphicsCommand* fill = nullptr;
    const GraphicsCommand* line = nullptr;
    std::vector<const GraphicsCommand*> fillOps;
    double fillStartX = 0, fillStartY = 0;
    std::vector<StrokeRun> strokes;
    double penX = 0, penY = 0;

    auto flush = [&]() {
        if (fill && !fillOps.empty()) {
            cairo_new_path(cr);
            double px = fillStartX, py = fillStartY;
            for (auto* op : fillOps) addOp(cr, *op, px, py);
            cairo_close_path(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            paint(PaintKind::Fill, *fill);
        }
        for (auto& run : strokes) {
            cairo_new_path(cr);
            double px = run.startX, py = run.startY;
            for (auto* op : run.ops) addOp(cr, *op, px, py);
            // A closed fill outline gets its closing edge stroked too.
            if (fill && !fillOps.empty() && run.ops.size() == fillOps.size()) cairo_close_path(cr);
            paint(PaintKind::Stroke, *run.style);
        }
        cairo_new_path(cr);
        fillOps.clear();
        strokes.clear();
    };

    for (auto& c : g.commands()) {
        switch (c.op) {
            case Op::BeginFill:
            case Op::BeginGradientFill:
            case Op::BeginBitmapFill:
                flush();
                fill = &c;
                fillStartX = penX; fillStartY = penY;
                break;
            case Op::EndFill:
                flush();
                fill = nullptr;
                break;
            case Op::LineStyle:
                line = c.v[0] > 0 ? &c : nullptr;
                if (line) strokes.push_back({line, {}, penX, penY});
                break;
            default:
                if (!isPathOp(c.op)) break;
                if (fill) fillOps.push_back(&c);
                if (line) {
                    if (strokes.empty() || strokes.back().style != line) strokes.push_back({line, {}, penX, penY});
                    strokes.back().ops.push_back(&c);
                }
                {
                    // Track the pen without drawing.
                    cairo_save(cr);
                    cairo_new_path(cr);
                    cairo_move_to(cr, penX, penY);
                    addOp(cr, c, penX, penY);
                    cairo_new_path(cr);
                    cairo_restore(cr);
                }
                break;
        }
    }
    flush();
}

}  // namespace fw
