// Music streams opened on a worker. Each request is a shared record; the worker and the loop's
// thread meet only under the part's lock, and the worker touches nothing but the sound's bytes
// (never changed once read) and the reader it makes.
#include "media/StreamAhead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "fw/core/Runtime.h"

namespace fw {

namespace {

struct Request {
    // The sound asked for: a sound made later at the same address is another one.
    std::weak_ptr<const DecodedSound> sound;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::string name;
    int64_t sourceFrames = 0;
    bool begun = false;
    bool done = false;
    std::unique_ptr<VorbisReader> stream;  // null when the data could not be read
};

struct Opener : RuntimePart {
    std::mutex lock;
    std::condition_variable changed;
    std::map<const DecodedSound*, std::shared_ptr<Request>> requests;
    std::deque<std::shared_ptr<Request>> queue;
    bool closing = false;
    std::thread worker;

    ~Opener() override { reset(); }

    void reset() override {
        {
            std::lock_guard<std::mutex> guard(lock);
            requests.clear();
            queue.clear();
            closing = true;
        }
        changed.notify_all();
        if (worker.joinable()) worker.join();
        std::lock_guard<std::mutex> guard(lock);
        closing = false;
    }

    void run() {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            changed.wait(guard, [this] { return closing || !queue.empty(); });
            if (closing) return;
            std::shared_ptr<Request> request = std::move(queue.front());
            queue.pop_front();
            request->begun = true;
            guard.unlock();
            std::unique_ptr<VorbisReader> stream;
            try {
                stream = std::make_unique<VorbisReader>(request->bytes, request->name, request->sourceFrames);
                stream->setBursts(true);
                stream->fillWindow();
            } catch (...) {
                stream.reset();
            }
            guard.lock();
            request->stream = std::move(stream);
            request->done = true;
            changed.notify_all();
        }
    }

    void unqueue(const std::shared_ptr<Request>& request) {
        queue.erase(std::remove(queue.begin(), queue.end(), request), queue.end());
    }
};

Opener& opener() { return runtimePart<Opener>(); }

// At exit the worker is let finish its stream before the process's statics go.
struct JoinAtExit {
    ~JoinAtExit() { opener().reset(); }
};

}  // namespace

void StreamAhead::open(const std::shared_ptr<DecodedSound>& sound) {
    if (!sound || !sound->streamed() || sound->sourceFrames <= 0) return;
    Opener& o = opener();
    std::lock_guard<std::mutex> guard(o.lock);
    if (auto it = o.requests.find(sound.get()); it != o.requests.end()) {
        if (!it->second->sound.expired()) return;
        o.unqueue(it->second);
        o.requests.erase(it);
    }
    if (!o.worker.joinable()) {
        static JoinAtExit joinAtExit;
        try {
            o.worker = std::thread([&o] { o.run(); });
        } catch (const std::system_error&) {
            return;
        }
    }
    auto request = std::make_shared<Request>();
    request->sound = sound;
    request->bytes = sound->ogg;
    request->name = sound->name;
    request->sourceFrames = sound->sourceFrames;
    o.requests.emplace(sound.get(), request);
    o.queue.push_back(std::move(request));
    o.changed.notify_all();
}

std::unique_ptr<VorbisReader> StreamAhead::take(const DecodedSound& sound) {
    Opener& o = opener();
    std::unique_lock<std::mutex> guard(o.lock);
    auto it = o.requests.find(&sound);
    if (it == o.requests.end()) return nullptr;
    std::shared_ptr<Request> request = std::move(it->second);
    o.requests.erase(it);
    if (!request->begun || request->sound.lock().get() != &sound) {
        o.unqueue(request);
        return nullptr;
    }
    o.changed.wait(guard, [&request] { return request->done; });
    return std::move(request->stream);
}

void StreamAhead::drop(const DecodedSound& sound) {
    Opener& o = opener();
    std::unique_ptr<VorbisReader> gone;  // freed after the lock
    std::lock_guard<std::mutex> guard(o.lock);
    auto it = o.requests.find(&sound);
    if (it == o.requests.end()) return;
    o.unqueue(it->second);
    // One being opened is let finish; the worker's record then frees it.
    if (it->second->done) gone = std::move(it->second->stream);
    o.requests.erase(it);
}

bool StreamAhead::asked(const DecodedSound& sound) {
    Opener& o = opener();
    std::lock_guard<std::mutex> guard(o.lock);
    auto it = o.requests.find(&sound);
    return it != o.requests.end() && it->second->sound.lock().get() == &sound;
}

}  // namespace fw
