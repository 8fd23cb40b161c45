/*
 * Builds a demo stage from framework parts: a gradient backdrop, a looping ball clip, a centred
 * text label and a button whose clicks rewrite the label. roundBox makes the button's four shapes
 * and bouncingBall makes the clip's timeline. buildDemoScene adds the children to the stage in
 * order, the backdrop first and the button last.
 */
#include "DemoScene.h"

#include <cmath>

#include "fw/display/MovieClip.h"
#include "fw/display/Shape.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Sprite.h"
#include "fw/text/Font.h"
#include "fw/text/TextField.h"

namespace headless {

namespace {

// A rounded rectangle with corner size 24 and a 3-pixel dark outline, filled with `color`; the
// button's four shapes differ only in fill.
std::shared_ptr<fw::Shape> roundBox(double w, double h, uint32_t color) {
    auto s = fw::Shape::create();
    s->graphics().lineStyle(3, 0x2b2118);
    s->graphics().beginFill(color);
    s->graphics().drawRoundRect(0, 0, w, h, 24);
    s->graphics().endFill();
    return s;
}

// A ball that crosses the stage and back over 60 frames.
std::shared_ptr<fw::Timeline> bouncingBall(double span) {
    // The timeline has one instance, the gradient ball, and each of the 60 frames places it (index
    // 0) with a translation-only matrix.
    auto t = std::make_shared<fw::Timeline>();
    t->instances.push_back({"ball", [] {
        auto s = fw::Shape::create();
        s->graphics().beginGradientFill(true, {{0xfff3c4, 1, 0}, {0xe0803a, 1, 255}},
                                        fw::Matrix(40.0 / 1638.4, 0, 0, 40.0 / 1638.4, -6, -6));
        s->graphics().drawCircle(0, 0, 20);
        s->graphics().endFill();
        return std::static_pointer_cast<fw::DisplayObject>(s);
    }});
    for (int f = 0; f < 60; ++f) {
        // Phase runs once from 0 to 2π over the 60 frames: at f=0 x is 0, at f=30 (phase π) x is
        // `span`, and y is -|sin|·80, so y is -80 at f=15 and f=45 and 0 at both ends of a
        // crossing, giving two hops per loop.
        double phase = f / 60.0 * 2 * 3.14159265358979;
        fw::TimelineFrame frame;
        frame.placements.push_back({0, fw::Matrix(1, 0, 0, 1, span / 2 - std::cos(phase) * span / 2,
                                                  -std::abs(std::sin(phase)) * 80)});
        t->frames.push_back(frame);
    }
    return t;
}

}  // namespace

void buildDemoScene(fw::Stage& stage) {
    double w = stage.stageWidth(), h = stage.stageHeight();
    auto back = fw::Shape::create();
    back->graphics().beginGradientFill(false, {{0x1d3557, 1, 0}, {0x457b9d, 1, 255}},
                                       fw::Matrix(0, h / 1638.4, -w / 1638.4, 0, w / 2, h / 2));
    back->graphics().drawRect(0, 0, w, h);
    back->graphics().endFill();
    stage.addChild(back);

    // The span is w - 120 and the clip stands at x=60, so the ball travels from 60 to w - 60.
    auto ball = fw::MovieClip::create(bouncingBall(w - 120));
    ball->setX(60);
    ball->setY(h * 0.75);
    stage.addChild(ball);

    auto label = fw::TextField::create();
    fw::TextFormat format;
    // Uses the first font the framework can enumerate; with none, the format's own default font is
    // kept.
    if (auto fonts = fw::Font::enumerateFonts(); !fonts.empty()) format.font = fonts.front()->fontName();
    format.size = 28;
    format.color = 0xf1faee;
    format.align = fw::TextFormatAlign::Center;
    label->setDefaultTextFormat(format);
    label->setBoxSize(w, 40);
    label->setY(h * 0.2);
    label->setText("framework demo - クリックしてください");
    stage.addChild(label);

    auto button = fw::SimpleButton::create(roundBox(180, 56, 0xa8dadc), roundBox(180, 56, 0xf1faee),
                                                     roundBox(180, 56, 0xe63946), roundBox(180, 56, 0));
    button->setX(w / 2 - 90);
    button->setY(h * 0.4);
    int clicks = 0;
    // `clicks` is captured by value into a mutable lambda, so the count lives in the listener's
    // copy and the local stays 0; `label` is captured as a shared pointer.
    button->addEventListener("click", [label, clicks](fw::Event&) mutable {
        label->setText("clicks: " + std::to_string(++clicks));
    });
    stage.addChild(button);
}

}  // namespace headless
