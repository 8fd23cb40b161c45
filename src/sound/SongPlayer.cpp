// The music player: plays the track of an id on a long loop, restarts it on request, follows
// the shell's music option and volume step.
#include "sound/SongPlayer.h"

#include <algorithm>
#include <iterator>

#include "fw/Trace.h"
#include "shell/Main.h"
#include "sound/SoundNames.h"

namespace {

// The track ids by index; "ending" (index 7) has no file in soundList.
const std::vector<std::string> trackIds = {"opening", "main", "kantyou", "brisol", "kuroki", "kanassyu", "same",
                                           "ending"};

// A track plays this many times in a row: as good as for ever.
const int trackLoops = 100000;

}  // namespace

SongPlayer::SongPlayer(Main* stage)
    : _myStage(stage),
      _defSong(fw::Sound::create()),
      soundList(std::begin(names::sound::kMusicFiles), std::end(names::sound::kMusicFiles)),
      _soundEffect(1, 0) {
    sysTitle("SongPlayer");
}

void SongPlayer::play(const std::optional<std::string>& trackId) {
    sysTitle("play " + trackId.value_or("(none)"));
    if (trackId == _defID) return;
    if (!_myStage->getOpSound()) return;
    stop();
    _defID = trackId;
    setSoundIndex(trackId);
    playSound();
    dropAhead();
}

void SongPlayer::expect(const std::optional<std::string>& trackId) {
    if (trackId == _defID || !_myStage->getOpSound()) return;
    // The file play would pick: a foreign id keeps the current track.
    int index = soundIndex;
    if (trackId) {
        auto it = std::find(trackIds.begin(), trackIds.end(), *trackId);
        if (it != trackIds.end()) index = static_cast<int>(it - trackIds.begin());
    }
    if (index < 0 || index >= static_cast<int>(soundList.size())) return;
    fw::SoundPtr sound = _myStage->getSound(soundList[index]);
    if (!sound) return;
    sound->openAhead();
    std::erase(ahead_, sound);
    ahead_.push_back(sound);
    // Two ways on at most are expected at once (the next event, or the map after the last).
    constexpr size_t kKept = 2;
    if (ahead_.size() > kKept) {
        ahead_.front()->dropAhead();
        ahead_.erase(ahead_.begin());
    }
}

void SongPlayer::dropAhead() {
    for (const auto& sound : ahead_) sound->dropAhead();
    ahead_.clear();
}

void SongPlayer::setSoundIndex(const std::optional<std::string>& trackId) {
    if (!trackId) return;
    auto it = std::find(trackIds.begin(), trackIds.end(), *trackId);
    if (it != trackIds.end()) soundIndex = static_cast<int>(it - trackIds.begin());
}

void SongPlayer::playSound() {
    std::optional<std::string> name;
    if (soundIndex >= 0 && soundIndex < static_cast<int>(soundList.size())) name = soundList[soundIndex];
    _defSong = _myStage->getSound(name);
    if (_defSong)
        replay();
    else
        fw::trace("not file : " + name.value_or(""));
}

void SongPlayer::replay() {
    if (!_myStage->getOpSound()) return;
    if (!_defSong) return;
    stop();
    _defSoundC = _defSong->play(0, trackLoops, &_soundEffect);
    setVolD();
}

void SongPlayer::stop() {
    if (_defSoundC) _defSoundC->stop();
}

void SongPlayer::setVol(int step) {
    _defVol = step;
    setVolD();
}

void SongPlayer::setVolD() {
    if (!_defSoundC) return;
    // A step out of 1..5 (a save file can carry one) still gives a volume the mixer accepts.
    _soundEffect.volume = std::clamp(_defVol * 2 / 10.0, 0.0, 1.0);
    _defSoundC->setSoundTransform(_soundEffect);
}

void SongPlayer::nextSound() {
    soundIndex += 1;
    if (soundIndex > static_cast<int>(soundList.size()) - 1) soundIndex = 0;
    playSound();
}

void SongPlayer::sys(const std::string&) {}

void SongPlayer::sysTitle(const std::string& text) {
    const std::string dashes(10, '-');
    fw::trace(dashes);
    fw::trace("|sound|" + text);
    fw::trace(dashes);
}
