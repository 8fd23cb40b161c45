// The map's timed passes. Three loading passes build the map once (a section per "map.dat"
// line, a chip per event, the sections' widths and places), the end of loading scales the
// maps and builds the bar; chip passes then redraw every chip, one event per tick. A request
// for a chip pass made while the timer runs waits and is run when the running pass ends.
#include "map/EveMap.h"
#include "map/MapLayout.h"
#include "map/MapNames.h"
#include "shell/Main.h"
#include "shell/TextParse.h"

namespace {

constexpr const char* kKeyShow = "keyShow";
constexpr const char* kLoadSet = "LoadSet";
constexpr const char* kMaxPrefix = "max_";

// The scale of the sections and of the mini map once the map is built.
constexpr double kMapsScaleX = 0.745871086099596;
constexpr double kMapsScaleY = 0.745334049322175;
constexpr double kMiniScaleX = 0.592592592592593;
constexpr double kMiniScaleY = 0.562592592592593;

// A section of the map or of the mini map: an empty "back", then the chip layer, at x 0.
fw::SpritePtr newSection(const std::string& id) {
    auto section = fw::Sprite::create();
    section->setName(id);
    for (const char* name : {map_layout::kSectionBack, map_layout::kChipLayer}) {
        auto part = fw::Sprite::create();
        part->setName(name);
        section->addChild(part);
    }
    return section;
}

bool isRequest(const std::optional<std::string>& value) { return value == kKeyShow || value == kLoadSet; }

}  // namespace

// ---- the first pass: a section with its title and statistics per "map.dat" line

void EveMap::startLoading() {
    sysTitle("startLoading");
    readMapList();
    loadingCount = loadingCount2 = 0;
    loading_xp = loading_xp_mini = 0;
    loadingTimer = fw::Timer::create(1);
    loadingTimer->addEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &EveMap::onLoading));
    loadingTimer->start();
}

void EveMap::onLoading(fw::TimerEvent&) {
    if (size_t(loadingCount) < mapArray.size()) {
        const auto title = readMapLine(loadingCount);
        const std::string id = mapIDArray[size_t(loadingCount)];
        const auto grid = getMapPc(id).value_or(std::vector<int>{0, 0});
        sys("map " + id);

        auto section = newSection(id);
        _maps->addChild(section);
        auto layer = fw::as<fw::Sprite>(section->getChildByName(map_layout::kChipLayer));

        auto titleText = _myStage->createText(title.value_or("null"), 30);
        titleText->setSelectable(false);
        layer->addChild(titleText);

        const int pieces = map_layout::pieces(grid);
        auto statistics = _myStage->createText(
            map_layout::statisticsText(grid, _myStage->getJPoint4PCount(pieces), _myStage->getBuyPoint4PCount(pieces)),
            25);
        statistics->setY(32);
        statistics->setSelectable(false);
        layer->addChild(statistics);

        _maps_mini->addChild(newSection(id));

        ++loadingCount;
    }
    if (size_t(loadingCount) >= mapArray.size()) {
        loadingTimer->stop();
        loadingTimer->removeEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &EveMap::onLoading));
        loadingTimer->addEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &EveMap::onLoading2));
        loadingCount = loadingCount2 = 0;
        loading_mapCreateF = false;
        loadingTimer->start();
    }
}

// ---- the second pass: a map chip and a mini chip per event

void EveMap::onLoading2(fw::TimerEvent&) {
    if (loading_mapCreateF) {
        MapCreate();
        return;
    }
    if (size_t(loadingCount) >= _fileList.size()) {
        loadingTimer->stop();
        refuseMapListWithoutTheEventsMaps();
        loadingTimer->removeEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &EveMap::onLoading2));
        loadingTimer->addEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &EveMap::onLoading3));
        mapid.reset();
        tarText.reset();
        tarAllText.reset();
        loading_fileTar = "";
        loading_xp = loading_xp_mini = 0;
        loadingCount = 0;
        loadingTimer->start();
        return;
    }
    loading_fileTar = _fileList[size_t(loadingCount)];
    beginEventFile();
    ++loadingCount;
    loadingCount2 = 0;
    loading_mapCreateF = true;
}

