// The save screens of the title: choosing a slot, confirming it, and starting a new game or
// loading there.
#include "shell/Main.h"

#include <optional>

#include "fw/Error.h"
#include "fw/app/Loop.h"
#include "fw/display/Stage.h"
#include "save/BoxPicture.h"
#include "save/SaveNames.h"
#include "save/SaveTexts.h"
#include "shell/TextParse.h"

namespace {

// A slot's box shows its picture 300 wide and each stored puzzle's small picture 80 wide.
constexpr double kPictureWidth = 300;
constexpr double kMiniWidth = 80;
// Shown where a hand-edited save file lacks the field a text should show.
const std::string kMissingText = "-";
// A picture path takes this in place of a missing field, which leads to the picture "none".
const std::string kMissingPath = "null";

std::string stageSaveFile(const std::string& slot) { return Main::_saveDir + slot + Main::_save_pf + Main::_saveExp; }

std::string fieldOr(const std::vector<std::string>& fields, size_t index, const std::string& missing) {
    return index < fields.size() ? fields[index] : missing;
}

// A save file's text, or nothing when it cannot be read (a folder in its place, a file far
// too large, no permission): the screen then shows what it showed, rather than stopping the
// game over a file it only displays.
std::optional<std::string> readSave(Main& main, const std::string& name) {
    try {
        return main.Load(name);
    } catch (const fw::Error& e) {
        main.sys("cannot read the save " + name + ": " + e.what());
        return std::nullopt;
    }
}

void showText(Main& main, const fw::MovieClipPtr& box, const std::string& name, const std::string& text) {
    if (auto field = main.getClip2TextF(box, name)) field->setText(text);
}

// The picture a slot's box shows, from the fields of its stage save file's line 1.
std::string lastPicture(const std::vector<std::string>& f1) {
    return fieldOr(f1, 1, kMissingPath) + "/" + fieldOr(f1, 3, kMissingPath);
}

// The small pictures of a slot's stored puzzles, from its archive, by puzzle slot: as many as
// the archive has parts, at most one per puzzle slot.
std::vector<std::string> miniPictures(const Main& main, const std::string& archive) {
    std::vector<std::string> minis;
    const auto parts = save_texts::splitAt(archive, main._saveSplit_pazzle);
    for (size_t n = 0; n < parts.size() && n < size_t(Main::_savePazzleBoxMax); ++n) {
        const auto head = textparse::split(textparse::split(parts[n], main._saveSplit2[0])[0], main._saveSplit[0]);
        minis.push_back(Main::miniPicture(fieldOr(head, 2, kMissingPath), fieldOr(head, 4, kMissingPath)));
    }
    return minis;
}

}  // namespace

void Main::showSave(int mode) {
    sysTitle("showSave");
    using namespace names::save;
    _save_StageIndex = mode;
    auto overlay = getClip4ID(mode == _save_StageChoice ? kChoiceOverlay : kLoadOverlay);
    overlay->setName(kOverlayName);
    _saveBox->addChild(overlay);
    for (int i = 0; i < _saveBoxMax; ++i) {
        const std::string slot = std::to_string(i);
        if (auto button = getClip2Button(overlay, kSlotButtonPrefix + slot)) {
            const bool choosable = mode != _save_StageLoad || CheckFile(stageSaveFile(slot));
            if (choosable)
                button->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClick_SLBox_Load));
            // In choice mode the buttons keep the visibility they have in the overlay.
            if (mode == _save_StageLoad) button->setVisible(choosable);
        }
        showSaveBox(i);
    }
    if (auto close = getClip2Button(_saveBox, kClose))
        close->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClick_SLBox_Close));
    // The boxes are filled: what was made ahead for them and not shown goes.
    forgetBoxPictures(*this);
    AnimationStop();
    _saveBox->setVisible(true);
    addOnTop(_saveBox);
}

void Main::expectSaveScreen(bool expected) {
    std::vector<std::pair<std::string, double>> pictures;
    if (expected && _saveBox) {
        drawSaveScreenAhead();
        pictures = saveScreenPictures();
    }
    expectBoxPictures(*this, pictures);
}

