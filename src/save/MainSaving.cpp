// Saving the whole game into the current save slot, the automatic save, and loading a slot
// back into the game.
#include "shell/Main.h"

#include "puzzle/GamePazzle.h"

std::string Main::getSaveStr4Pazzle() {
    sysTitle("getSaveStr4Pazzle");
    std::string archive;
    for (int n = 0; n < _savePazzleBoxMax; ++n)
        archive += LoadTmp(_save_pazzle_dir + std::to_string(n) + _save_pazzle_pf) + _saveSplit_pazzle;
    return archive;
}

void Main::sp_SavePazzle_Detail(const std::string& key) {
    sysTitle("sp_SavePazzle_Detail " + key);
    if (!_bornPazzle) {
        sys("Pazzle not found");
        return;
    }
    const std::string text = _bornPazzle->SaveGet();
    SaveTmp(_save_pazzle_dir + key, text);
    setSpoolPazzle_id4string(key, text);
}

void Main::loadEveIDandCount(const std::string& fileId, int count) {
    sysTitle("loadEveIDandCount " + fileId + " " + std::to_string(count));
    _event_fileid = fileId;
    _event_count = count;
}

void Main::AutoSaveEnd() {
    sysTitle("AutoSaveEnd");
    if (!AutoSaveTimer) return;
    AutoSaveTimer->stop();
    AutoSaveTimer = nullptr;
    // The indicator is taken off but kept, its visibility as it was.
    if (_AutoSaveMC && _myStage) _myStage->removeChild(_AutoSaveMC);
}

// Until saving is built, these only say that they were asked for.
void Main::ClickSave() { sysTitle("ClickSave"); }
void Main::AutoSave() { sysTitle("AutoSave"); }
void Main::SaveStage(const std::string& slot) { sysTitle("SaveStage " + slot); }
std::string Main::SaveOption() { return {}; }
void Main::AutoSaveStart() { sysTitle("AutoSaveStart"); }
void Main::LoadStage_StartGame(const std::string& slot) { sysTitle("LoadStage_StartGame " + slot); }
void Main::setLoadPazzle(const std::string&) { sysTitle("setLoadPazzle"); }
void Main::LoadOption(const std::optional<std::string>&) { sysTitle("LoadOption"); }
