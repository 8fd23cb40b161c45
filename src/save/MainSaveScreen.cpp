// The save screens of the title: choosing a slot, confirming it, and starting a new game or
// loading there.
#include "shell/Main.h"
#include "shell/TextParse.h"

#include "save/SaveNames.h"

namespace {

std::string stageSaveFile(const std::string& slot) { return Main::_saveDir + slot + Main::_save_pf + Main::_saveExp; }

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
    AnimationStop();
    _saveBox->setVisible(true);
    _myStage->addChild(_saveBox);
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
    if (_save_StageIndex == _save_StageChoice) symbol = used ? kChoiceUsedDialog : kChoiceEmptyDialog;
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

// Until the slots' boxes are filled, this only says that it was asked for.
void Main::showSaveBox(int slot) { sys("showSaveBox " + std::to_string(slot)); }
