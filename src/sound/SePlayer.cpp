// The effect player: each effect sounds once from its beginning, overlapping any that still
// sound; it follows the shell's effect option and volume step.
#include "sound/SePlayer.h"

#include <algorithm>
#include <iterator>

#include "fw/Trace.h"
#include "shell/Main.h"
#include "sound/SoundNames.h"

SePlayer::SePlayer(Main* stage)
    : _myStage(stage), soundList(std::begin(names::sound::kEffectFiles), std::end(names::sound::kEffectFiles)), _soundEffect(1, 0), _vols({20, 40, 60, 80, 100, 120}) {
    sysTitle("SePlayer");
    for (const auto& name : soundList) {
        fw::trace("se get : " + name);
        auto sound = _myStage->getSound(names::sound::kEffectFolder + name);
        if (!sound) fw::trace("not file : " + (names::sound::kEffectFolder + name));
        soundFile.push_back(sound);
    }
}

void SePlayer::play(int effect) {
    if (!_myStage->getOpSe()) return;
    _defSong = effect >= 0 && effect < static_cast<int>(soundFile.size()) ? soundFile[effect] : nullptr;
    replay();
}

void SePlayer::replay() {
    if (!_myStage->getOpSe()) return;
    if (!_defSong) return;
    _defSoundC = _defSong->play(0, 0, &_soundEffect);
    // With every voice taken the mixer gives no channel: the effect is simply not heard.
    if (_defSoundC) _defSoundC->setSoundTransform(_soundEffect);
}

void SePlayer::stop() {
    if (_defSoundC) _defSoundC->stop();
}

void SePlayer::setVol(int step) {
    // The table's loudest step is full volume; a step outside the table is silent.
    bool inTable = step >= 0 && step < static_cast<int>(_vols.size());
    double volume = inTable ? _vols[static_cast<size_t>(step)] / 120.0 : 0.0;
    _soundEffect.volume = std::clamp(volume, 0.0, 1.0);
}

void SePlayer::sys(const std::string&) {}

void SePlayer::sysTitle(const std::string& text) {
    const std::string dashes(10, '-');
    fw::trace(dashes);
    fw::trace("|Se|" + text);
    fw::trace(dashes);
}
