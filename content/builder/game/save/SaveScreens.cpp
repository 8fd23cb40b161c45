// The save screens of the main library: the three save slots ("setSave" with its overlays
// and confirmation dialogs) and the nine puzzle slots ("setSave2" with its dialogs). The
// shell fills the named text fields and puts pictures into the "backImage" and small "box_"
// clips; what is drawn here is the frame around them.
#include <string>

#include "game/look/GameArt.h"
#include "game/save/SaveContent.h"
#include "library/LibrarySet.h"
#include "save/SaveNames.h"
#include "shell/ShellNames.h"

namespace content::game {

namespace {

using namespace names::save;

// Each save slot owns a third of the stage's height; its box sits below a small margin.
constexpr double kBand = kStageH / kSlots;
constexpr double kBoxX = 60, kBoxY = 52, kBoxW = 1480, kBoxH = 308;
// Where the nine small pictures of a slot's puzzles begin (80 × 55 each, in three rows).
constexpr double kMiniX = 1250;

// Fills the labelled yes/no buttons that every confirmation dialog shares.
void addAnswerButtons(LibraryWriter& lib) {
    labelledButton(lib.button("YesButton"), "はい", 200, 56, 26);
    labelledButton(lib.button("NoButton"), "いいえ", 200, 56, 26, kPaperButton);
    labelledButton(lib.button("SaveCloseButton"), "閉じる", 180, 46, 22);
}

// An empty clip that the shell fills with a picture.
void addPictureHolder(LibraryWriter& lib) { lib.clip("PictureHolder").frame(); }

// The body of one save slot: the last picture, the date, the counts of events at every key
// level, the puzzle points and the nine small pictures of the puzzle slots.
void addSaveSlotBox(LibraryWriter& lib) {
    auto& c = lib.clip("SaveSlotBox");
    auto& fr = c.frame();
    Drawing back = panel(kBoxX, kBoxY, kBoxW, kBoxH, color::cream, color::amber, 24);
    // The picture's frame (300 × 208, the stage's proportions) and the small pictures' frames.
    back.line(3, color::amber).fill(color::indigo).rect(124, 74, 312, 220).endFill();
    for (int n = 0; n < kPuzzleSlots; ++n)
        back.line(1.5, color::amber).fill(color::parchment).rect(kMiniX - 2 + (n % 3) * 92, 108 + (n / 3) * 66, 84, 59).endFill();
    back.line(1.5, color::parchment).moveTo(460, 118).lineTo(1180, 118).moveTo(460, 228).lineTo(1180, 228).line(0);
    back.line(1.5, color::parchment).moveTo(1210, 80).lineTo(1210, 330).line(0);
    fr.place(c.add(back));
    fr.place(c.add(label("記録なし", 26, color::lilac, 300)), {.x = 130, .y = 184 - lineHeight(26) / 2});
    fr.place(c.add("backImage", SymbolRef{"PictureHolder"}), {.x = 130, .y = 80});
    fr.place(c.add(kDate, label("----------(--:--:--)", 30, color::ink, 640, -1, "left")), {.x = 466, .y = 70});
    for (int k = 0; k < kKeyLevels; ++k) {
        double x = 466 + (k % 2) * 360, y = 134 + (k / 2) * 44;
        fr.place(c.add(label(kKeyLevelNames[k], 22, color::violet, 160, -1, "left")), {.x = x, .y = y});
        fr.place(c.add(kKeysPrefix + std::to_string(k), label("", 24, color::ink, 130, -1, "left")), {.x = x + 160, .y = y - 1});
    }
    fr.place(c.add(label("パズルポイント", 24, color::violet, 220, -1, "left")), {.x = 466, .y = 246});
    fr.place(c.add("jpoint", label("", 30, color::amber, 240, -1, "left")), {.x = 690, .y = 241});
    fr.place(c.add(label("保存パズル", 20, color::violet, 270)), {.x = kMiniX - 6, .y = 74});
    for (int n = 0; n < kPuzzleSlots; ++n)
        fr.place(c.add("box_" + std::to_string(n), SymbolRef{"PictureHolder"}),
                 {.x = kMiniX + (n % 3) * 92, .y = 110.0 + (n / 3) * 66});
}

// A gold medallion with the slot's number, laid on the box's corner.
Drawing badge(double x, double y, double r) {
    Drawing d;
    d.fill(color::night, 0.35).circle(x + 2, y + 3, r).endFill();
    d.line(2, color::amber).fill(color::gold).circle(x, y, r).endFill();
    d.line(1, color::cream, 0.8).circle(x, y, r - 5).line(0);
    return d;
}

void addSaveScreen(LibraryWriter& lib) {
    addSaveSlotBox(lib);
    for (int i = 0; i < kSlots; ++i) {
        auto& slot = lib.clip("SaveSlot_" + std::to_string(i));
        auto& fr = slot.frame();
        fr.place(slot.add(kSlotBox, SymbolRef{"SaveSlotBox"}));
        fr.place(slot.add(badge(kBoxX + 30, kBoxY + 30, 28)));
        fr.place(slot.add(label(std::to_string(i + 1), 30, color::indigo, 56)),
                 {.x = kBoxX + 2, .y = kBoxY + 30 - lineHeight(30) / 2});
    }

    auto& c = lib.clip(kSaveScreen);
    auto& fr = c.frame();
    // Dark enough that the title's words between the slots do not compete with theirs.
    fr.place(c.add(veil(0.86)));
    // A tab hanging from the top edge carries the screen's title.
    Drawing tab = panel(kBoxX, -30, 380, 78, color::indigo, color::gold, 22);
    sparkle(tab.fill(color::gold), kBoxX + 34, 22, 10).endFill();
    sparkle(tab.fill(color::gold), kBoxX + 346, 22, 10).endFill();
    fr.place(c.add(tab));
    fr.place(c.add(label("セーブ / ロード", 30, color::gold, 300)), {.x = kBoxX + 40, .y = 22 - lineHeight(30) / 2});
    for (int i = 0; i < kSlots; ++i)
        fr.place(c.add(kSlotPrefix + std::to_string(i), SymbolRef{"SaveSlot_" + std::to_string(i)}), {.y = i * kBand});
    fr.place(c.add(kClose, SymbolRef{"SaveCloseButton"}), {.x = kBoxX + kBoxW - 180, .y = 3});
}

// The buttons laid over the three slots: invisible until the pointer is over a slot.
void addSlotOverlays(LibraryWriter& lib) {
    auto& b = lib.button("SaveSlotButton");
    b.up(Drawing().fill(color::white, 0).roundRect(kBoxX, kBoxY, kBoxW, kBoxH, 24).endFill());
    b.over(Drawing().line(6, color::gold).fill(color::gold, 0.12).roundRect(kBoxX, kBoxY, kBoxW, kBoxH, 24).endFill());
    b.down(Drawing().line(6, color::amber).fill(color::amber, 0.2).roundRect(kBoxX, kBoxY, kBoxW, kBoxH, 24).endFill());
    b.hit(Drawing().fill(0x000000).roundRect(kBoxX, kBoxY, kBoxW, kBoxH, 24).endFill());

    struct Overlay {
        const char* symbol;
        const char* prompt;
    };
    for (const Overlay& o : {Overlay{kLoadOverlay, "つづきから遊ぶ記録を選んでください"},
                             Overlay{kChoiceOverlay, "はじめから遊ぶスロットを選んでください"}}) {
        auto& c = lib.clip(o.symbol);
        auto& fr = c.frame();
        fr.place(c.add(label(o.prompt, 26, color::cream, 760)), {.x = 470, .y = 24 - lineHeight(26) / 2});
        for (int i = 0; i < kSlots; ++i)
            fr.place(c.add(kSlotButtonPrefix + std::to_string(i), SymbolRef{"SaveSlotButton"}), {.y = i * kBand});
    }
}

// A confirmation with "Byes" and "Bno": a panel with a message of up to two lines. With a
// veil, the dialog also takes the clicks meant for what lies beneath it.
void addDialog(LibraryWriter& lib, const std::string& symbol, const std::string& message, double x, double y,
               bool withVeil) {
    auto& c = lib.clip(symbol);
    auto& fr = c.frame();
    const double w = 720, h = 240;
    if (withVeil) fr.place(c.add(veil(0.45)));
    Drawing body = panel(x, y, w, h, color::indigo, color::gold, 28, 0.97);
    sparkle(body.fill(color::gold), x + w / 2, y + 26, 9).endFill();
    fr.place(c.add(body));
    // A message of one line stands in the middle of the room two lines would take.
    const double down = message.find('\n') == std::string::npos ? lineHeight(28) / 2 : 0;
    fr.place(c.add(TextBox{.width = w - 80, .height = 96, .text = message, .font = kFont, .size = 28,
                           .color = color::cream, .align = "center", .multiline = true, .wordWrap = true}),
             {.x = x + 40, .y = y + 48 + down});
    fr.place(c.add(kYes, SymbolRef{"YesButton"}), {.x = x + w / 2 - 230, .y = y + h - 82});
    fr.place(c.add(kNo, SymbolRef{"NoButton"}), {.x = x + w / 2 + 30, .y = y + h - 82});
}

// One puzzle slot: the picture, the date, the placed and total pieces and two buttons.
void addPuzzleSlot(LibraryWriter& lib, int n) {
    auto& c = lib.clip("PuzzleSlot_" + std::to_string(n));
    auto& fr = c.frame();
    Drawing back = panel(0, 0, 500, 322, color::cream, color::amber, 20);
    back.line(3, color::amber).fill(color::indigo).rect(8, 8, 384, 267).endFill();
    back.line(1.5, color::parchment).moveTo(404, 190).lineTo(488, 190).line(0);
    fr.place(c.add(back));
    fr.place(c.add(label("空き", 26, color::lilac, 380)), {.x = 10, .y = 141 - lineHeight(26) / 2});
    fr.place(c.add("backImage", SymbolRef{"PictureHolder"}), {.x = 10, .y = 10});
    fr.place(c.add(label(n == 0 ? "自動" : "No." + std::to_string(n), 22, color::amber, 96)), {.x = 398, .y = 10});
    fr.place(c.add(label("はめた数", 16, color::violet, 96)), {.x = 398, .y = 52});
    fr.place(c.add("okstr", label("", 26, color::ink, 96)), {.x = 398, .y = 72});
    fr.place(c.add(label("ピース数", 16, color::violet, 96)), {.x = 398, .y = 118});
    fr.place(c.add("pstr", label("", 26, color::ink, 96)), {.x = 398, .y = 138});
    fr.place(c.add(kDate, label("----------(--:--:--)", 22, color::ink, 384, -1, "left")), {.x = 10, .y = 282});
    fr.place(c.add(kSaveButton, SymbolRef{"PuzzleSaveButton"}), {.x = 400, .y = 204});
    fr.place(c.add(kLoadButton, SymbolRef{"PuzzleLoadButton"}), {.x = 400, .y = 260});
}

void addPuzzleBox(LibraryWriter& lib) {
    labelledButton(lib.button("PuzzleSaveButton"), "しまう", 92, 46, 18);
    labelledButton(lib.button("PuzzleLoadButton"), "取り出す", 92, 46, 18, kPaperButton);
    for (int n = 0; n < kPuzzleSlots; ++n) addPuzzleSlot(lib, n);

    auto& c = lib.clip(kPuzzleBox);
    auto& fr = c.frame();
    fr.place(c.add(veil(0.72)));
    Drawing header = panel(40, 16, 1520, 72, color::indigo, color::gold, 24);
    sparkle(header.fill(color::gold), 74, 52, 11).endFill();
    fr.place(c.add(header));
    fr.place(c.add(label("パズルボックス", 32, color::gold, 400, -1, "left")), {.x = 96, .y = 52 - lineHeight(32) / 2});
    fr.place(c.add(label("遊びかけのパズルをしまっておけば、あとでつづきから遊べます", 22, color::cream, 700)),
             {.x = 450, .y = 52 - lineHeight(22) / 2});
    for (int n = 0; n < kPuzzleSlots; ++n)
        fr.place(c.add(kSlotPrefix + std::to_string(n), SymbolRef{"PuzzleSlot_" + std::to_string(n)}),
                 {.x = 40.0 + (n % 3) * 512, .y = 104.0 + (n / 3) * 334});
    fr.place(c.add(kClose, SymbolRef{"SaveCloseButton"}), {.x = 1360, .y = 29});
    const double dx = (kStageW - 720) / 2, dy = (kStageH - 240) / 2;
    addDialog(lib, "PuzzleOverwriteDialog", "選んだスロットには、もうパズルがあります。\nいま遊んでいるパズルで上書きしますか？", dx, dy, true);
    addDialog(lib, "PuzzleTakeOutDialog", "選んだパズルを取り出して、\nつづきから遊びますか？", dx, dy, true);
    fr.place(c.add("uwagakiPazzleBox", SymbolRef{"PuzzleOverwriteDialog"}), {.visible = false});
    fr.place(c.add("toridasiDialog", SymbolRef{"PuzzleTakeOutDialog"}), {.visible = false});
}

}  // namespace

void writeSave(LibrarySet& libraries) {
    LibraryWriter& lib = libraries[names::shell::kLibrary];
    addAnswerButtons(lib);
    addPictureHolder(lib);
    addSaveScreen(lib);
    addSlotOverlays(lib);
    // The dialogs open over the slot they ask about: the shell centres them across and sets
    // their top to the slot's band, so the panel is drawn down into the slot's box.
    const double bx = 0, by = kBoxY + (kBoxH - 240) / 2;
    addDialog(lib, kLoadDialog, "この記録をロードして、\nつづきから遊びますか？", bx, by, false);
    addDialog(lib, kChoiceUsedDialog, "このスロットには記録があります。\n消して、はじめから遊びますか？", bx, by, false);
    addDialog(lib, kChoiceEmptyDialog, "このスロットで、はじめから遊びますか？", bx, by, false);
    addPuzzleBox(lib);
    addAutoSaveIndicator(lib);
}

}  // namespace content::game
