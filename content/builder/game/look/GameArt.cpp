// The shared pieces of the game's look (GameArt.h).
#include "game/look/GameArt.h"

namespace content::game {

double lineHeight(double size) {
    // The font's line box is about 1.25 em; the field adds a small gutter on each side.
    return size * 1.3 + 6;
}

TextBox label(const std::string& text, double size, uint32_t rgb, double width, double height,
              const std::string& align) {
    return TextBox{.width = width,
                   .height = height < 0 ? lineHeight(size) : height,
                   .text = text,
                   .font = kFont,
                   .size = size,
                   .color = rgb,
                   .align = align};
}

Drawing panel(double x, double y, double w, double h, uint32_t face, uint32_t frame, double radius,
              double faceAlpha, double frameWidth) {
    Drawing d;
    // A soft drop shadow first, then the face with its frame, then an inner hairline.
    d.fill(color::night, 0.35).roundRect(x + 6, y + 8, w, h, radius).endFill();
    d.line(frameWidth, frame).fill(face, faceAlpha).roundRect(x, y, w, h, radius).endFill();
    d.line(1, frame, 0.55).roundRect(x + 8, y + 8, w - 16, h - 16, radius * 0.7).line(0);
    return d;
}

Drawing veil(double alpha) {
    return Drawing().fill(color::night, alpha).rect(0, 0, kStageW, kStageH).endFill();
}

Drawing& sparkle(Drawing& d, double x, double y, double r) {
    double k = r * 0.22;
    d.moveTo(x, y - r)
        .curveTo(x + k, y - k, x + r, y)
        .curveTo(x + k, y + k, x, y + r)
        .curveTo(x - k, y + k, x - r, y)
        .curveTo(x - k, y - k, x, y - r);
    return d;
}

namespace {

Drawing buttonFace(double w, double h, uint32_t face, uint32_t frame, double dy) {
    Drawing d;
    double r = h * 0.5;
    if (dy == 0) d.fill(color::night, 0.4).roundRect(2, 4, w, h, r).endFill();
    d.line(2.5, frame).fill(face).roundRect(0, dy, w, h, r).endFill();
    // A light band on the upper half gives the face a little relief.
    d.line(0).fill(color::white, 0.12).roundRect(6, dy + 4, w - 12, h * 0.42, r * 0.8).endFill();
    return d;
}

}  // namespace

void labelledButton(ButtonWriter& b, const std::string& text, double w, double h, double size,
                    const ButtonLook& look) {
    TextBox caption = label(text, size, look.text, w);
    double ty = (h - caption.height) / 2;
    b.up(buttonFace(w, h, look.face, look.frame, 0)).up(caption, {.y = ty});
    b.over(buttonFace(w, h, look.faceOver, color::gold, 0)).over(caption, {.y = ty});
    b.down(buttonFace(w, h, look.faceDown, look.frame, 2)).down(caption, {.y = ty + 2});
    b.hit(Drawing().fill(0x000000).roundRect(0, 0, w, h + 4, h * 0.5).endFill());
}

const char* textSpeedWord(int speed) {
    switch (speed) {
    case 1: return "瞬時";
    case 2: return "速い";
    case 3: return "普通";
    case 4: return "遅め";
    default: return "遅い";
    }
}

}  // namespace content::game
