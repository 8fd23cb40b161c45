// The shell's statics, its construction and init.
#include "shell/Main.h"

#include <exception>
#include <iterator>

#include "app/AppNames.h"
#include "event/GameEvent.h"
#include "fw/Error.h"
#include "fw/Trace.h"
#include "fw/app/Loop.h"
#include "fw/assets/Assets.h"
#include "fw/display/Stage.h"
#include "map/EveMap.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/PuzzleNames.h"
#include "save/SaveNames.h"
#include "shell/ShellNames.h"
#include "sound/SePlayer.h"
#include "sound/SongPlayer.h"

const std::string Main::_imgExp = names::shell::kPictureExtension;
const std::string Main::_GameTitle = "ソルメリカ(ver6)";
const std::string Main::_FlaID_P = std::string(names::puzzle::kLibrary) + ":";
const std::string Main::_FlaID_Title = std::string(names::shell::kTitleLibrary) + ":";
const std::string Main::_FlaID_Option = std::string(names::shell::kOptionLibrary) + ":";
const std::string Main::_FlaID_Opening = std::string(names::shell::kOpeningLibrary) + ":";
const int Main::_saveBoxMax = names::save::kSlots;
const int Main::_savePazzleBoxMax = names::save::kPuzzleSlots;
const std::string Main::_saveDir = "Save/";
const std::string Main::_saveExp = ".dat";
const std::string Main::_save_evemapfile_pf = "_evemap";
const std::string Main::_save_pf = "_save";
const int Main::MAIN_SAVE = 1;
const int Main::CONFIG_SAVE = 2;
const std::vector<std::string> Main::KeysName(std::begin(names::save::kKeyLevelNames),
                                              std::end(names::save::kKeyLevelNames));

namespace {

constexpr const char* kDashes = "-----------------------";

// A child that init needs: a missing one is an error naming what was looked for.
template <class T>
std::shared_ptr<T> requireChild(const fw::DisplayObjectContainer& parent, const std::string& parentName,
                                const std::string& name) {
    auto child = fw::as<T>(parent.getChildByName(name));
    if (!child) throw fw::Error(parentName + " has no child \"" + name + "\"");
    return child;
}

// The shell's format for texts set later and for the text already there.
void giveFormat(const fw::TextFieldPtr& field, const fw::TextFormat& format) {
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
}

}  // namespace

Main::Main() {
    optionList = {"text speed:textSpeed=1,2,3,4,5", "text auto:textAuto=0,1", "sound:soundShow=0,1",
                  "sound vol:sound=1,2,3,4,5",      "SE:seShow=0,1",         "SE vol:se=1,2,3,4,5",
                  "menu:menu=0,1",                  "Close:close",           "reTitle:retitle"};
}

Main::~Main() {
    // Timers tick on the loop; none may reach a shell that is gone.
    if (_T2OpeningTimer) _T2OpeningTimer->stop();
    if (AutoSaveTimer) AutoSaveTimer->stop();
    if (fw::Stage* st = stage()) {
        st->removeEventListener(fw::Event::ACTIVATE, fw::Listener::method(this, &Main::Activate));
        st->removeEventListener(fw::Event::DEACTIVATE, fw::Listener::method(this, &Main::deActivate));
        st->removeEventListener(fw::Event::RESIZE, fw::Listener::method(this, &Main::resize));
    }
}

void Main::construct() {
    try {
        sys("init");
        init();
        sys("add event");
        fw::Stage* st = stage();
        if (!st) throw fw::Error("the shell is not on the stage");
        st->addEventListener(fw::Event::ACTIVATE, fw::Listener::method(this, &Main::Activate));
        st->addEventListener(fw::Event::DEACTIVATE, fw::Listener::method(this, &Main::deActivate));
        st->addEventListener(fw::Event::RESIZE, fw::Listener::method(this, &Main::resize));
        if (!st->loop()) throw fw::Error("the stage has no window");
        st->loop()->setTitle(_GameTitle);
    } catch (const std::exception& e) {
        // What was built stays; the rest of the construction is skipped and the run goes on.
        constructionStopped_ = e.what();
        fw::traceError(std::string("[Main] construction stopped: ") + e.what());
    }
}

