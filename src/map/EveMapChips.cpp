// The chips drawn for their events' key levels: on the map the event's small picture under a
// key overlay clip, on the mini map a key icon (with the event's mini-map picture at level 2).
#include <algorithm>

#include "fw/display/Bitmap.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "shell/Main.h"
#include "shell/TextParse.h"

namespace {

constexpr const char* kOverlayName = "ue";

// Only a damaged save text stores a level outside 0 to 3: it is drawn as the nearest one.
int shownLevel(int level) { return std::clamp(level, 0, names::map::kKeyLevels - 1); }

}  // namespace

// Redraws both chips of one event for a level. An id such as "a.3" splits at the first character
// of _smSplit into the file id "a" and the count 3. The map id and the picture name come from the
// definitions store and become "null" when absent. The key setters call this for each level
// change, and chip passes call it for each event.
void EveMap::keyShow_keySet(const std::string& eventId, int level) {
    sys("keyShow_keySet " + eventId + " " + std::to_string(level));
    const auto parts = textparse::split(eventId, _smSplit[0]);
    const std::string fileId = parts[0];
    const int count = parts.size() >= 2 ? textparse::parseInt(parts[1]) : 0;
    const std::string mapId = getMapID(fileId, count).value_or("null");
    const std::string picture = getDefPara(eventId).value_or("null");
    const int shown = shownLevel(level);

    // Children are removed first so that redraws never stack. Level 0 gets only the overlay; any
    // other level gets the picture under the overlay.
    if (auto chip = chipOf(_maps, mapId, eventId)) {
        chip->removeChildren();
        if (shown != 0) {
            auto bitmap = fw::Bitmap::create(_myStage->getImage(fileId + names::map::kChipFolder + picture));
            bitmap->setCacheAsBitmap(true);
            bitmap->setWidth(_map_chip_wp);
            // Height follows the scale that setWidth gave, so the picture keeps its proportions
            // inside the chip's width.
            bitmap->setScaleY(bitmap->scaleX());
            chip->addChild(bitmap);
        }
        // The overlay is added last, so it sits above the picture and covers the whole chip cell.
        // If the library has no such symbol, the chip shows the picture alone.
        if (auto overlay = librarySymbol(names::map::kLibrary, names::map::keyOverlay(shown))) {
            overlay->setName(kOverlayName);
            overlay->setWidth(_map_chip_wp);
            overlay->setHeight(_map_chip_hp);
            chip->addChild(overlay);
        }
    } else {
        sys("[!] no chip for " + eventId + " in the map " + mapId);
    }

    // The mini chip shows icon 0 for level 0, icon 1 for level 1 and icon 2 for level 3. Level 2
    // shows icon 0 with the event's mini-map picture added above it.
    if (auto mini = chipOf(_maps_mini, mapId, eventId)) {
        mini->removeChildren();
        const auto icon = [&](int index) { mini->addChild(fw::Bitmap::create(_myStage->getEtcImage(names::map::kKeyIcons[index]))); };
        if (shown <= 1) {
            icon(shown);
        } else if (shown == 3) {
            icon(2);
        } else {
            icon(0);
            mini->addChild(fw::Bitmap::create(_myStage->getImage(fileId + names::map::kMiniFolder + picture)));
        }
        mini->setWidth(_map_chip_wp2);
        mini->setScaleY(mini->scaleX());
    } else {
        sys("[!] no mini chip for " + eventId + " in the map " + mapId);
    }
}

// Nothing is replayed while the loading timer runs. Otherwise the overlay of each visible map chip
// is played again; the overlay is found by kOverlayName.
void EveMap::AnimationReStart() {
    sysTitle("AnimationReStart");
    if (loadingTimer && loadingTimer->running()) return;
    for (const auto& fileId : _fileList) {
        const int count = getEventMax(fileId);
        for (int j = 0; j < count; ++j) {
            auto chip = chipOf(_maps, getMapID(fileId, j).value_or("null"), getEventID(fileId, j));
            if (!chip || !chip->visible()) continue;
            if (auto overlay = _myStage->getSprite4Sprite(chip, kOverlayName)) fw::as<fw::MovieClip>(overlay)->play();
        }
    }
}

// Returns the image names that showing the level would need. The list is empty when the stored
// level is already at or above it, because checkAndSetPar_Key only raises. With a stored 1 and a
// level of 2, it returns the chip picture and the mini picture; with a level of 1 or 3, it returns
// the chip picture only.
std::vector<std::string> EveMap::keyPictures(const std::string& fileId, int count, int level) {
    const std::string eventId = getEventID(fileId, count);
    if (getPar_Key(eventId) >= level) return {};
    const std::string picture = getDefPara(eventId).value_or("null");
    std::vector<std::string> names;
    if (shownLevel(level) != 0) names.push_back(fileId + names::map::kChipFolder + picture);
    if (shownLevel(level) == 2) names.push_back(fileId + names::map::kMiniFolder + picture);
    return names;
}
