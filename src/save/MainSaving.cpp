// Saving the whole game into the current save slot, the automatic save, and loading a slot
// back into the game.
#include <algorithm>
#include <exception>

#include "fw/core/Clock.h"
#include "fw/core/Files.h"
#include "save/SaveMessages.h"
#include "save/SaveNames.h"
#include "save/SaveTexts.h"
#include "shell/Main.h"
#include "shell/MomentText.h"

namespace {

constexpr int kLowestStageIndex = -1;
constexpr int kHighestStageIndex = 2;

}  // namespace

// ---- saving

void Main::ClickSave() {
    sysTitle("ClickSave");
    if ((_AutoSaveMC && _AutoSaveMC->visible()) || (_setLoading && _setLoading->visible())) {
        sys("save skipped: the indicator or the loading box is shown");
        return;
    }
    if (!writeStage(_autosave_sid)) return;
    // Before the first start of the automatic save there is no indicator to play.
    if (!_AutoSaveMC) return;
    _AutoSaveMC->setVisible(true);
    _AutoSaveMC->gotoAndPlay(1);
    addOnTop(_AutoSaveMC);
}

void Main::AutoSave() {
    sysTitle("AutoSave");
    ClickSave();
}

void Main::SaveStage(const std::string& slot) {
    sysTitle("SaveStage " + slot);
    writeStage(slot);
}

bool Main::writeStage(const std::string& slot) {
    // A save cut short by the end of the process is finished first, and its leftovers cleared.
    tidySaveFolders();
    try {
        // The slot's files, and puzzle slot 0 with the puzzle in front, are replaced together:
        // whenever the process ends, they are all of the last save or all of this one.
        writeTogether([&] {
            if (StageIndex == StageIndex_Pazzle)
                sp_SavePazzle_Detail(std::to_string(_pazzle_autosave_sid) + _save_pazzle_pf);
            // One reading of the clock, so that the date and the time belong to the same moment.
            const std::tm moment = fw::localTime();
            const auto map = mapSaveText();
            Save(slot + _save_evemapfile_pf, map.at(0));
            const save_texts::StageValues values{StageIndex,     _last_evefileid, _last_evecount, _last_imgfile,
                                                 _event_fileid, _event_count,    _PazzlePoint};
            Save(slot + _save_pf, save_texts::stageText(momenttext::date(moment), momenttext::time(moment),
                                                        map.at(1), values, SaveOption(), _saveSplit, _saveSplit2));
            Save(slot + _save_pazzle_pf, getSaveStr4Pazzle());
        });
        return true;
    } catch (const std::exception& e) {
        sys(std::string("save failed: ") + e.what());
        error(save_messages::saveFailed(save_messages::failure(e)));
        return false;
    }
}

std::string Main::SaveOption() {
    sysTitle("SaveOption");
    std::vector<int> values;
    for (const auto& id : optionIDList) values.push_back(readOption(id));
    return save_texts::optionRecord(values, _saveSplit);
}

std::string Main::getSaveStr4Pazzle() {
    sysTitle("getSaveStr4Pazzle");
    std::vector<std::string> slots;
    for (int n = 0; n < _savePazzleBoxMax; ++n) {
        const std::string name = _save_pazzle_dir + std::to_string(n) + _save_pazzle_pf;
        try {
            slots.push_back(LoadTmp(name));
        } catch (const fw::ReadError& e) {
            // A slot that cannot be read is archived as carrying no data, which a load passes
            // over: the rest of the game is still saved.
            sys(std::string("archived as null: ") + e.what());
            slots.push_back("null");
        }
    }
    return save_texts::archive(slots, _saveSplit_pazzle);
}

void Main::sp_SavePazzle_Detail(const std::string& key) {
    sysTitle("sp_SavePazzle_Detail " + key);
    if (!_bornPazzle) {
        sys("Pazzle not found");
        return;
    }
    const std::string text = pazzleSaveText();
    const bool inSave = saveBatch_ != nullptr;
    try {
        // The puzzle and its id are replaced together.
        writeTogether([&] {
            SaveTmp(_save_pazzle_dir + key, text);
            setSpoolPazzle_id4string(key, text);
        });
    } catch (const std::exception& e) {
        // Within a save the save reports it and replaces none of its files.
        if (inSave) throw;
        error(save_messages::saveFailed(save_messages::failure(e)));
    }
}

// ---- the automatic save

void Main::AutoSaveStart() {
    sysTitle("AutoSaveStart");
    if (AutoSaveTimer || (_setLoading && _setLoading->visible())) return;
    AutoSaveTimer = fw::Timer::create(_autoSaveTimerD, 0);
    AutoSaveTimer->addEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &Main::onAutoSaveTimer));
    AutoSaveTimer->start();

    if (_AutoSaveMC) _myStage->removeChild(_AutoSaveMC);
    _AutoSaveMC = getClip4ID(names::save::kAutoSaveIndicator);
    // A sign only: the pointer reaches what lies beneath it.
    _AutoSaveMC->setMouseEnabled(false);
    _AutoSaveMC->setMouseChildren(false);
    // The clip owns its scripts, so the script may hold it plainly.
    fw::MovieClip* indicator = _AutoSaveMC.get();
    indicator->addFrameScript(indicator->totalFrames() - 1, [indicator] {
        indicator->stop();
        indicator->setVisible(false);
    });
    addOnTop(_AutoSaveMC);
}