void Main::init() {
    sysTitle("init");

    // the game font and the shell's text format
    _font = fw::Assets::getFont(std::string(names::app::kFontFolder) + names::app::kFontFile);
    if (!_font) throw fw::Error("the game font is missing");
    _format = fw::TextFormat();
    _format.font = _font->fontName();

    // the stage sprite and its layers
    _myStage = fw::Sprite::create();
    addChild(_myStage);
    _backImage = fw::Sprite::create();
    _myStage->addChild(_backImage);
    _backKazari = fw::Sprite::create();
    _myStage->addChild(_backKazari);

    // the event map: alive from now on, its clip hidden and off the display list
    _setEveMap = fw::MovieClip::create();
    _bornEveMap = std::make_shared<EveMap>(this, _setEveMap);
    _setEveMap->setVisible(false);

    // the option panel
    _setOption = fw::Assets::getMovieClip(_FlaID_Option);
    parseOptionList();
    _setOption->setVisible(false);

    // the save screen
    using namespace names::save;  // its names and the puzzle box's
    _saveBox = fw::Assets::getMovieClip(_FlaID + kSaveScreen);
    for (int i = 0; i < _saveBoxMax; ++i) {
        std::string slotName = kSlotPrefix + std::to_string(i);
        auto slot = requireChild<fw::MovieClip>(*_saveBox, kSaveScreen, slotName);
        slot->setName(slotName);
        auto box = requireChild<fw::MovieClip>(*slot, slotName, kSlotBox);
        const std::string boxName = slotName + "." + kSlotBox;
        giveFormat(requireChild<fw::TextField>(*box, boxName, kDate), _format);
        for (size_t k = 0; k < KeysName.size(); ++k)
            giveFormat(requireChild<fw::TextField>(*box, boxName, kKeysPrefix + std::to_string(k)), _format);
    }
    _saveBox->setVisible(false);

    // the puzzle box
    _savePazzleBox = fw::Assets::getMovieClip(_FlaID + kPuzzleBox);
    for (int i = 0; i < _savePazzleBoxMax; ++i) {
        std::string slotName = kSlotPrefix + std::to_string(i);
        auto slot = requireChild<fw::MovieClip>(*_savePazzleBox, kPuzzleBox, slotName);
        slot->setName(slotName);
        requireChild<fw::SimpleButton>(*slot, slotName, kSaveButton)->setName("save_" + std::to_string(i));
        requireChild<fw::SimpleButton>(*slot, slotName, kLoadButton)->setName("load_" + std::to_string(i));
        giveFormat(requireChild<fw::TextField>(*slot, slotName, kDate), _format);
    }
    _savePazzleBox->setVisible(false);

    // the loading box
    _setLoading = fw::Assets::getMovieClip(_FlaID + names::shell::kLoadingBox);
    _setLoading->setVisible(false);
    _loadingBox = requireChild<fw::TextField>(*_setLoading, names::shell::kLoadingBox, names::shell::kBoxText);
    _loadingBox->setName("loading");
    _loadingBox->setText("");

    // the error box, which stays on the stage sprite, hidden until an error
    _setError = fw::Assets::getMovieClip(_FlaID + names::shell::kErrorBox);
    _setError->addFrameScript(_setError->totalFrames() - 1, [this] { errorBoxLastFrame(); });
    _errorBox = requireChild<fw::TextField>(*_setError, names::shell::kErrorBox, names::shell::kBoxText);
    giveFormat(_errorBox, _format);
    _errorBox->setName("error");
    requireChild<fw::SimpleButton>(*_setError, names::shell::kErrorBox, names::shell::kErrorButton)
        ->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClickErrorButton));
    _setError->gotoAndStop(1);
    _setError->setVisible(false);
    _myStage->addChild(_setError);

    // the players
    _songPlayer = std::make_shared<SongPlayer>(this);
    _sePlayer = std::make_shared<SePlayer>(this);

    // default options; the players exist, so the sound options reach them
    setOption("textSpeed", 3);
    setOption("textAuto", 0);
    setOption("soundShow", 1);
    setOption("sound", 2);
    setOption("seShow", 1);
    setOption("se", 2);
    setOption("menu", 1);

    // no save screen pictures yet
    saveBoxBitmap.clear();
    saveBox_mini_Bitmap.clear();
    savePBoxBitmap.clear();

    // a save that the end of the last run cut short is finished before anything reads the saves
    tidySaveFolders();

    // the title, at the window's scale
    _myStage->setVisible(true);
    TitleStart();
    reShow();
}

void Main::sys(const std::string& text) { fw::trace(text); }

void Main::sysTitle(const std::string& text) {
    fw::trace(kDashes);
    fw::trace("|" + text);
    fw::trace(kDashes);
}
