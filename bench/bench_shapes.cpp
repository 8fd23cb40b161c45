// Frame time of a drawing against its scale: a stroked, filled circle and a rectangle on a
// 1200 × 831 stage, scaled from ordinary sizes up to 10^15, where the frame lies inside the
// circle's edge. Every frame moves the drawing by a pixel, so that it really is drawn again.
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

}  // namespace

// The argument is the power of ten of the scale.
BENCHMARK(ScaledDrawing)->Arg(0)->Arg(3)->Arg(6)->Arg(9)->Arg(12)->Arg(15)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
