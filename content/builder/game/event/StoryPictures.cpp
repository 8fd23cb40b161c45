// The story's event pictures: every chapter's paintings stored as the picture an event shows,
// the chip that stands for the event on the event map, and the mini-map dot of it. The
// pictures must match the event headers of the story's texts one to one.
#include <algorithm>
#include <atomic>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "game/event/EventContent.h"
#include "fw/display/BitmapData.h"
#include "paint/Painter.h"
#include "game/event/EventPictures.h"
#include "game/event/StoryTexts.h"
#include "map/MapNames.h"

namespace content {

namespace {

using namespace game;
using namespace paint;
using namespace game::event;

using PictureKey = std::pair<std::string, std::string>;  // event file id, image name

// The chip and the mini-map dot are drawn at the sizes the map shows them.
constexpr int kChipW = names::map::kChipWidth, kChipH = names::map::kChipHeight;
constexpr int kMiniW = names::map::kMiniChipWidth, kMiniH = names::map::kMiniChipHeight;

struct StoredPicture {
    std::vector<uint8_t> picture, chip, mini;
};

// The image named by the header of every event, by event file.
std::vector<PictureKey> headerImages() {
    std::vector<PictureKey> images;
    for (const auto& file : storyFiles()) {
        auto events = storyEvents(file.text);
        for (size_t i = 0; i < events.size(); ++i) {
            std::string header = events[i].substr(0, events[i].find('\n'));
            if (!header.starts_with('>'))
                throw std::runtime_error("story: event " + std::to_string(i) + " of " + file.id + " has no header");
            std::string image = header.substr(1, header.find('/') - 1);
            while (!image.empty() && (image.back() == ' ' || image.back() == '\r')) image.pop_back();
            images.emplace_back(file.id, image);
        }
    }
    return images;
}

// Every header must name a painted picture and every painting must be named by a header,
// or events would show the neutral picture and paintings would go unseen.
void checkPicturesMatchHeaders(const std::vector<EventPicture>& pictures) {
    std::set<PictureKey> painted;
    for (const auto& p : pictures)
        if (!painted.emplace(p.file, p.image).second)
            throw std::runtime_error(std::string("story: the picture ") + p.file + "/" + p.image + " is painted twice");
    std::set<PictureKey> named;
    std::string missing;
    for (const auto& key : headerImages()) {
        named.insert(key);
        if (!painted.contains(key)) missing += " " + key.first + "/" + key.second;
    }
    std::string unnamed;
    for (const auto& key : painted)
        if (!named.contains(key)) unnamed += " " + key.first + "/" + key.second;
    std::string problems;
    if (!missing.empty()) problems += "\n  event headers name pictures that no chapter paints:" + missing;
    if (!unnamed.empty()) problems += "\n  pictures are painted that no event header names:" + unnamed;
    if (!problems.empty()) throw std::runtime_error("story pictures do not match the event headers" + problems);
}

// The middle part of the picture with the aspect of w × h, scaled down to w × h by
// averaging: every source pixel counts with the share of it that a target pixel covers.
std::vector<uint8_t> scaledMiddle(cairo_surface_t* surface, int w, int h) {
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    double cropW = kPictureW, cropH = kPictureH;
    if (cropW * h > cropH * w)
        cropW = cropH * w / h;
    else
        cropH = cropW * h / w;
    const double x0 = (kPictureW - cropW) / 2, y0 = (kPictureH - cropH) / 2;
    const double sx = cropW / w, sy = cropH / h;

    // The source pixels a target cell [a, b) covers along one axis, with their shares.
    struct Span {
        int first;
        std::vector<double> shares;
    };
    auto spans = [](double origin, double step, int count, int size) {
        std::vector<Span> out(count);
        for (int i = 0; i < count; ++i) {
            double a = origin + i * step, b = std::min<double>(a + step, size);
            out[i].first = int(a);
            for (int p = int(a); p < b; ++p)
                out[i].shares.push_back(std::min<double>(b, p + 1) - std::max<double>(a, p));
        }
        return out;
    };
    const auto columns = spans(x0, sx, w, kPictureW), rows = spans(y0, sy, h, kPictureH);

    fw::BitmapData scaled(w, h, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum[3] = {0, 0, 0}, total = 0;
            for (size_t j = 0; j < rows[y].shares.size(); ++j) {
                const uint32_t* row = pixels + size_t(rows[y].first + int(j)) * stride + columns[x].first;
                for (size_t i = 0; i < columns[x].shares.size(); ++i) {
                    double share = rows[y].shares[j] * columns[x].shares[i];
                    total += share;
                    uint32_t px = row[i];
                    sum[0] += share * ((px >> 16) & 0xFF);
                    sum[1] += share * ((px >> 8) & 0xFF);
                    sum[2] += share * (px & 0xFF);
                }
            }
            uint32_t argb = 0xFF000000;
            for (int c = 0; c < 3; ++c)
                argb |= uint32_t(std::clamp(sum[c] / total + 0.5, 0.0, 255.0)) << (16 - 8 * c);
            scaled.setPixel32(x, y, argb);
        }
    }
    return scaled.encodePNG();
}

StoredPicture paintAndStore(const EventPicture& picture) {
    Canvas canvas;
    picture.paint(canvas.cr());
    cairo_surface_t* surface = cairo_get_target(canvas.cr());
    cairo_surface_flush(surface);
    return {canvas.encodePNG(), scaledMiddle(surface, kChipW, kChipH), scaledMiddle(surface, kMiniW, kMiniH)};
}

}  // namespace

void game::writeStoryPictures(const Output& out) {
    std::vector<EventPicture> pictures;
    for (auto chapter : {comicPictures, kurokiPictures, samePictures, brisolPictures})
        for (const auto& p : chapter()) pictures.push_back(p);
    checkPicturesMatchHeaders(pictures);

    // Painting and encoding take most of the time: a few workers take the pictures one by
    // one. Each painting seeds its own dice, so the bytes do not depend on the scheduling;
    // writing stays on this thread, in story order.
    std::vector<StoredPicture> stored(pictures.size());
    std::vector<std::exception_ptr> errors(pictures.size());
    std::atomic<size_t> next = 0;
    {
        const size_t most = std::max<size_t>(pictures.size(), 1);
        const size_t count = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, most);
        std::vector<std::jthread> workers;
        for (size_t w = 0; w < count; ++w)
            workers.emplace_back([&] {
                for (size_t i = next++; i < pictures.size(); i = next++) {
                    try {
                        stored[i] = paintAndStore(pictures[i]);
                    } catch (...) {
                        errors[i] = std::current_exception();
                    }
                }
            });
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (errors[i]) std::rethrow_exception(errors[i]);
        const std::string folder = std::string("assets/data/") + pictures[i].file + "/";
        out.write(folder + pictures[i].image + ".prm", stored[i].picture);
        out.write(folder + "sm/" + pictures[i].image + ".prm", stored[i].chip);
        out.write(folder + "mm/" + pictures[i].image + ".prm", stored[i].mini);
    }
}

}  // namespace content