void EveMap::MapCreate() {
    // An empty file still holds one (empty) event, so every file places at least one chip.
    const int count = loadingCount2;
    const int p = readEventHeader(loading_fileTar, count);
    const std::string eventId = getEventID(loading_fileTar, count);
    const auto place = map_layout::chipCell(*mapid, p, loadingCount);

    auto section = _myStage->getSprite4Sprite(_maps, *mapid);
    auto miniSection = _myStage->getSprite4Sprite(_maps_mini, *mapid);
    auto layer = _myStage->getSprite4Sprite(section, map_layout::kChipLayer);
    auto miniLayer = _myStage->getSprite4Sprite(miniSection, map_layout::kChipLayer);
    if (!layer || !miniLayer) {
        // An id "map.dat" does not declare has no section to stand in: the event gets no chip.
        sys("[!] event " + eventId + " names the map " + *mapid + " that map.dat does not declare: no chip");
    } else {
        auto chip = fw::Sprite::create();
        chip->setName(eventId);
        chip->setX(place.x * _map_chip_wp);
        chip->setY(place.y * _map_chip_hp);
        chip->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &EveMap::onClick_P));
        layer->addChild(chip);

        auto mini = fw::Sprite::create();
        mini->setName(eventId);
        mini->setX(place.x * _map_chip_wp2);
        mini->setY(place.y * _map_chip_hp2);
        miniLayer->addChild(mini);
    }

    ++loadingCount2;
    if (loadingCount2 >= getEventMax(loading_fileTar)) {
        loading_mapCreateF = false;
        loadingCount2 = 0;
    }
}

// ---- the third pass: each section's width and place

void EveMap::onLoading3(fw::TimerEvent&) {
    if (size_t(loadingCount) < mapIDArray.size()) {
        const std::string id = mapIDArray[size_t(loadingCount)];
        const int n = textparse::parseInt(getDefPara(kMaxPrefix + id).value_or("0")) + 1;
        const double w = _map_chip_wp * n;
        const double mw = _map_chip_wp2 * n;

        // The "back" sprites hold no drawing, so the sizes given to them change nothing.
        auto section = _myStage->getSprite4Sprite(_maps, id);
        auto mini = _myStage->getSprite4Sprite(_maps_mini, id);
        if (section) {
            section->setX(loading_xp);
            if (auto back = _myStage->getSprite4Sprite(section, map_layout::kSectionBack)) {
                back->setWidth(w);
                back->setHeight(900);
            }
            if (auto layer = _myStage->getSprite4Sprite(section, map_layout::kChipLayer)) {
                layer->setY(_maps_defYP);
                // The title and the statistics span their section. A new text field's box is
                // 100 wide, which cuts a title of four characters; and as the "back" sprites
                // hold no drawing, these boxes are what gives the map its measured width, so
                // that the scroll reaches the chips of the last section. Being labels, they let
                // the pointer through to the map below (a right click there opens the menu).
                for (int i = 0; i < layer->numChildren(); ++i) {
                    if (auto text = std::dynamic_pointer_cast<fw::TextField>(layer->getChildAt(i))) {
                        text->setWidth(w);
                        text->setMouseEnabled(false);
                    }
                }
            }
        }
        if (mini) {
            mini->setX(loading_xp_mini);
            if (auto back = _myStage->getSprite4Sprite(mini, map_layout::kSectionBack)) {
                back->setWidth(mw);
                back->setHeight(100);
            }
            if (auto layer = _myStage->getSprite4Sprite(mini, map_layout::kChipLayer)) layer->setY(0);
        }
        if (id != map_layout::kGridSection) {
            loading_xp += w;
            loading_xp_mini += mw;
        } else {
            if (section) {
                section->setX(200);
                section->setY(300);
            }
            if (mini) {
                mini->setX(30);
                mini->setY(40);
            }
        }
        ++loadingCount;
    }
    if (size_t(loadingCount) >= mapIDArray.size()) {
        loadingTimer->stop();
        loadingTimer->removeEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &EveMap::onLoading3));
        loadingEnd();
    }
}

// ---- the end of loading: scaling, the mini map, the bar and the choice box

