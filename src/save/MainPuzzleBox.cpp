// The puzzle box: the nine puzzle slots of the spool folder, storing the running puzzle into
// one and taking a stored one out.
#include <optional>

#include "shell/Main.h"
#include "shell/TextParse.h"

#include "fw/Error.h"
#include "save/BoxPicture.h"
#include "save/SaveMessages.h"
#include "save/SaveNames.h"

namespace {

// What an empty slot and a damaged one show in place of the moment of their puzzle.
const std::string kEmptySlot = "----------(--:--:--)";
const std::string kDamagedSlot = "(読めないデータ)";

// The width a slot's picture is shown at; its height follows the picture's proportions.
constexpr double kPictureWidth = 380;

// A slot holds a puzzle unless its text is empty or the word an archive marks a missing slot with.
bool storedPuzzle(const std::string& text) { return !text.empty() && text != "null"; }

std::string field(const std::vector<std::string>& fields, size_t i, const std::string& missing = "") {
    return i < fields.size() ? fields[i] : missing;
}

// The slot number a button of the box stands for: "save_3" and "load_3" both give "3".
std::string slotOf(fw::MouseEvent& event) {
    auto button = std::dynamic_pointer_cast<fw::DisplayObject>(event.currentTarget());
    if (!button) return {};
    return field(textparse::split(button->name(), '_'), 1);
}

// A file of the spool, or nothing when it cannot be read (a folder or a pipe where it belongs).
std::optional<std::string> readSpool(Main& m, const std::string& name) {
    try {
        return m.LoadTmp(name);
    } catch (const fw::Error& e) {
        m.sys(std::string("unreadable puzzle slot: ") + e.what());
        return std::nullopt;
    }
}

// A slot shown without a puzzle: the text in place of its moment, no counts, no picture.
void showSlotAs(const fw::TextFieldPtr& date, const fw::TextFieldPtr& placed, const fw::TextFieldPtr& pieces,
                const fw::MovieClipPtr& picture, const std::string& text) {
    date->setText(text);
    placed->setText("");
    pieces->setText("");
    picture->removeChildren();
}

struct Answer {
    fw::SimpleButtonPtr button;
    fw::Listener listener;
};

// Every button of the box with the member that answers its click: opening registers them all,
// closing removes them all.
std::vector<Answer> answers(Main& m) {
    using namespace names::save;
    auto box = m._savePazzleBox;
    std::vector<Answer> all;
    for (int n = 0; n < Main::_savePazzleBoxMax; ++n) {
        const std::string slotNo = std::to_string(n);
        auto slot = m.getClip(box, kSlotPrefix + slotNo);
        all.push_back({m.getClip2Button(slot, "save_" + slotNo), fw::Listener::method(&m, &Main::onClick_SPLBox_Save)});
        all.push_back({m.getClip2Button(slot, "load_" + slotNo), fw::Listener::method(&m, &Main::onClick_SPLBox_Load)});
    }
    all.push_back({m.getClip2Button(box, kClose), fw::Listener::method(&m, &Main::hideSavePazzle)});
    auto overwrite = m.getClip(box, kOverwriteDialog);
    all.push_back({m.getClip2Button(overwrite, kYes), fw::Listener::method(&m, &Main::onClick_SPLBox_UwagakiSave)});
    all.push_back({m.getClip2Button(overwrite, kNo), fw::Listener::method(&m, &Main::hideSavePazzle_Uwagaki)});
    auto takeOut = m.getClip(box, kTakeOutDialog);
    all.push_back({m.getClip2Button(takeOut, kYes), fw::Listener::method(&m, &Main::onClick_SPLBox_Toridasi)});
    all.push_back({m.getClip2Button(takeOut, kNo), fw::Listener::method(&m, &Main::hideSavePazzle_Toridasi)});
    return all;
}

}  // namespace

