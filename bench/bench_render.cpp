// Frame time of the CPU renderer against the bare pixman work of the same frame.
//
// The scene is the game's at its default window: a 1200 × 831 stage whose root sprite is
// scaled by 0.75 and holds a full 1600 × 1108 opaque background and N 128 × 128 pictures with
// transparent corners at fixed pseudo-random places. Bitmaps do not smooth, so both sides
// sample nearest. The floor fills the frame, copies the background and blends every picture
// with pixman directly, with the same filter, scale and operators as the renderer.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "fw/display/Bitmap.h"
#include "fw/display/Sprite.h"
#include "fw/display/Stage.h"
#include "fw/render/Renderer.h"

namespace {

constexpr int kWidth = 1200, kHeight = 831;
constexpr int kDesignWidth = 1600, kDesignHeight = 1108;
constexpr int kPicture = 128;
constexpr double kScale = 0.75;
constexpr uint32_t kStageColor = 0x202020;

uint32_t premultiplied(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255);
}

std::shared_ptr<fw::BitmapData> background() {
    auto bd = std::make_shared<fw::BitmapData>(kDesignWidth, kDesignHeight, false, 0);
    uint32_t* p = bd->data();
    for (int y = 0; y < kDesignHeight; ++y)
        for (int x = 0; x < kDesignWidth; ++x)
            p[size_t(y) * kDesignWidth + x] = premultiplied(255, (x * 255) / kDesignWidth, (y * 255) / kDesignHeight,
                                                            ((x ^ y) & 0x3F) + 96);
    bd->touch();
    return bd;
}

// A disc with a soft rim on a transparent square, tinted by its index.
std::shared_ptr<fw::BitmapData> picture(int index) {
    auto bd = std::make_shared<fw::BitmapData>(kPicture, kPicture, true, 0);
    uint32_t* p = bd->data();
    const double c = (kPicture - 1) / 2.0;
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            double d = std::hypot(x - c, y - c);
            double a = std::clamp(c - d, 0.0, 1.0);
            p[size_t(y) * kPicture + x] = premultiplied(uint32_t(a * 255), (index * 37) & 0xFF, (x * 2) & 0xFF,
                                                        (y * 2) & 0xFF);
        }
    bd->touch();
    return bd;
}

struct Placement {
    int x, y;
};

// The same places on every run: a small linear congruential sequence.
std::vector<Placement> places(int n) {
    std::vector<Placement> out;
    uint32_t s = 12345;
    auto next = [&s]() {
        s = s * 1103515245u + 12345u;
        return (s >> 8) & 0xFFFF;
    };
    for (int i = 0; i < n; ++i) {
        int x = int(next() % (kDesignWidth - kPicture));
        int y = int(next() % (kDesignHeight - kPicture));
        out.push_back({x, y});
    }
    return out;
}

struct Pictures {
    explicit Pictures(int n) : back(background()), at(places(n)) {
        for (int i = 0; i < 16; ++i) kinds.push_back(picture(i));
    }
    const std::shared_ptr<fw::BitmapData>& of(int i) const { return kinds[size_t(i) % kinds.size()]; }
    std::shared_ptr<fw::BitmapData> back;
    std::vector<std::shared_ptr<fw::BitmapData>> kinds;
    std::vector<Placement> at;
};

void Renderer(benchmark::State& state) {
    const int n = int(state.range(0));
    Pictures pictures(n);
    auto stage = fw::Stage::create(kWidth, kHeight);
    stage->setColor(kStageColor);
    auto root = fw::Sprite::create();
    root->setScaleX(kScale);
    root->setScaleY(kScale);
    stage->addChild(root);
    root->addChild(fw::Bitmap::create(pictures.back));
    std::vector<std::shared_ptr<fw::Bitmap>> bitmaps;
    for (int i = 0; i < n; ++i) {
        auto b = fw::Bitmap::create(pictures.of(i));
        b->setX(pictures.at[size_t(i)].x);
        b->setY(pictures.at[size_t(i)].y);
        root->addChild(b);
        bitmaps.push_back(b);
    }

    auto renderer = fw::createFrameRenderer();
    std::shared_ptr<fw::BitmapData> frame;
    renderer->renderStage(*stage, frame);
    int step = 0;
    for (auto _ : state) {
        // One picture moves every frame: the frame really changes and is drawn in full.
        bitmaps[0]->setX(pictures.at[0].x + (step++ % 64));
        renderer->renderStage(*stage, frame);
        benchmark::DoNotOptimize(frame->data());
        benchmark::ClobberMemory();
    }
}

pixman_image_t* view(fw::BitmapData& bd) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, bd.width(), bd.height(), bd.data(), bd.stride() * 4);
}

// Scales a source by kScale with nearest sampling; the transform maps target pixels back.
void setScale(pixman_image_t* image, pixman_op_t op) {
    pixman_transform t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(1 / kScale), pixman_double_to_fixed(1 / kScale));
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(image, op == PIXMAN_OP_SRC ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
}

void PixmanFloor(benchmark::State& state) {
    const int n = int(state.range(0));
    Pictures pictures(n);
    fw::BitmapData frame(kWidth, kHeight, false, kStageColor);
    pixman_image_t* target = view(frame);
    pixman_image_t* back = view(*pictures.back);
    setScale(back, PIXMAN_OP_SRC);
    std::vector<pixman_image_t*> kinds;
    for (auto& k : pictures.kinds) {
        kinds.push_back(view(*k));
        setScale(kinds.back(), PIXMAN_OP_OVER);
    }
    const int side = int(std::lround(kPicture * kScale));
    for (auto _ : state) {
        pixman_fill(frame.data(), frame.stride(), 32, 0, 0, kWidth, kHeight, 0xFF000000u | kStageColor);
        pixman_image_composite32(PIXMAN_OP_SRC, back, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        for (int i = 0; i < n; ++i) {
            const Placement& p = pictures.at[size_t(i)];
            // With the source measured from its own origin, the target rectangle's corner
            // maps back onto the picture's first texel.
            int x = int(std::lround(p.x * kScale)), y = int(std::lround(p.y * kScale));
            pixman_image_composite32(PIXMAN_OP_OVER, kinds[size_t(i) % kinds.size()], nullptr, target, 0, 0, 0, 0, x,
                                     y, side, side);
        }
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    for (auto* k : kinds) pixman_image_unref(k);
    pixman_image_unref(back);
    pixman_image_unref(target);
}

}  // namespace

BENCHMARK(Renderer)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(PixmanFloor)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
