// Frame time of the CPU renderer against the bare pixman work of the same frame.
//
// The first scene is the game's at its default window: a 1200 × 831 stage whose root sprite is
// scaled by 0.75 and holds a full 1600 × 1108 opaque background and N 128 × 128 pictures with
// transparent corners at fixed pseudo-random places. Bitmaps do not smooth, so both sides
// sample nearest. The floor fills the frame, copies the background and blends every picture
// with pixman directly, with the same filter, scale and operators as the renderer.
//
// The scenes after it are the ones a real frame has (smoothed bitmaps, a puzzle of cached
// masked pieces with one dragged, a scrolled tiled layer, text, an animated title), each
// beside its floor: the pixman work that makes the same pixels from images prepared once.
// Every scene runs back to back and paced at 60 Hz (the time of each frame alone, with the
// caches gone cold in between, as in a real window).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fw/display/Bitmap.h"
#include "fw/display/Shape.h"
#include "fw/display/Sprite.h"
#include "fw/display/Stage.h"
#include "fw/render/Renderer.h"
#include "fw/text/Font.h"
#include "fw/text/TextField.h"

namespace {

constexpr int kWidth = 1200, kHeight = 831;
constexpr int kDesignWidth = 1600, kDesignHeight = 1108;
constexpr int kPicture = 128;
constexpr double kScale = 0.75;
constexpr uint32_t kStageColor = 0x202020;

uint32_t premultiplied(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255);
}

// A bitmap whose premultiplied pixels come from pixel(x, y).
template <class F>
std::shared_ptr<fw::BitmapData> painted(int w, int h, bool transparent, F pixel) {
    auto bd = std::make_shared<fw::BitmapData>(w, h, transparent, 0);
    uint32_t* p = bd->data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[size_t(y) * bd->stride() + x] = pixel(x, y);
    bd->touch();
    return bd;
}

std::shared_ptr<fw::BitmapData> background() {
    return painted(kDesignWidth, kDesignHeight, false, [](int x, int y) {
        return premultiplied(255, (x * 255) / kDesignWidth, (y * 255) / kDesignHeight, ((x ^ y) & 0x3F) + 96);
    });
}