void Main::showSavePazzle(bool save, bool load) {
    sysTitle(std::string("showSavePazzle ") + (save ? "true" : "false") + " " + (load ? "true" : "false"));
    using namespace names::save;
    if (savePBoxBitmap.size() < size_t(_savePazzleBoxMax)) savePBoxBitmap.resize(_savePazzleBoxMax);
    for (int n = 0; n < _savePazzleBoxMax; ++n) {
        const std::string slotNo = std::to_string(n);
        auto slot = getClip(_savePazzleBox, kSlotPrefix + slotNo);
        if (!slot) continue;
        auto saveButton = getClip2Button(slot, "save_" + slotNo);
        auto loadButton = getClip2Button(slot, "load_" + slotNo);
        loadButton->setVisible(load);
        saveButton->setVisible(save);
        // The slot the game fills itself at every save is never stored into by hand.
        if (n == _pazzle_autosave_sid) saveButton->setVisible(false);

        auto date = getClip2TextF(slot, kDate);
        auto placed = getClip2TextF(slot, kPlaced);
        auto pieces = getClip2TextF(slot, kPieces);
        auto picture = getClip(slot, kPicture);
        // A slot that cannot be read is shown damaged: taking it out says why, and storing into
        // it says what is in the way.
        const auto read = readSpool(*this, _save_pazzle_dir + slotNo + _save_pazzle_pf);
        const bool readable = read.has_value();
        const std::string text = read.value_or("");
        if (readable && !storedPuzzle(text)) {
            showSlotAs(date, placed, pieces, picture, kEmptySlot);
            loadButton->setVisible(false);
            continue;
        }
        const auto lines = textparse::split(text, _saveSplit2[0]);
        const auto f0 = textparse::split(lines[0], _saveSplit[0]);
        const auto f1 = textparse::split(field(lines, 1), _saveSplit[0]);
        // Columns and rows as the puzzle allows them; a text that lacks either shows no count
        // rather than a wrong one, one outside the grids the puzzle cuts shows as damaged.
        const bool counted = f1.size() > 2;
        const int columns = counted ? textparse::parseInt(f1[1]) : 0, rows = counted ? textparse::parseInt(f1[2]) : 0;
        if (!readable || (counted && !pazzleGridAllowed(columns, rows))) {
            showSlotAs(date, placed, pieces, picture, kDamagedSlot);
            continue;
        }
        date->setText(field(f0, 0) + "(" + field(f0, 1) + ")");
        placed->setText(field(f1, 0));
        pieces->setText(counted ? std::to_string(columns * rows) : "");

        const std::string path = field(f0, 2, "null") + "/" + field(f0, 4, "null");
        showBoxPicture(*this, savePBoxBitmap[n], picture, path, kPictureWidth);
    }

    // Registering again while already listening adds nothing.
    for (const auto& [button, listener] : answers(*this))
        if (button) button->addEventListener(fw::MouseEvent::CLICK, listener);
    getClip(_savePazzleBox, kOverwriteDialog)->setVisible(false);
    getClip(_savePazzleBox, kTakeOutDialog)->setVisible(false);
    // The copies kept while the slots were filled go.
    forgetBoxPictures(*this);

    AnimationStop();
    _savePazzleBox->setVisible(true);
    addOnTop(_savePazzleBox);
}

void Main::hideSavePazzle(fw::MouseEvent&) {
    sysTitle("hideSavePazzle");
    for (const auto& [button, listener] : answers(*this))
        if (button) button->removeEventListener(fw::MouseEvent::CLICK, listener);
    _savePazzleBox->setVisible(false);
    _myStage->removeChild(_savePazzleBox);
    AnimationReStart();
}