std::vector<std::pair<std::string, double>> Main::saveScreenPictures() {
    using namespace names::save;
    std::vector<std::pair<std::string, double>> pictures;
    for (int i = 0; i < _saveBoxMax; ++i) {
        const std::string sid = std::to_string(i);
        auto box = getClip(getClip(_saveBox, kSlotPrefix + sid), kSlotBox);
        if (!box) continue;
        // The files as showSaveBox reads them; quietly, since nothing is shown yet.
        std::string text, archive;
        try {
            text = readSaveFile(stageSaveFile(sid));
            if (text.empty()) continue;
            archive = readSaveFile(_saveDir + sid + _save_pazzle_pf + _saveExp);
        } catch (const fw::Error&) {
            continue;
        }
        const auto lines = textparse::split(text, _saveSplit2[0]);
        const std::string picture = lastPicture(textparse::split(fieldOr(lines, MAIN_SAVE, ""), _saveSplit[0]));
        if (size_t(i) >= saveBoxBitmap.size() || !showsBoxPicture(saveBoxBitmap[i], getClip(box, kPicture), picture))
            pictures.emplace_back(picture, kPictureWidth);
        const auto minis = miniPictures(*this, archive);
        for (size_t n = 0; n < minis.size(); ++n) {
            const auto* shown = size_t(i) < saveBox_mini_Bitmap.size() && n < saveBox_mini_Bitmap[i].size()
                                    ? &saveBox_mini_Bitmap[i][n]
                                    : nullptr;
            if (!shown || !showsBoxPicture(*shown, getClip(box, kSlotPrefix + std::to_string(n)), minis[n]))
                pictures.emplace_back(minis[n], kMiniWidth);
        }
    }
    return pictures;
}

void Main::drawSaveScreenAhead() {
    fw::Loop* loop = stageLoop();
    if (!loop) return;
    using namespace names::save;
    // The overlays and dialogs are new instances at every opening: instances made for this
    // alone, each in a pass of its own, have their drawings made.
    auto make = [this](const char* symbol) {
        return [this, symbol]() -> fw::DisplayObjectPtr {
            try {
                return getClip4ID(symbol);
            } catch (const fw::Error&) {
                return nullptr;
            }
        };
    };
    std::vector<fw::Loop::Ahead> ahead{{_saveBox, _myStage, {}}};
    for (const char* symbol : {kLoadOverlay, kChoiceOverlay, kLoadDialog, kChoiceUsedDialog, kChoiceEmptyDialog})
        ahead.push_back({nullptr, _myStage, make(symbol)});
    loop->drawAhead(std::move(ahead));
}

void Main::onClick_SLBox_Load(fw::MouseEvent& event) {
    sysTitle("onClick_SLBox_Load");
    using namespace names::save;
    auto button = std::dynamic_pointer_cast<fw::DisplayObject>(event.currentTarget());
    if (!button) return;
    auto parts = textparse::split(button->name(), '_');
    const std::string slot = parts.size() >= 2 ? parts[1] : "";
    _spool_uwagakicheck_save_sid = slot;
    const bool used = CheckFile(stageSaveFile(slot));
    hideKakunin(_saveBox);
    const char* symbol = kLoadDialog;
    if (_save_StageIndex == _save_StageChoice) {
        symbol = used ? kChoiceUsedDialog : kChoiceEmptyDialog;
        // Confirmed, the new game shows its first event at once.
        expectGameStart();
    } else {
        // A loaded game goes on from the map, unless it was saved in an event.
        expectEveMap();
    }
    auto dialog = getClip4ID(symbol);
    dialog->setName(kDialogName);
    if (auto yes = getClip2Button(dialog, kYes))
        yes->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClick_SLBox_Load_Yes));
    if (auto no = getClip2Button(dialog, kNo))
        no->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClick_parentVisibleFalse));
    dialog->setX((basic_width - dialog->width()) * 0.5);
    dialog->setY(double(textparse::parseInt(slot) * basic_height) / _saveBoxMax);
    _saveBox->addChild(dialog);
}