// A disc with a soft rim on a transparent square, tinted by its index.
std::shared_ptr<fw::BitmapData> picture(int index) {
    const double c = (kPicture - 1) / 2.0;
    return painted(kPicture, kPicture, true, [&](int x, int y) {
        double a = std::clamp(c - std::hypot(x - c, y - c), 0.0, 1.0);
        return premultiplied(uint32_t(a * 255), (index * 37) & 0xFF, (x * 2) & 0xFF, (y * 2) & 0xFF);
    });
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

// ---- The scenes of a real frame ----

using Clock = std::chrono::steady_clock;
constexpr auto kFrameInterval = std::chrono::microseconds(16667);

// Runs frame(i) once an iteration and counts only its own time. Paced, each frame starts on
// the next 60 Hz tick, so that what it uses has gone cold in between as in a real window.
void runFrames(benchmark::State& state, bool paced, const std::function<void(int)>& frame) {
    int i = 0;
    auto next = Clock::now();
    for (auto _ : state) {
        if (paced) {
            next += kFrameInterval;
            std::this_thread::sleep_until(next);
        }
        auto t0 = Clock::now();
        frame(i++);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["fps_limit"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box cut(const Box& o) const {
        Box r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.empty() ? Box{} : r;
    }
    Box unite(const Box& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

Box boxOf(const fw::Rectangle& r) {
    return {int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.right())), int(std::ceil(r.bottom()))};
}

// What presenting costs at least: the changed rows copied once into the window's pixels.
struct Window {
    Window(int w, int h) : width(w), height(h), pixels(size_t(w) * h) {}
    void present(const fw::BitmapData& frame, const std::vector<Box>& parts) {
        for (const Box& b : parts) {
            Box c = b.cut({0, 0, width, height});
            for (int y = c.y0; y < c.y1; ++y)
                std::memcpy(&pixels[size_t(y) * width + c.x0], frame.data() + size_t(y) * frame.stride() + c.x0,
                            size_t(c.x1 - c.x0) * 4);
        }
    }
    int width, height;
    std::vector<uint32_t> pixels;
};

// The renderer's side of a scene: draws what changed and presents it.
struct RendererFrame {
    RendererFrame(int w, int h) : renderer(fw::createFrameRenderer()), window(w, h) {}
    void draw(const fw::Stage& stage) {
        bool whole = renderer->updateStage(stage, frame, changed);
        parts.clear();
        if (whole)
            parts.push_back({0, 0, frame->width(), frame->height()});
        else
            for (const auto& r : changed) parts.push_back(boxOf(r));
        window.present(*frame, parts);
    }
    std::unique_ptr<fw::StageRenderer> renderer;
    std::shared_ptr<fw::BitmapData> frame;
    std::vector<fw::Rectangle> changed;
    std::vector<Box> parts;
    Window window;
};

// The floor's side: images prepared once, each composited where it lands.
struct FloorLayer {
    pixman_image_t* image = nullptr;
    Box at;  // target pixels; the image's transform maps them from at.x0, at.y0
    pixman_op_t op = PIXMAN_OP_OVER;
    pixman_image_t* mask = nullptr;
};

void composeFloor(pixman_image_t* target, const std::vector<FloorLayer>& layers, const std::vector<Box>& parts) {
    for (const Box& part : parts)
        for (const FloorLayer& l : layers) {
            Box c = l.at.cut(part);
            if (c.empty()) continue;
            pixman_image_composite32(l.op, l.image, l.mask, target, c.x0 - l.at.x0, c.y0 - l.at.y0, 0, 0, c.x0, c.y0,
                                     c.x1 - c.x0, c.y1 - c.y0);
        }
}

// An image of the bitmap scaled by `scale` and placed at design (x, y), sampled like the renderer.
FloorLayer scaledLayer(fw::BitmapData& bd, double scale, double x, double y, pixman_op_t op, bool smooth) {
    FloorLayer l;
    l.image = view(bd);
    double dx = x * scale, dy = y * scale;
    l.at = {int(std::ceil(dx - 0.5)), int(std::ceil(dy - 0.5)), int(std::ceil(dx + bd.width() * scale - 0.5)),
            int(std::ceil(dy + bd.height() * scale - 0.5))};
    pixman_f_transform ft;
    pixman_f_transform_init_scale(&ft, 1 / scale, 1 / scale);
    pixman_f_transform_translate(&ft, nullptr, (l.at.x0 - dx) / scale, (l.at.y0 - dy) / scale);
    pixman_transform t;
    pixman_transform_from_pixman_f_transform(&t, &ft);
    pixman_image_set_transform(l.image, &t);
    pixman_image_set_filter(l.image, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(l.image, PIXMAN_REPEAT_PAD);
    l.op = op;
    return l;
}

// An object drawn once at its place on the stage, as its cached pixels; placed at whole pixels.
struct Prepared {
    std::shared_ptr<fw::BitmapData> pixels;
    Box at;
};

Prepared prepare(const fw::DisplayObject& o) {
    Box at = boxOf(o.getBounds(o.stage()));
    at = {at.x0 - 1, at.y0 - 1, at.x1 + 1, at.y1 + 1};
    Prepared p{std::make_shared<fw::BitmapData>(at.x1 - at.x0, at.y1 - at.y0, true, 0), at};
    fw::Matrix m = o.concatenatedMatrix();
    m.translate(-at.x0, -at.y0);
    p.pixels->draw(o, m);
    return p;
}

FloorLayer preparedLayer(Prepared& p, int dx = 0, int dy = 0) {
    FloorLayer l;
    l.image = view(*p.pixels);
    l.at = {p.at.x0 + dx, p.at.y0 + dy, p.at.x1 + dx, p.at.y1 + dy};
    return l;
}

struct Releaser {
    std::vector<FloorLayer>& layers;
    ~Releaser() {
        for (auto& l : layers) pixman_image_unref(l.image);
    }
};

struct GameStage {
    explicit GameStage(int width)
        : width(width), height(int(std::lround(width * double(kDesignHeight) / kDesignWidth))),
          scale(double(width) / kDesignWidth), stage(fw::Stage::create(width, height)), root(fw::Sprite::create()) {
        stage->setColor(kStageColor);
        root->setScaleX(scale);
        root->setScaleY(scale);
        stage->addChild(root);
    }
    int width, height;
    double scale;
    std::shared_ptr<fw::Stage> stage;
    std::shared_ptr<fw::Sprite> root;
};

// Smoothed bitmaps: the first scene with bilinear sampling, drawn whole.
void SmoothedRenderer(benchmark::State& state) {
    GameStage g(int(state.range(0)));
    Pictures pictures(100);
    auto back = fw::Bitmap::create(pictures.back);
    back->setSmoothing(true);
    g.root->addChild(back);
    std::vector<std::shared_ptr<fw::Bitmap>> bitmaps;
    for (int i = 0; i < 100; ++i) {
        auto b = fw::Bitmap::create(pictures.of(i));
        b->setSmoothing(true);
        b->setX(pictures.at[size_t(i)].x);
        b->setY(pictures.at[size_t(i)].y);
        g.root->addChild(b);
        bitmaps.push_back(b);
    }
    auto renderer = fw::createFrameRenderer();
    std::shared_ptr<fw::BitmapData> frame;
    Window window(g.width, g.height);
    std::vector<Box> all{{0, 0, g.width, g.height}};
    runFrames(state, state.range(1), [&](int i) {
        bitmaps[0]->setX(pictures.at[0].x + (i % 64));
        renderer->renderStage(*g.stage, frame);
        window.present(*frame, all);
    });
}

void SmoothedFloor(benchmark::State& state) {
    GameStage g(int(state.range(0)));
    Pictures pictures(100);
    fw::BitmapData frame(g.width, g.height, false, kStageColor);
    pixman_image_t* target = view(frame);
    std::vector<FloorLayer> layers{scaledLayer(*pictures.back, g.scale, 0, 0, PIXMAN_OP_SRC, true)};
    for (int i = 0; i < 100; ++i)
        layers.push_back(scaledLayer(*pictures.of(i), g.scale, pictures.at[size_t(i)].x, pictures.at[size_t(i)].y,
                                     PIXMAN_OP_OVER, true));
    Releaser release{layers};
    Window window(g.width, g.height);
    std::vector<Box> all{{0, 0, g.width, g.height}};
    runFrames(state, state.range(1), [&](int) {
        composeFloor(target, layers, all);
        window.present(frame, all);
    });
    pixman_image_unref(target);
}

// The puzzle: 300 pieces, each a smoothed picture under a jigsaw-like mask and cached as a
// bitmap, over an opaque background; one piece is dragged every frame.
constexpr int kPieceColumns = 20, kPieceRows = 15, kPieceSide = 100;

std::shared_ptr<fw::Sprite> puzzlePiece(int index) {
    auto picture = fw::Bitmap::create(painted(kPieceSide, kPieceSide, false, [&](int x, int y) {
        return premultiplied(255, (x * 2 + index * 7) & 0xFF, (y * 2 + index * 3) & 0xFF, ((x ^ y) + index) & 0xFF);
    }));
    picture->setSmoothing(true);
    auto mask = fw::Shape::create();
    mask->graphics().beginFill(0xFFFFFF);
    mask->graphics().drawRoundRect(10, 10, 80, 80, 12);
    mask->graphics().drawCircle(50, 5 + 5 * (index % 2), 12);
    mask->graphics().drawCircle(95 - 5 * (index % 3 == 0), 50, 12);
    mask->graphics().endFill();
    auto piece = fw::Sprite::create();
    piece->addChild(picture);
    piece->addChild(mask);
    picture->setMask(mask);
    piece->setCacheAsBitmap(true);
    return piece;
}

struct Puzzle {
    explicit Puzzle(int width) : g(width), back(background()) {
        auto b = fw::Bitmap::create(back);
        b->setSmoothing(true);
        g.root->addChild(b);
        for (int i = 0; i < kPieceColumns * kPieceRows; ++i) {
            auto p = puzzlePiece(i);
            p->setX((i % kPieceColumns) * 80 - 10);
            p->setY((i / kPieceColumns) * 74 - 10);
            g.root->addChild(p);
            pieces.push_back(p);
        }
        g.root->addChild(dragged());  // the piece in hand is on top
    }
    const std::shared_ptr<fw::Sprite>& dragged() const { return pieces[137]; }
    // Where the piece in hand is in frame i: following the pointer round a circle.
    fw::Point handAt(int i) const {
        double a = i * 0.05;
        return {700 + 260 * std::cos(a), 520 + 200 * std::sin(a)};
    }
    void step(int i) {
        fw::Point p = handAt(i);
        dragged()->setX(p.x);
        dragged()->setY(p.y);
    }
    GameStage g;
    std::shared_ptr<fw::BitmapData> back;
    std::vector<std::shared_ptr<fw::Sprite>> pieces;
};

// The renderer's side of a scene that changes by step(i): what changed drawn and presented.
template <class Scene>
void drawChanges(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    RendererFrame r(scene.g.width, scene.g.height);
    r.draw(*scene.g.stage);
    runFrames(state, state.range(1), [&](int i) {
        scene.step(i);
        r.draw(*scene.g.stage);
    });
}

void PuzzleRenderer(benchmark::State& state) { drawChanges<Puzzle>(state); }

void PuzzleFloor(benchmark::State& state) {
    Puzzle puzzle(int(state.range(0)));
    const double s = puzzle.g.scale;
    // Every piece drawn once at its place; the one in hand moves by whole pixels.
    std::vector<Prepared> prepared;
    for (auto& p : puzzle.pieces) prepared.push_back(prepare(*p));
    const size_t hand = 137;
    std::vector<FloorLayer> layers{scaledLayer(*puzzle.back, s, 0, 0, PIXMAN_OP_SRC, true)};
    for (size_t k = 0; k < prepared.size(); ++k)
        if (k != hand) layers.push_back(preparedLayer(prepared[k]));
    layers.push_back(preparedLayer(prepared[hand]));
    Releaser release{layers};
    fw::BitmapData frame(puzzle.g.width, puzzle.g.height, false, kStageColor);
    pixman_image_t* target = view(frame);
    Window window(puzzle.g.width, puzzle.g.height);
    composeFloor(target, layers, {{0, 0, frame.width(), frame.height()}});
    const fw::Point start{puzzle.dragged()->x(), puzzle.dragged()->y()};
    std::vector<Box> parts(1);
    runFrames(state, state.range(1), [&](int i) {
        fw::Point p = puzzle.handAt(i);
        int dx = int(std::lround((p.x - start.x) * s)), dy = int(std::lround((p.y - start.y) * s));
        FloorLayer& l = layers.back();
        Box before = l.at;
        l.at = {prepared[hand].at.x0 + dx, prepared[hand].at.y0 + dy, prepared[hand].at.x1 + dx,
                prepared[hand].at.y1 + dy};
        parts[0] = before.unite(l.at).cut({0, 0, frame.width(), frame.height()});
        composeFloor(target, layers, parts);
        window.present(frame, parts);
    });
    pixman_image_unref(target);
}

// A tiled layer larger than the stage, scrolled every frame: the whole frame changes.
constexpr int kTile = 256, kTileColumns = 9, kTileRows = 7;

std::shared_ptr<fw::BitmapData> tile(int index) {
    return painted(kTile, kTile, false, [&](int x, int y) {
        return premultiplied(255, (x + index * 40) & 0xFF, (y + index * 20) & 0xFF, ((x / 16 + y / 16) % 2) * 80 + 60);
    });
}

fw::Point scrollAt(int i) { return {-double((i * 3) % 512), -double((i * 2) % 512)}; }

void ScrollRenderer(benchmark::State& state) {
    GameStage g(int(state.range(0)));
    std::vector<std::shared_ptr<fw::BitmapData>> tiles;
    for (int k = 0; k < 8; ++k) tiles.push_back(tile(k));
    auto layer = fw::Sprite::create();
    for (int r = 0; r < kTileRows; ++r)
        for (int c = 0; c < kTileColumns; ++c) {
            auto b = fw::Bitmap::create(tiles[size_t(r * kTileColumns + c) % tiles.size()]);
            b->setSmoothing(true);
            b->setX(c * kTile);
            b->setY(r * kTile);
            layer->addChild(b);
        }
    g.root->addChild(layer);
    RendererFrame rf(g.width, g.height);
    runFrames(state, state.range(1), [&](int i) {
        fw::Point p = scrollAt(i);
        layer->setX(p.x);
        layer->setY(p.y);
        rf.draw(*g.stage);
    });
}

void ScrollFloor(benchmark::State& state) {
    GameStage g(int(state.range(0)));
    std::vector<std::shared_ptr<fw::BitmapData>> tiles;
    for (int k = 0; k < 8; ++k) tiles.push_back(tile(k));
    fw::BitmapData frame(g.width, g.height, false, kStageColor);
    pixman_image_t* target = view(frame);
    Window window(g.width, g.height);
    std::vector<Box> all{{0, 0, g.width, g.height}};
    std::vector<FloorLayer> layers;
    runFrames(state, state.range(1), [&](int i) {
        fw::Point p = scrollAt(i);
        layers.clear();
        pixman_fill(frame.data(), frame.stride(), 32, 0, 0, g.width, g.height, 0xFF000000u | kStageColor);
        for (int r = 0; r < kTileRows; ++r)
            for (int c = 0; c < kTileColumns; ++c)
                layers.push_back(scaledLayer(*tiles[size_t(r * kTileColumns + c) % tiles.size()], g.scale,
                                             p.x + c * kTile, p.y + r * kTile, PIXMAN_OP_SRC, true));
        composeFloor(target, layers, all);
        for (auto& l : layers) pixman_image_unref(l.image);
        window.present(frame, all);
    });
    pixman_image_unref(target);
}

// Text: sixteen fields of Japanese text, drawn whole; one field's text changes every frame.
const char* const kLines[] = {"むかしむかし、海の向こうに", "ひとつの島がありました。", "島には古い灯台が立ち、",
                              "夜ごと船を導いていました。"};
constexpr int kFields = 16;

struct TextScene {
    explicit TextScene(int width) : g(width) {
        fw::Font::registerFont(std::make_shared<fw::Font>("BenchMincho", FW_TEST_DATA "/font/BIZUDMincho-Regular.ttf"));
        for (int k = 0; k < kFields; ++k) {
            auto t = fw::TextField::create();
            t->setBoxSize(700, 60);
            t->setDefaultTextFormat(fw::TextFormat(std::string("BenchMincho"), 28.0, 0xF0F0E0u));
            t->setText(kLines[k % 4]);
            t->setX(60 + (k % 2) * 760);
            t->setY(40 + (k / 2) * 130);
            g.root->addChild(t);
            fields.push_back(t);
        }
    }
    void step(int i) { fields[size_t(i) % kFields]->setText(kLines[(i / kFields + i) % 4]); }
    GameStage g;
    std::vector<std::shared_ptr<fw::TextField>> fields;
};

void TextRenderer(benchmark::State& state) {
    TextScene scene(int(state.range(0)));
    auto renderer = fw::createFrameRenderer();
    std::shared_ptr<fw::BitmapData> frame;
    Window window(scene.g.width, scene.g.height);
    std::vector<Box> all{{0, 0, scene.g.width, scene.g.height}};
    runFrames(state, state.range(1), [&](int i) {
        scene.step(i);
        renderer->renderStage(*scene.g.stage, frame);
        window.present(*frame, all);
    });
    fw::Font::clearRegistry();
}

void TextFloor(benchmark::State& state) {
    TextScene scene(int(state.range(0)));
    // Each field's ink drawn once: the floor blends it over the filled frame.
    std::vector<Prepared> prepared;
    for (auto& t : scene.fields) prepared.push_back(prepare(*t));
    std::vector<FloorLayer> layers;
    for (auto& p : prepared) layers.push_back(preparedLayer(p));
    Releaser release{layers};
    fw::BitmapData frame(scene.g.width, scene.g.height, false, kStageColor);
    pixman_image_t* target = view(frame);
    Window window(scene.g.width, scene.g.height);
    std::vector<Box> all{{0, 0, scene.g.width, scene.g.height}};
    runFrames(state, state.range(1), [&](int) {
        pixman_fill(frame.data(), frame.stride(), 32, 0, 0, frame.width(), frame.height(), 0xFF000000u | kStageColor);
        composeFloor(target, layers, all);
        window.present(frame, all);
    });
    pixman_image_unref(target);
    fw::Font::clearRegistry();
}

// An animated title: an opaque smoothed picture over the whole stage and twelve vector
// decorations that bob and twinkle.
constexpr int kDecorations = 12;

std::shared_ptr<fw::Sprite> decoration(int k) {
    auto s = fw::Sprite::create();
    auto star = fw::Shape::create();
    star->graphics().beginFill(0xFFF0C0, 0.9);
    for (int p = 0; p < 10; ++p) {
        double a = p * 3.14159265358979 / 5, r = p % 2 ? 14 : 34;
        if (p == 0)
            star->graphics().moveTo(r * std::cos(a), r * std::sin(a));
        else
            star->graphics().lineTo(r * std::cos(a), r * std::sin(a));
    }
    star->graphics().endFill();
    s->addChild(star);
    s->setX(120 + (k % 6) * 260);
    s->setY(160 + (k / 6) * 700);
    return s;
}

struct Title {
    explicit Title(int width) : g(width), back(background()) {
        auto b = fw::Bitmap::create(back);
        b->setSmoothing(true);
        g.root->addChild(b);
        for (int k = 0; k < kDecorations; ++k) {
            decorations.push_back(decoration(k));
            g.root->addChild(decorations.back());
        }
    }
    double bob(int k, int i) const { return 160 + (k / 6) * 700 + 12 * std::sin(i * 0.08 + k); }
    double twinkle(int k, int i) const { return 0.6 + 0.4 * std::sin(i * 0.11 + k * 0.7); }
    void step(int i) {
        for (int k = 0; k < kDecorations; ++k) {
            decorations[size_t(k)]->setY(bob(k, i));
            decorations[size_t(k)]->setAlpha(twinkle(k, i));
        }
    }
    GameStage g;
    std::shared_ptr<fw::BitmapData> back;
    std::vector<std::shared_ptr<fw::Sprite>> decorations;
};

void TitleRenderer(benchmark::State& state) { drawChanges<Title>(state); }

void TitleFloor(benchmark::State& state) {
    Title title(int(state.range(0)));
    const double s = title.g.scale;
    std::vector<Prepared> prepared;
    for (auto& d : title.decorations) prepared.push_back(prepare(*d));
    std::vector<FloorLayer> layers{scaledLayer(*title.back, s, 0, 0, PIXMAN_OP_SRC, true)};
    for (auto& p : prepared) layers.push_back(preparedLayer(p));
    Releaser release{layers};
    std::vector<pixman_image_t*> alphas;
    for (int a = 0; a < 256; ++a) {
        pixman_color_t c{0, 0, 0, uint16_t(a * 257)};
        alphas.push_back(pixman_image_create_solid_fill(&c));
    }
    fw::BitmapData frame(title.g.width, title.g.height, false, kStageColor);
    pixman_image_t* target = view(frame);
    Window window(title.g.width, title.g.height);
    std::vector<Box> parts;
    const Box all{0, 0, frame.width(), frame.height()};
    runFrames(state, state.range(1), [&](int i) {
        parts.clear();
        for (int k = 0; k < kDecorations; ++k) {
            FloorLayer& l = layers[size_t(k) + 1];
            int dy = int(std::lround((title.bob(k, i) - title.decorations[size_t(k)]->y()) * s));
            Box now{prepared[size_t(k)].at.x0, prepared[size_t(k)].at.y0 + dy, prepared[size_t(k)].at.x1,
                    prepared[size_t(k)].at.y1 + dy};
            parts.push_back(l.at.unite(now).cut(all));
            l.at = now;
            l.mask = alphas[size_t(std::lround(title.twinkle(k, i) * 255))];
        }
        composeFloor(target, layers, parts);
        window.present(frame, parts);
    });
    for (auto* a : alphas) pixman_image_unref(a);
    pixman_image_unref(target);
}

}  // namespace

BENCHMARK(Renderer)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(PixmanFloor)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);

// Arguments: the window's width (the height follows the design's shape), then 1 for paced.
// Paced runs last a fixed number of frames: two seconds of a real window.
#define SCENE(name)                                                                                              \
    BENCHMARK(name)->ArgsProduct({{1200, 2400}, {0}})->UseManualTime()->Unit(benchmark::kMillisecond);           \
    BENCHMARK(name)->ArgsProduct({{1200, 2400}, {1}})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120)
SCENE(SmoothedRenderer);
SCENE(SmoothedFloor);
SCENE(PuzzleRenderer);
SCENE(PuzzleFloor);
SCENE(ScrollRenderer);
SCENE(ScrollFloor);
SCENE(TextRenderer);
SCENE(TextFloor);
SCENE(TitleRenderer);
SCENE(TitleFloor);

BENCHMARK_MAIN();