void EveMap::loadingEnd() {
    sysTitle("loadingEnd");
    const double stageWidth = _myStage->getStageWidth();
    const double stageHeight = _myStage->getStageHeight();

    _maps->setX(0);
    _maps->setScaleX(kMapsScaleX);
    _maps->setScaleY(kMapsScaleY);
    _stageScale = _maps->width() / stageWidth;
    _me->addChild(_maps);

    _maps_mini->setScaleX(kMiniScaleX);
    _maps_mini->setScaleY(kMiniScaleY);
    _maps_mini->setY(stageHeight - map_layout::kBandHeight);
    _maps_mini->setX(0);
    _me->addChild(_maps_mini);

    // A map that measures no width would make the thumb infinite: it then stands for the whole bar.
    const double mapsWidth = _maps->width();
    _stagemini = mapsWidth > 0 ? stageWidth * (stageWidth / mapsWidth) : stageWidth;
    _stagemini_defXp = _stagemini * 0.5;

    _mapBar = librarySymbol(names::map::kLibrary, names::map::kBar);
    if (_mapBar) {
        _mapBar->setWidth(stageWidth);
        _mapBar->setHeight(map_layout::kBandHeight);
        _mapBar->setX(0);
        _mapBar->setY(0);
    }
    const double barX = _mapBar ? _mapBar->x() : 0;
    const double barY = _mapBar ? _mapBar->y() : 0;
    const double barHeight = _mapBar ? _mapBar->height() : map_layout::kBandHeight;
    _mapBar_Back = fw::Sprite::create();
    _mapBar_Back->setX(barX);
    _mapBar_Back->setY(barY);

    _mapButton = librarySymbol(names::map::kLibrary, names::map::kThumb);
    if (_mapButton) {
        _mapButton->setWidth(_stagemini);
        _mapButton->setHeight(barHeight);
        _mapButton->setY(barY);
    }

    _mapSet = fw::Sprite::create();
    _mapSet->setX(0);
    _mapSet->setY(stageHeight - barHeight);
    _mapSet->addChild(_mapBar_Back);
    if (_mapButton) _mapSet->addChild(_mapButton);
    if (_mapBar) _mapSet->addChild(_mapBar);
    _mapSet->addEventListener(fw::MouseEvent::MOUSE_DOWN, fw::Listener::method(this, &EveMap::onMDown));
    _mapSet->addEventListener(fw::MouseEvent::MOUSE_UP, fw::Listener::method(this, &EveMap::onMUp));
    _mapSet->addEventListener(fw::MouseEvent::MOUSE_OUT, fw::Listener::method(this, &EveMap::onMOut));
    _me->addChild(_mapSet);

    _BarMax = stageWidth - (_mapButton ? _mapButton->width() : 0);

    _choiceBox = librarySymbol(names::map::kLibrary, names::map::kChoiceBox);
    if (_choiceBox) {
        _choiceBox->setVisible(false);
        _maps->addChild(_choiceBox);
    }
    if (_setMenuDialog) _me->addChild(_setMenuDialog);

    if (next_loadingF == kLoadSet) {
        next_loading_syurui = kLoadSet;
        startLoading4mapChip();
    } else if (next_loadingF == kKeyShow) {
        keyShow_Start();
    } else {
        LoadingEndEnd();
    }
}

// ---- chip passes

void EveMap::keyShow_Start() {
    next_loading_syurui = kKeyShow;
    if (loadingTimer && loadingTimer->running()) {
        next_loadingF = kKeyShow;
        return;
    }
    startLoading4mapChip();
}

void EveMap::startLoading4mapChip() {
    sysTitle("startLoading4mapChip");
    // The request is taken by this pass; a later one waits for its end.
    now_loadingF = next_loadingF;
    next_loadingF = "";
    loadingCount = loadingCount2 = 0;
    loadingTimer->addEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &EveMap::onLoading4mapChip));
    loadingTimer->start();
}

void EveMap::onLoading4mapChip(fw::TimerEvent&) {
    if (size_t(loadingCount) >= _fileList.size()) {
        loadingTimer->removeEventListener(fw::TimerEvent::TIMER,
                                          fw::Listener::method(this, &EveMap::onLoading4mapChip));
        loadingTimer->stop();
        if (isRequest(next_loadingF)) {
            // A request made while this pass ran: the store already holds what it asks to show.
            next_loading_syurui = *next_loadingF;
            startLoading4mapChip();
            return;
        }
        now_loadingF = "";
        next_loadingF = "";
        next_load_str = "";
        next_loading_syurui = "";
        LoadingEndEnd();
        return;
    }
    const std::string file = _fileList[size_t(loadingCount)];
    const int count = getEventMax(file);
    if (next_loading_syurui == kKeyShow) {
        const std::string eventId = getEventID(file, loadingCount2);
        keyShow_keySet(eventId, getPar_Key(eventId));
    } else if (next_loading_syurui == "clear") {
        clearPar_Key(file, loadingCount2, 0);
    } else {
        LoadSet_D();
    }
    ++loadingCount2;
    if (loadingCount2 >= count) {
        ++loadingCount;
        loadingCount2 = 0;
    }
}

void EveMap::LoadingEndEnd() {
    sysTitle("LoadingEndEnd");
    if (!_me->visible()) return;
    _myStage->loadingEnd();
    start_detail();
}

bool EveMap::chipPassRunning() const { return loadingTimer && loadingTimer->running() && _mapSet; }
