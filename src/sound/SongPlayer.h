#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fw/media/Sound.h"

class Main;

// The background music: one looping track at a time, chosen by track id. The shell keeps
// one in `_songPlayer`; the player asks the shell whether music is on and for its sounds.
class SongPlayer {
public:
    explicit SongPlayer(Main* stage);

    // ---- fields, in declaration order
    int soundIndex = 0;
    Main* _myStage;
    // Null when the shell gave no sound for the current track.
    fw::SoundPtr _defSong;
    fw::SoundChannelPtr _defSoundC;
    // The track id of the last request that was played; none before the first.
    std::optional<std::string> _defID;
    std::vector<std::string> soundList;
    fw::SoundTransform _soundEffect;
    int _defVol = 0;

    // A track id outside the table (or none) restarts the current track.
    void play(const std::optional<std::string>& trackId);
    void replay();
    void stop();
    void setVol(int step);
    void nextSound();
    void playSound();
    void setSoundIndex(const std::optional<std::string>& trackId);
    void setVolD();

    void sys(const std::string& text);
    void sysTitle(const std::string& text);

    // The track may be asked for soon (play): its music is opened ahead on a worker, so that
    // the pass that changes the music only starts it. Nothing while music is off or when play
    // would change nothing. What play does not take is let go at the next change of track.
    void expect(const std::optional<std::string>& trackId);

private:
    // The sounds opened ahead, newest last.
    std::vector<fw::SoundPtr> ahead_;
    void dropAhead();
};
