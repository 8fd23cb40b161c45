#pragma once

#include <string>
#include <vector>

#include "fw/media/Sound.h"

class Main;

// The two click effects. Each effect sounds once and a new one does not cut one that is
// still sounding. The shell keeps one in `_sePlayer`; the scenes play effect 1 through it.
class SePlayer {
public:
    explicit SePlayer(Main* stage);

    // ---- fields, in declaration order
    Main* _myStage;
    fw::SoundPtr _defSong;
    fw::SoundChannelPtr _defSoundC;
    // By effect number; null where the shell gave no sound.
    std::vector<fw::SoundPtr> soundFile;
    std::vector<std::string> soundList;
    fw::SoundTransform _soundEffect;
    std::vector<int> _vols;

    void play(int effect);
    void replay();
    void stop();
    // The volume of the effects that follow; a step outside the table silences them.
    void setVol(int step);

    void sys(const std::string& text);
    void sysTitle(const std::string& text);
};
