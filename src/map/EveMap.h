#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fw/display/MovieClip.h"

class Main;

// The event-map scene: created by the shell's init and alive for the whole run. It keeps the
// shell in `_myStage` and draws into its root clip. Its own behaviour comes with the map.
class EveMap {
public:
    EveMap(Main* stage, fw::MovieClipPtr root);

    Main* _myStage;
    fw::MovieClipPtr _root;

    // The text of an event, untrimmed; none when the file has no such event.
    std::optional<std::string> getEvent(const std::string& fileId, int count);
    int getEventMax(const std::string& fileId);
    void init_reset();
    void keyOpen2(const std::string& fileId, int count);
    void keyOpen3(const std::string& fileId, int count);
    void NextMapEventOpen(const std::string& mapId);
    void start();
    void AnimationStop();
    void AnimationReStart();
    void reSet_Option();
    void stop();
};
