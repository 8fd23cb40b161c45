// Frame time of a drawing against its scale: a stroked, filled circle and a rectangle on a
// 1200 × 831 stage, scaled from ordinary sizes up to 10^15, where the frame lies inside the
// circle's edge. Every frame moves the drawing by a pixel, so that it really is drawn again.
// RadialGlow: the frame time of a glow as the title's logo has one (an ellipse of 630 × 450
// pixels filled with a radial gradient of three stops, fading out), painted anew every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "fw/display/BitmapData.h"
#include "fw/display/Shape.h"
#include "fw/display/Stage.h"
#include "fw/render/Renderer.h"

namespace {

constexpr int kWidth = 1200, kHeight = 831;

void ScaledDrawing(benchmark::State& state) {
    const double scale = std::pow(10.0, double(state.range(0)));
    auto stage = fw::Stage::create(kWidth, kHeight);
    stage->setColor(0x202020);
    auto shape = fw::Shape::create();
    shape->graphics().lineStyle(2, 0x4060C0);
    shape->graphics().beginFill(0xE0B456);
    // Unit-sized, so that at the largest scales the top of the circle crosses the frame.
    shape->graphics().drawCircle(0, 1, 1);
    shape->graphics().drawRect(-0.5, 0.5, 1, 0.25);
    shape->graphics().endFill();
    shape->setScaleX(scale * 100);
    shape->setScaleY(scale * 100);
    shape->setX(kWidth / 2.0);
    shape->setY(kHeight / 2.0);
    stage->addChild(shape);

    auto renderer = fw::createFrameRenderer();
    std::shared_ptr<fw::BitmapData> frame;
    renderer->renderStage(*stage, frame);
    int step = 0;
    for (auto _ : state) {
        shape->setX(kWidth / 2.0 + (step++ % 2));
        renderer->renderStage(*stage, frame);
        benchmark::DoNotOptimize(frame->data());
        benchmark::ClobberMemory();
    }
}

void RadialGlow(benchmark::State& state) {
    auto stage = fw::Stage::create(kWidth, kHeight);
    stage->setColor(0x202020);
    auto shape = fw::Shape::create();
    stage->addChild(shape);
    auto renderer = fw::createFrameRenderer();
    std::shared_ptr<fw::BitmapData> frame;
    int step = 0;
    for (auto _ : state) {
        // A hair's change of the middle's alpha: a drawing not painted before.
        const double alpha = 0.45 - 0.0001 * (step++ % 1000);
        auto& g = shape->graphics();
        g.clear();
        g.beginGradientFill(true, {{0xE0B456, alpha, 0}, {0xE9A3A9, 0.18, 150}, {0xE9A3A9, 0, 255}},
                            fw::Matrix(630 / 1638.4, 0, 0, 450 / 1638.4, 600, 300));
        g.drawEllipse(285, 75, 630, 450);
        g.endFill();
        renderer->renderStage(*stage, frame);
        benchmark::DoNotOptimize(frame->data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(RadialGlow)->Unit(benchmark::kMillisecond);
// The argument is the power of ten of the scale.
BENCHMARK(ScaledDrawing)->Arg(0)->Arg(3)->Arg(6)->Arg(9)->Arg(12)->Arg(15)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
