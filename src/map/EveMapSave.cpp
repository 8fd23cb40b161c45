// The map's part of a saved game: written from the progress store and the scroll position,
// and read back into them. A loaded text is applied to the store at once, so that a save made
// at any moment after it writes what it loaded; a chip pass then redraws the chips.
#include <exception>

#include "map/EveMap.h"
#include "map/MapSaveText.h"
#include "shell/Main.h"

namespace {

constexpr const char* kLoadSet = "LoadSet";
// The development snapshot's width in pixels and its file name (without ".png").
constexpr double kSnapshotWidth = 8000;
constexpr const char* kSnapshotName = "test";

}  // namespace

std::vector<std::string> EveMap::SaveGet() {
    map_save::Levels levels;
    for (const auto& fileId : _fileList) {
        auto& file = levels.emplace_back();
        const int count = getEventMax(fileId);
        for (int j = 0; j < count; ++j) file.push_back(getKey(fileId, j));
    }
    return {map_save::write(_map_pos_Xp, levels, _myStage->_saveSplit, _myStage->_saveSplit2),
            map_save::keyCounts(levels, _myStage->_saveSplit)};
}

void EveMap::LoadSet(const std::string& text) {
    sysTitle("LoadSet");
    next_load_str = text;
    LoadSet_Start();
}

void EveMap::LoadSet_Start() {
    if (!next_load_str) {
        sys("[!] no map save text to load");
        return;
    }
    const std::string& text = *next_load_str;
    const std::string& split = _myStage->_saveSplit;
    const std::string& lineSplit = _myStage->_saveSplit2;
    if (auto position = map_save::readPosition(text, lineSplit))
        _map_pos_Xp = *position;
    else
        sys("[!] the map save text holds no position: the map stays where it is");
    for (size_t f = 0; f < _fileList.size(); ++f) {
        const int count = getEventMax(_fileList[f]);
        for (int j = 0; j < count; ++j) {
            auto read = map_save::readLevel(text, f, size_t(j), split, lineSplit);
            if (read.level)
                _myPar[getEventID(_fileList[f], j) + map_key_fx] = *read.level;
            else
                _myStage->error(read.error);
        }
    }
    // Only the drawing waits for the timer: behind a running pass it runs when that pass ends.
    if (loadingTimer && loadingTimer->running()) {
        next_loadingF = kLoadSet;
        return;
    }
    next_loading_syurui = kLoadSet;
    startLoading4mapChip();
}

void EveMap::LoadSet_D() {
    mapPosSet();
    if (size_t(loadingCount) >= _fileList.size()) return;
    const std::string eventId = getEventID(_fileList[size_t(loadingCount)], loadingCount2);
    keyShow_keySet(eventId, getPar_Key(eventId));
}

void EveMap::mapsCopy() {
    sysTitle("mapsCopy");
    _maps->setVisible(true);
    try {
        const double width = _maps->width();
        if (!(width > 0)) throw std::runtime_error("the map has no width");
        const double ratio = kSnapshotWidth / width;
        _maps_bitmapdata = std::make_shared<fw::BitmapData>(int(kSnapshotWidth), int(ratio * _maps->height()), true,
                                                            0xFFFFFFu);
        fw::Matrix matrix;
        matrix.scale(ratio, ratio);
        const fw::ColorTransform colors(1, 1, 1, 1);
        _maps_bitmapdata->draw(*_maps, matrix, &colors, fw::BlendMode::Layer);
        _maps_bitmap = fw::Bitmap::create(_maps_bitmapdata);
    } catch (const std::exception& e) {
        sys(std::string("memory err:") + e.what());
    }
    _myStage->SaveBitmap(kSnapshotName, _maps_bitmapdata);
}

fw::BitmapDataPtr EveMap::getMapsBitmapData() {
    mapsCopy();
    return _maps_bitmapdata;
}
