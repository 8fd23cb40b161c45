// The event-map scene's construction: its fixed parts, the dialogs with their buttons, the
// event files' counts, then the first loading pass. Also the lookups of symbols and chips
// that the other parts share, and the trace lines.
#include "map/EveMap.h"

#include "fw/Trace.h"
#include "fw/assets/Assets.h"
#include "map/MapLayout.h"
#include "map/MapNames.h"
#include "shell/Main.h"

// Set by the constructor from the stage width before any loading pass uses it.
double EveMap::_maps_defXP = 0;
const int EveMap::_maps_defYP = 20;

namespace {

constexpr const char* kDashes = "-----------------------";

}  // namespace

EveMap::EveMap(Main* stage, fw::MovieClipPtr me) : _myStage(stage), _me(std::move(me)) {
    sysTitle("EveMap");
    // The scene stays hidden while it is built and loaded.
    _me->setVisible(false);

    _back = librarySymbol(names::map::kMainLibrary, names::map::kBack);
    if (_back) _me->addChild(_back);
    _mapIcon = librarySymbol(names::map::kLibrary, names::map::kPositionMarker);
    if (_mapIcon) {
        // The marker sits on the bottom band: its y is the stage height minus the band height.
        _mapIcon->setY(_myStage->getStageHeight() - map_layout::kBandHeight);
        _me->addChild(_mapIcon);
    }
    _maps_defXP = _myStage->getStageWidth() * 0.5;

    _maps = fw::Sprite::create();
    _maps_mini = fw::Sprite::create();
    _defPara.clear();
    _myPar.clear();

    // The event files are counted before the dialogs are made and before startLoading begins the
    // timer-driven passes that build the map from them.
    readFileList();
    makeDialogs();
    startLoading();
}

void EveMap::makeDialogs() {
    // Wires each command's button, named the button prefix + command, to the handler; a missing
    // button is traced and skipped rather than treated as an error.
    const auto listen = [this](const fw::SpritePtr& part, const auto& commands, auto handler) {
        for (const char* command : commands) {
            const std::string name = std::string(names::map::kButtonPrefix) + command;
            if (auto button = _myStage->getClip2Button4Sprite(part, name))
                button->addEventListener(fw::MouseEvent::MOUSE_UP, fw::Listener::method(this, handler));
            else
                sys("[!] no button " + name);
        }
    };

    _setItemDialog = librarySymbol(names::map::kLibrary, names::map::kItemDialog);
    _setItemDialog_main = _myStage->getSprite4Sprite(_setItemDialog, names::map::kItemMain);
    listen(_setItemDialog_main, names::map::kItemMainCommands, &EveMap::onClick_ItemDialog);
    _setItemDialog_PazzlePoint = _myStage->getSprite4Sprite(_setItemDialog, names::map::kItemBuy);
    listen(_setItemDialog_PazzlePoint, names::map::kItemBuyCommands, &EveMap::onClick_ItemDialog_PazzlePoint);

    _PazzleSpoolDialog = librarySymbol(names::map::kLibrary, names::map::kSpoolDialog);
    listen(_PazzleSpoolDialog, names::map::kSpoolCommands, &EveMap::onClick_PazzleSpoolDialog);

    _setMenuDialog = librarySymbol(names::map::kMainLibrary, names::map::kMenuDialog);
    if (_setMenuDialog) {
        _setMenuDialog->setX(_myStage->getStageWidth() - _setMenuDialog->width());
        // Anchored bottom-right, but lifted by the band height so it sits above the bottom band.
        _setMenuDialog->setY(_myStage->getStageHeight() - _setMenuDialog->height() - map_layout::kBandHeight);
        listen(_setMenuDialog, names::map::kMenuCommands, &EveMap::onClick_menuDialog);
        _me->addChild(_setMenuDialog);
    }
}

fw::SpritePtr EveMap::librarySymbol(const std::string& library, const std::string& symbol) {
    auto loaded = fw::Assets::getLibrary(library);
    if (!loaded || !loaded->hasSymbol(symbol)) {
        sys("[!] no symbol " + library + ":" + symbol);
        return nullptr;
    }
    // Symbols of the map library come through getStageClip4EveMap, those of any other library
    // through getClip4ID.
    return library == names::map::kLibrary ? _myStage->getStageClip4EveMap(symbol) : _myStage->getClip4ID(symbol);
}

fw::SpritePtr EveMap::chipOf(const fw::SpritePtr& maps, const std::string& mapId, const std::string& eventId) {
    auto section = _myStage->getSprite4Sprite(maps, mapId);
    // Follows the path section mapId, then its chip layer, then the chip named eventId.
    return _myStage->getSprite4Sprite(_myStage->getSprite4Sprite(section, map_layout::kChipLayer), eventId);
}

// Unlike the event scene's sys, this one writes every message to the trace.
void EveMap::sys(const std::string& text) { fw::trace(text); }

void EveMap::sysTitle(const std::string& text) {
    fw::trace(kDashes);
    fw::trace("|EveMap|" + text);
    fw::trace(kDashes);
}
