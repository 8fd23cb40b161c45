#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "fw/assets/AssetLibrary.h"
#include "fw/events/EventDispatcher.h"

namespace fw {

class Timer;

// Loads a list of libraries in passes of the loop (library objects first, then names, each
// in the order added), dispatching "progress" (ProgressEvent: loaded, total) after each and
// "complete" at the end; loaded libraries join the registry. A pass goes on to the next
// library until it has spent most of a frame on the loop's clock, and the pass that loads
// the last library also completes; the first pass goes on for a fifth of a second, so that
// loading that would end sooner shows no progress at all. A library that cannot be
// loaded ends the loading: nothing more is dispatched, and its error, which names it, is
// thrown from the timer's handler and so reaches the loop's error handling (the stage's
// "uncaughtError", then Loop::run).
// A library named while its path is registered is read and parsed at once, in the order named,
// on one of the preloader's two workers, so that the passes only register it; the libraries still
// join the registry one by one, in order, on the loop's thread, and one whose path has
// changed meanwhile is loaded there anew.
class Preloader : public EventDispatcher {
public:
    static std::shared_ptr<Preloader> create() { return makeShared<Preloader>(); }
    ~Preloader() override;

    void addLibrary(AssetLibraryPtr library);
    void addLibraryName(const std::string& name);
    // Starts loading on the next pass; a second call does nothing.
    void load();

    int loaded() const { return loaded_; }
    int total() const { return static_cast<int>(names_.size() + libraries_.size()); }
    bool complete() const { return complete_; }
    bool failed() const { return failed_; }

protected:
    Preloader();

private:
    // A library being read ahead from path.
    struct Ahead {
        std::string path;
        std::future<AssetLibraryPtr> library;
    };
    struct Reader;
    void step();
    void loadNamed(size_t index);
    std::vector<AssetLibraryPtr> libraries_;
    std::vector<std::string> names_;
    std::vector<Ahead> ahead_;  // one for each name
    std::unique_ptr<Reader> reader_;  // the workers, while there is reading to do
    std::shared_ptr<Timer> timer_;
    size_t next_ = 0;
    int loaded_ = 0;
    bool complete_ = false;
    bool failed_ = false;
    bool trimAsked_ = false;  // complete, the freed memory not handed back yet
    double firstPassAt_ = -1;  // on the loop's clock
};

}  // namespace fw