void Main::onClick_SLBox_Load_Yes(fw::MouseEvent&) {
    sysTitle("onClick_SLBox_Load_Yes");
    _autosave_sid = _spool_uwagakicheck_save_sid;
    if (_save_StageIndex == _save_StageLoad)
        LoadStage_StartGame(_autosave_sid);
    else if (_save_StageIndex == _save_StageChoice)
        GameStart();
    hideKakunin(_saveBox);
    hideSave();
    _spool_uwagakicheck_save_sid = "";
}

void Main::onClick_parentVisibleFalse(fw::MouseEvent&) {
    sysTitle("onClick_parentVisibleFalse");
    hideKakunin(_saveBox);
}

void Main::onClick_SLBox_Close(fw::MouseEvent&) {
    sysTitle("onClick_SLBox_Close");
    hideKakunin(_saveBox);
    hideSave();
}

void Main::hideKakunin(const fw::SpritePtr& container) {
    sysTitle("hideKakunin");
    using namespace names::save;
    if (!container) return;
    auto dialog = fw::as<fw::Sprite>(container->getChildByName(kDialogName));
    if (!dialog) return;
    if (auto yes = getClip2Button4Sprite(dialog, kYes))
        yes->removeEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClick_SLBox_Load_Yes));
    if (auto no = getClip2Button4Sprite(dialog, kNo))
        no->removeEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClick_parentVisibleFalse));
    container->removeChild(dialog);
}

void Main::hideSave() {
    sysTitle("hideSave");
    if (auto overlay = _saveBox->getChildByName(names::save::kOverlayName)) _saveBox->removeChild(overlay);
    _myStage->removeChild(_saveBox);
    AnimationReStart();
}

void Main::showSaveBox(int slot) {
    sysTitle("showSaveBox " + std::to_string(slot));
    using namespace names::save;
    if (slot < 0) return;
    const std::string sid = std::to_string(slot);
    auto box = getClip(getClip(_saveBox, kSlotPrefix + sid), kSlotBox);
    if (!box) return;
    const std::string text = readSave(*this, sid + _save_pf).value_or("");
    if (text.empty()) {
        sys("no save in slot " + sid);
        return;
    }
    const auto lines = textparse::split(text, _saveSplit2[0]);
    const auto f0 = textparse::split(lines[0], _saveSplit[0]);
    showText(*this, box, kDate, f0[0] + "(" + fieldOr(f0, 1, kMissingText) + ")");
    for (size_t k = 0; k < KeysName.size(); ++k)
        showText(*this, box, kKeysPrefix + std::to_string(k), fieldOr(f0, k + 2, kMissingText) + _saveSplit);

    const auto f1 = textparse::split(fieldOr(lines, MAIN_SAVE, ""), _saveSplit[0]);
    if (saveBoxBitmap.size() <= size_t(slot)) saveBoxBitmap.resize(slot + 1);
    showBoxPicture(*this, saveBoxBitmap[slot], getClip(box, kPicture), lastPicture(f1), kPictureWidth);
    showText(*this, box, kPoints, fieldOr(f1, 6, kMissingText));

    if (saveBox_mini_Bitmap.size() <= size_t(slot)) saveBox_mini_Bitmap.resize(slot + 1);
    auto& minis = saveBox_mini_Bitmap[slot];
    if (minis.size() < size_t(_savePazzleBoxMax)) minis.resize(_savePazzleBoxMax);
    const auto archive = readSave(*this, sid + _save_pazzle_pf);
    if (!archive) return;
    // A part the archive lacks leaves its small box as it was.
    const auto paths = miniPictures(*this, *archive);
    for (size_t n = 0; n < paths.size(); ++n)
        showBoxPicture(*this, minis[n], getClip(box, kSlotPrefix + std::to_string(n)), paths[n], kMiniWidth);
}
