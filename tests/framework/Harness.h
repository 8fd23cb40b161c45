#pragma once

#include <memory>

#include "fw/backend/HeadlessBackend.h"
#include "fw/app/Loop.h"
#include "fw/display/MovieClip.h"
#include "fw/display/Shape.h"
#include "fw/display/Timeline.h"

namespace fwtest {

// A headless loop with a scripted pointer, for tests that need the run loop.
struct Harness {
    explicit Harness(int width = 200, int height = 200) {
        auto b = std::make_unique<fw::HeadlessBackend>(width, height);
        backend = b.get();
        loop = std::make_unique<fw::Loop>(std::move(b));
        driver = std::make_unique<fw::HeadlessDriver>(*loop, *backend);
    }
    fw::Stage& stage() { return *loop->stage(); }

    fw::HeadlessBackend* backend;
    std::unique_ptr<fw::Loop> loop;
    std::unique_ptr<fw::HeadlessDriver> driver;
};

// A filled rectangle shape.
inline std::shared_ptr<fw::Shape> rectShape(double x, double y, double w, double h, uint32_t color = 0xFF0000,
                                            double alpha = 1.0) {
    auto s = fw::Shape::create();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// A timeline of `frames` frames with one named child on every frame; labels by 1-based frame.
inline std::shared_ptr<fw::Timeline> simpleTimeline(int frames, std::vector<std::pair<int, std::string>> labels = {},
                                                    std::vector<int> stopFrames = {}) {
    auto t = std::make_shared<fw::Timeline>();
    t->instances.push_back({"child", [] { return rectShape(0, 0, 10, 10); }});
    for (int f = 1; f <= frames; ++f) {
        fw::TimelineFrame fr;
        fr.placements.push_back({0, fw::Matrix(1, 0, 0, 1, f, 0)});
        for (auto& [lf, name] : labels)
            if (lf == f) fr.label = name;
        for (int s : stopFrames)
            if (s == f) fr.stop = true;
        t->frames.push_back(fr);
    }
    return t;
}

}  // namespace fwtest
