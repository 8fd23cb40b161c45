// Pictures decoded on a worker ahead of the pass that needs them. Every offer is one shared
// record; the worker and the loop's thread meet only under the part's lock, and the worker
// touches nothing of the process's state but the file it reads and the picture it makes.
#include "fw/assets/DecodeAhead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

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

struct Offer {
    std::string path;
    int width = 0;
    size_t maxBytes = 0;
    std::string what;
    bool begun = false;  // the worker has taken it from the queue
    bool done = false;
    BitmapDataPtr picture;
    std::exception_ptr error;
};

// The assets layer's part of the runtime record: the offers and their worker.
struct Decoder : RuntimePart {
    std::mutex lock;
    std::condition_variable changed;
    std::map<Key, std::shared_ptr<Offer>> offers;
    std::deque<std::shared_ptr<Offer>> queue;
    bool closing = false;
    std::thread worker;
    // keepDecoded(): the pictures read so far, by path. The loop's thread alone uses these.
    bool keep = false;
    std::map<Key, BitmapDataPtr> kept;

    ~Decoder() override { reset(); }

    // Withdraws every offer and waits for the decoding in progress: the worker ends.
    void reset() override {
        {
            std::lock_guard<std::mutex> guard(lock);
            offers.clear();
            queue.clear();
            closing = true;
        }
        changed.notify_all();
        if (worker.joinable()) worker.join();
        std::lock_guard<std::mutex> guard(lock);
        closing = false;
        keep = false;
        kept.clear();
    }

    void run() {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            changed.wait(guard, [this] { return closing || !queue.empty(); });
            if (closing) return;
            std::shared_ptr<Offer> offer = std::move(queue.front());
            queue.pop_front();
            offer->begun = true;
            guard.unlock();
            BitmapDataPtr picture;
            std::exception_ptr error;
            try {
                picture = readAndDecode(offer->path, offer->maxBytes, offer->what, offer->width);
            } catch (...) {
                error = std::current_exception();
            }
            guard.lock();
            offer->picture = std::move(picture);
            offer->error = error;
            offer->done = true;
            changed.notify_all();
        }
    }

    void removeQueued(const std::shared_ptr<Offer>& offer) {
        queue.erase(std::remove(queue.begin(), queue.end(), offer), queue.end());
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
    std::lock_guard<std::mutex> guard(d.lock);
    const Key key(path, std::max(width, 0));
    if (d.offers.count(key)) return true;
    if (!d.worker.joinable()) {
        static JoinAtExit joinAtExit;
        try {
            d.worker = std::thread([&d] { d.run(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    auto offer = std::make_shared<Offer>();
    offer->path = path;
    offer->width = key.second;
    offer->maxBytes = maxBytes;
    offer->what = what;
    d.offers.emplace(key, offer);
    d.queue.push_back(std::move(offer));
    d.changed.notify_all();
    return true;
}

BitmapDataPtr DecodeAhead::take(const std::string& path, int width) {
    Decoder& d = decoder();
    std::unique_lock<std::mutex> guard(d.lock);
    auto it = d.offers.find(Key(path, std::max(width, 0)));
    if (it == d.offers.end()) return nullptr;
    std::shared_ptr<Offer> offer = std::move(it->second);
    d.offers.erase(it);
    if (!offer->begun) {
        // Waiting behind other pictures would cost more than decoding it here.
        d.removeQueued(offer);
        guard.unlock();
        return readAndDecode(offer->path, offer->maxBytes, offer->what, offer->width);
    }
    d.changed.wait(guard, [&offer] { return offer->done; });
    if (offer->error) std::rethrow_exception(offer->error);
    return std::move(offer->picture);
}

void DecodeAhead::cancel(const std::string& path, int width) {
    Decoder& d = decoder();
    std::lock_guard<std::mutex> guard(d.lock);
    auto it = d.offers.find(Key(path, std::max(width, 0)));
    if (it == d.offers.end()) return;
    d.removeQueued(it->second);
    d.offers.erase(it);
}

bool DecodeAhead::offered(const std::string& path, int width) {
    Decoder& d = decoder();
    std::lock_guard<std::mutex> guard(d.lock);
    return d.offers.count(Key(path, std::max(width, 0))) != 0;
}

bool DecodeAhead::decoded(const std::string& path, int width) {
    Decoder& d = decoder();
    std::lock_guard<std::mutex> guard(d.lock);
    auto it = d.offers.find(Key(path, std::max(width, 0)));
    return it != d.offers.end() && it->second->done;
}

BitmapDataPtr DecodeAhead::read(const std::string& path, size_t maxBytes, const std::string& what, int width) {
    Decoder& d = decoder();
    const Key key(path, std::max(width, 0));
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