void Main::onClick_SPLBox_Save(fw::MouseEvent& event) {
    sysTitle("onClick_SPLBox_Save");
    const std::string slot = slotOf(event);
    // A slot that cannot be read may still hold something: storing over it asks first too.
    const auto text = readSpool(*this, _save_pazzle_dir + slot + _save_pazzle_pf);
    if (!text || storedPuzzle(*text)) {
        _spool_uwagakicheck_save_sid = slot;
        getClip(_savePazzleBox, names::save::kOverwriteDialog)->setVisible(true);
        return;
    }
    sp_SavePazzle(slot + _save_pazzle_pf);
}

void Main::onClick_SPLBox_UwagakiSave(fw::MouseEvent&) {
    sysTitle("onClick_SPLBox_UwagakiSave");
    sp_SavePazzle(_spool_uwagakicheck_save_sid + _save_pazzle_pf);
    _spool_uwagakicheck_save_sid = "";
}

void Main::hideSavePazzle_Uwagaki(fw::MouseEvent&) {
    sysTitle("hideSavePazzle_Uwagaki");
    getClip(_savePazzleBox, names::save::kOverwriteDialog)->setVisible(false);
}

void Main::onClick_SPLBox_Load(fw::MouseEvent& event) {
    sysTitle("onClick_SPLBox_Load");
    _spool_uwagakicheck_save_sid = slotOf(event);
    getClip(_savePazzleBox, names::save::kTakeOutDialog)->setVisible(true);
    // The take-out dialog's answer may resume this puzzle: its pictures get ready meanwhile.
    std::string fileId, image;
    const auto text = readSpool(*this, _save_pazzle_dir + _spool_uwagakicheck_save_sid + _save_pazzle_pf);
    if (text && !pazzleRefusal(*text, &fileId, &image)) expectPazzle(fileId, image);
}

void Main::onClick_SPLBox_Toridasi(fw::MouseEvent&) {
    sysTitle("onClick_SPLBox_Toridasi");
    sp_LoadPazzle(_spool_uwagakicheck_save_sid + _save_pazzle_pf);
    _spool_uwagakicheck_save_sid = "";
}

void Main::hideSavePazzle_Toridasi(fw::MouseEvent&) {
    sysTitle("hideSavePazzle_Toridasi");
    getClip(_savePazzleBox, names::save::kTakeOutDialog)->setVisible(false);
}

void Main::sp_SavePazzle(const std::string& key) {
    sysTitle("sp_SavePazzle " + key);
    // While pieces are still being cut the running puzzle is only partly there: storing it
    // would keep a puzzle with pieces missing.
    if (_setLoading && _setLoading->visible()) {
        sys("sp_SavePazzle: still loading, nothing stored");
        return;
    }
    sp_SavePazzle_Detail(key);
    AutoSave();
    showSavePazzle(true, true);
}

void Main::sp_LoadPazzle(const std::string& key) {
    sysTitle("sp_LoadPazzle " + key);
    // A slot whose text cannot be read or resumed is told before anything is stopped:
    // stopping first would leave the player on an empty stage.
    std::string text, why;
    try {
        text = LoadTmp(_save_pazzle_dir + key);
        if (const char* refused = pazzleRefusal(text)) why = refused;
    } catch (const fw::Error& e) {
        why = save_messages::puzzleSlotUnreadable(save_messages::failure(e));
    }
    if (!why.empty()) {
        getClip(_savePazzleBox, names::save::kTakeOutDialog)->setVisible(false);
        error(why);
        return;
    }
    stopAll();
    _savePazzleBox->setVisible(false);
    loadGoPazzle(text);
}

bool Main::sp_checkSavePazzleID(const std::string& fileId, int count, const std::string& image) {
    sysTitle("sp_checkSavePazzleID " + fileId + " " + std::to_string(count) + " " + image);
    const std::string id = sp_getSavePazzleID(fileId, count, image);
    // An id that cannot be read finds nothing: the puzzle starts anew.
    for (int n = 0; n < _savePazzleBoxMax; ++n)
        if (readSpool(*this, _save_pazzle_dir + std::to_string(n) + _save_pazzle_pf + _save_pazzle_pf4id) == id)
            return true;
    return false;
}
