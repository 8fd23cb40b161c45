// The save screens of the title and the end of the automatic save.
#include "shell/Main.h"

#include "save/SaveNames.h"

void Main::showSave(int mode) {
    sysTitle("showSave");
    _save_StageIndex = mode;
    // The slots' overlay, their contents and their buttons come with the save slots; the
    // screen opens over everything with the game paused, and its close button works.
    if (auto close = getClip2Button(_saveBox, names::save::kClose))
        close->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClick_SLBox_Close));
    AnimationStop();
    _saveBox->setVisible(true);
    _myStage->addChild(_saveBox);
}

void Main::onClick_SLBox_Close(fw::MouseEvent&) {
    sysTitle("onClick_SLBox_Close");
    hideKakunin(_saveBox);
    hideSave();
}

void Main::hideKakunin(const fw::SpritePtr& container) {
    sysTitle("hideKakunin");
    if (!container) return;
    auto dialog = container->getChildByName("dialog");
    if (!dialog) return;
    container->removeChild(dialog);
}

void Main::hideSave() {
    sysTitle("hideSave");
    if (auto overlay = _saveBox->getChildByName("showbox")) _saveBox->removeChild(overlay);
    _myStage->removeChild(_saveBox);
    AnimationReStart();
}

void Main::AutoSaveEnd() {
    sysTitle("AutoSaveEnd");
    if (!AutoSaveTimer) return;
    AutoSaveTimer->stop();
    AutoSaveTimer = nullptr;
    // The indicator is taken off but kept, its visibility as it was.
    if (_AutoSaveMC && _myStage) _myStage->removeChild(_AutoSaveMC);
}

// Until saving is built, a save asked for by a scene only says so.
void Main::ClickSave() { sysTitle("ClickSave"); }
