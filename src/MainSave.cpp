// The save screens of the title and the end of the automatic save.
#include "Main.h"

void Main::showSave(int mode) {
    sysTitle("showSave");
    _save_StageIndex = mode;
    // The slots' overlay, their contents, their buttons and the close button come with the
    // save screens; for now the screen is shown over everything with the game paused.
    AnimationStop();
    _saveBox->setVisible(true);
    _myStage->addChild(_saveBox);
}

void Main::AutoSaveEnd() {
    sysTitle("AutoSaveEnd");
    if (!AutoSaveTimer) return;
    AutoSaveTimer->stop();
    AutoSaveTimer = nullptr;
    // The indicator is taken off but kept, its visibility as it was.
    if (_AutoSaveMC && _myStage) _myStage->removeChild(_AutoSaveMC);
}
