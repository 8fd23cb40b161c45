// Music streams opened on a worker. The worker touches nothing but the sound's bytes (never
// changed once read) and the request it fills; the loop's thread reads that only once the
// worker is done with it.
#include "media/StreamAhead.h"

#include <map>

#include "core/Worker.h"
#include "fw/core/Runtime.h"

namespace fw {

namespace {

struct Request {
    // The sound asked for: a sound made later at the same address is another one.
    std::weak_ptr<const DecodedSound> sound;
    std::shared_ptr<Worker::Task> task;
    std::unique_ptr<VorbisReader> stream;  // null when the data could not be read
};

struct Opener : RuntimePart {
    Worker worker;
    std::map<const DecodedSound*, std::shared_ptr<Request>> requests;

    void reset() override {
        worker.stop();
        requests.clear();
    }
};

Opener& opener() { return runtimePart<Opener>(); }

// At exit the worker is let finish its stream before the process's statics go.
struct JoinAtExit {
    ~JoinAtExit() { opener().reset(); }
};

// The request for `sound`, taken out of the table; null when there is none for it.
std::shared_ptr<Request> takeRequest(const DecodedSound& sound) {
    auto& requests = opener().requests;
    auto it = requests.find(&sound);
    if (it == requests.end()) return nullptr;
    std::shared_ptr<Request> request = std::move(it->second);
    requests.erase(it);
    return request;
}

}  // namespace

void StreamAhead::open(const std::shared_ptr<DecodedSound>& sound) {
    if (!sound || !sound->streamed() || sound->sourceFrames <= 0) return;
    Opener& o = opener();
    if (auto it = o.requests.find(sound.get()); it != o.requests.end()) {
        if (!it->second->sound.expired()) return;
        drop(*sound);
    }
    static JoinAtExit joinAtExit;
    auto request = std::make_shared<Request>();
    request->sound = sound;
    // The task holds the request until it has run: one dropped meanwhile goes with it.
    request->task = o.worker.post([request, bytes = sound->ogg, name = sound->name, frames = sound->sourceFrames] {
        try {
            auto stream = std::make_unique<VorbisReader>(bytes, name, frames);
            stream->setBursts(true);
            stream->fillWindow();
            request->stream = std::move(stream);
        } catch (...) {
            // Met again where the stream is opened for the playback.
        }
    });
    if (request->task) o.requests.emplace(sound.get(), std::move(request));
}

std::unique_ptr<VorbisReader> StreamAhead::take(const DecodedSound& sound) {
    std::shared_ptr<Request> request = takeRequest(sound);
    if (!request) return nullptr;
    Worker& worker = opener().worker;
    // Not begun: opening it here costs no more than waiting for it.
    if (worker.withdraw(request->task)) return nullptr;
    worker.wait(request->task);
    if (request->sound.lock().get() != &sound) return nullptr;
    return std::move(request->stream);
}

void StreamAhead::drop(const DecodedSound& sound) {
    // One being opened is let finish, without waiting: its stream goes with its task.
    if (std::shared_ptr<Request> request = takeRequest(sound)) opener().worker.withdraw(request->task);
}

bool StreamAhead::asked(const DecodedSound& sound) {
    auto& requests = opener().requests;
    auto it = requests.find(&sound);
    return it != requests.end() && it->second->sound.lock().get() == &sound;
}

}  // namespace fw
