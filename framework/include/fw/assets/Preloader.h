#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fw/assets/AssetLibrary.h"
#include "fw/events/EventDispatcher.h"

namespace fw {

class Timer;

// Loads a list of libraries, one per pass of the loop, dispatching "progress"
// (ProgressEvent: loaded, total) after each and "complete" at the end. A library that
// cannot be loaded ends the loading with an error that names it.
class Preloader : public EventDispatcher {
public:
    Preloader();
    ~Preloader() override;

    void addLibrary(AssetLibraryPtr library);
    void addLibraryName(const std::string& name);
    void load();

    int loaded() const { return loaded_; }
    int total() const { return static_cast<int>(names_.size() + libraries_.size()); }
    bool complete() const { return complete_; }

private:
    void step();
    std::vector<AssetLibraryPtr> libraries_;
    std::vector<std::string> names_;
    std::shared_ptr<Timer> timer_;
    size_t next_ = 0;
    int loaded_ = 0;
    bool complete_ = false;
};

}  // namespace fw
