// Pictures decoded on a worker ahead of the pass that needs them. Every offer is one shared
// record; the worker touches nothing of the process's state but the file it reads and the
// record it fills, which the loop's thread reads only once the worker is done with it.
#include "fw/assets/DecodeAhead.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "core/Worker.h"
#include "fw/core/Files.h"
#include "fw/core/Runtime.h"
#include "fw/display/BitmapData.h"
#include "fw/display/ReducedPicture.h"

namespace fw {

namespace {

// The whole picture for width 0, otherwise reduced to that width.
BitmapDataPtr readAndDecode(const std::string& path, size_t maxBytes, const std::string& what, int width) {
    BitmapDataPtr picture = BitmapData::decode(readFile(path, maxBytes, what), path);
    return width > 0 ? reducedPicture(picture, width) : picture;
}

// An offer is the file and the width it is wanted at.
using Key = std::pair<std::string, int>;
Key keyOf(const std::string& path, int width) { return Key(path, std::max(width, 0)); }

struct Offer {
    std::string path;
    int width = 0;
    size_t maxBytes = 0;
    std::string what;
    std::shared_ptr<Worker::Task> task;
    BitmapDataPtr picture;
    std::exception_ptr error;
};

// The assets layer's part of the runtime record: the offers and their worker.
struct Decoder : RuntimePart {
    Worker worker;
    std::map<Key, std::shared_ptr<Offer>> offers;
    // keepDecoded(): the pictures read so far, by file and width.
    bool keep = false;
    std::map<Key, BitmapDataPtr> kept;

    // Withdraws every offer and waits for the decoding in progress: the worker ends.
    void reset() override {
        worker.stop();
        offers.clear();
        keep = false;
        kept.clear();
    }
};

Decoder& decoder() { return runtimePart<Decoder>(); }

// At exit the worker is let finish its picture before the process's statics go.
struct JoinAtExit {
    ~JoinAtExit() { decoder().reset(); }
};

}  // namespace

bool DecodeAhead::start(const std::string& path, size_t maxBytes, const std::string& what, int width) {
    Decoder& d = decoder();
    const Key key = keyOf(path, width);
    if (d.offers.count(key)) return true;
    static JoinAtExit joinAtExit;
    auto offer = std::make_shared<Offer>();
    offer->path = path;
    offer->width = key.second;
    offer->maxBytes = maxBytes;
    offer->what = what;
    // The task holds the offer until it has run: one withdrawn meanwhile goes with it.
    offer->task = d.worker.post([offer] {
        try {
            offer->picture = readAndDecode(offer->path, offer->maxBytes, offer->what, offer->width);
        } catch (...) {
            offer->error = std::current_exception();
        }
    });
    if (!offer->task) return false;
    d.offers.emplace(key, std::move(offer));
    return true;
}

BitmapDataPtr DecodeAhead::take(const std::string& path, int width) {
    Decoder& d = decoder();
    auto it = d.offers.find(keyOf(path, width));
    if (it == d.offers.end()) return nullptr;
    std::shared_ptr<Offer> offer = std::move(it->second);
    d.offers.erase(it);
    // Waiting behind other pictures would cost more than decoding it here.
    if (d.worker.withdraw(offer->task))
        return readAndDecode(offer->path, offer->maxBytes, offer->what, offer->width);
    d.worker.wait(offer->task);
    if (offer->error) std::rethrow_exception(offer->error);
    return std::move(offer->picture);
}

void DecodeAhead::cancel(const std::string& path, int width) {
    Decoder& d = decoder();
    auto it = d.offers.find(keyOf(path, width));
    if (it == d.offers.end()) return;
    d.worker.withdraw(it->second->task);
    d.offers.erase(it);
}

bool DecodeAhead::offered(const std::string& path, int width) {
    return decoder().offers.count(keyOf(path, width)) != 0;
}

bool DecodeAhead::decoded(const std::string& path, int width) {
    Decoder& d = decoder();
    auto it = d.offers.find(keyOf(path, width));
    return it != d.offers.end() && d.worker.finished(it->second->task);
}

BitmapDataPtr DecodeAhead::read(const std::string& path, size_t maxBytes, const std::string& what, int width) {
    Decoder& d = decoder();
    const Key key = keyOf(path, width);
    if (d.keep) {
        if (auto it = d.kept.find(key); it != d.kept.end()) {
            cancel(path, width);
            return it->second->clone();
        }
    }
    BitmapDataPtr picture = take(path, width);
    if (!picture) picture = readAndDecode(path, maxBytes, what, key.second);
    if (d.keep) d.kept.emplace(key, picture->clone());
    return picture;
}

void DecodeAhead::keepDecoded(bool keep) {
    Decoder& d = decoder();
    d.keep = keep;
    if (!keep) d.kept.clear();
}

}  // namespace fw