void Main::onAutoSaveTimer(fw::Event&) { AutoSave(); }

void Main::AutoSaveEnd() {
    sysTitle("AutoSaveEnd");
    if (!AutoSaveTimer) return;
    AutoSaveTimer->stop();
    AutoSaveTimer->removeEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &Main::onAutoSaveTimer));
    AutoSaveTimer = nullptr;
    // Off the stage the indicator would never reach its last frame: it is stopped and hidden
    // here, or it would keep every later save waiting for it.
    if (_AutoSaveMC) {
        _AutoSaveMC->stop();
        _AutoSaveMC->setVisible(false);
        if (_myStage) _myStage->removeChild(_AutoSaveMC);
    }
}

// ---- loading a slot

void Main::LoadStage_StartGame(const std::string& slot) {
    sysTitle("LoadStage_StartGame " + slot);
    // Every file of the slot is read before anything changes: a stage file that is empty or
    // cannot be read stops the load with the game as it was.
    const std::string stagePath = _saveDir + slot + _save_pf + _saveExp;
    std::string stage, archive, map;
    try {
        stage = Load(slot + _save_pf);
        archive = Load(slot + _save_pazzle_pf);
        map = Load(slot + _save_evemapfile_pf);
    } catch (const std::exception& e) {
        sys("Load Error");
        error(save_messages::loadFailed(slot, save_messages::failure(e)));
        return;
    }
    if (stage.empty()) {
        sys("Load Error");
        error(save_messages::loadFailed(slot, stagePath + "：空か、見つかりません"));
        return;
    }
    const auto read = save_texts::readStage(stage, _saveSplit, _saveSplit2);
    const auto& v = read.values;

    setLoadPazzle(archive);
    loadMapSaveText(map);
    const bool knownScene = v.stageIndex >= kLowestStageIndex && v.stageIndex <= kHighestStageIndex;
    StageIndex = knownScene ? v.stageIndex : StageIndex_Main;
    setLastImage(v.lastFileId, v.lastCount, v.lastImage);
    loadEveIDandCount(v.eventFileId, v.eventCount);
    // The points are brought into their bounds by the setter.
    setPazzlePoint(v.points);
    LoadOption(read.options);
    stopAll();
    AutoSaveStart();

    // A saved event that the event files do not hold loads onto the map like the other scenes.
    if (v.stageIndex == StageIndex_Event && eventListed(_event_fileid, _event_count))
        goEvent(_event_fileid, _event_count);
    else
        goEveMap();
}

void Main::setLoadPazzle(const std::string& archive) {
    sysTitle("setLoadPazzle");
    const auto slots = save_texts::readArchive(archive, size_t(_savePazzleBoxMax), _saveSplit_pazzle);
    try {
        // Every slot the archive has is replaced together, or none: a load cut short or failing
        // leaves no puzzle box made of two games.
        writeTogether([&] {
            for (int n = 0; n < _savePazzleBoxMax; ++n) {
                const auto& part = slots[size_t(n)];
                if (!part) {
                    sys("_spool_pazzle is null");
                    continue;
                }
                const std::string key = std::to_string(n) + _save_pazzle_pf;
                // A load right after its own save finds the slots as they are: nothing to wait on.
                if (spoolSlotHolds(key, *part)) continue;
                SaveTmp(_save_pazzle_dir + key, *part);
                setSpoolPazzle_id4string(key, *part);
            }
        });
    } catch (const std::exception& e) {
        sys(std::string("[ERROR]") + e.what());
        error(save_messages::spoolFailed(save_messages::failure(e)));
    }
}

void Main::LoadOption(const std::optional<std::string>& record) {
    sysTitle("LoadOption");
    if (!record) {
        error("load option error");
        return;
    }
    const auto values = save_texts::readOptionRecord(*record, optionIDList.size(), _saveSplit);
    for (size_t i = 0; i < optionIDList.size(); ++i) {
        if (!values[i]) {
            error("option[" + std::to_string(i) + "] is not found");
            continue;
        }
        // A value outside the option's bounds (a file changed by hand) takes the nearest one.
        const std::string& id = optionIDList[i];
        setOption(id, std::max(getOptionMenu_Min(id), std::min(*values[i], getOptionMenu_Max(id))));
    }
}

void Main::loadEveIDandCount(const std::string& fileId, int count) {
    sysTitle("loadEveIDandCount " + fileId + " " + std::to_string(count));
    _event_fileid = fileId;
    _event_count = count;
}
