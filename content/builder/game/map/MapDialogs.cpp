// The event map's dialogs. The item dialog holds two parts, each a panel of its own, since the
// map shows one of them at a time: "main" for an open event (read it, play its puzzle, with
// the puzzle's pieces and points) and "buy1" for a locked one (its price and the player's
// points). The stored-puzzle dialog asks whether to go on with a puzzle kept in the puzzle box.
// The menu dialog of the main library shows the player's points and the map's commands.
#include <iterator>
#include <string>

#include "game/look/GameArt.h"
#include "game/map/MapContent.h"
#include "map/MapNames.h"

namespace content::game {

namespace {

using namespace names::map;

constexpr double kPad = 30;
constexpr double kButtonH = 56;
constexpr double kGap = 12;

// A dialog's panel with its title in gold over a thin rule.
void addPanel(ClipWriter& c, Frame& fr, double w, double h, const std::string& title) {
    Drawing body = panel(0, 0, w, h, color::indigo, color::gold, 26, 0.96);
    body.fill(color::gold, 0.75).rect(kPad, 66, w - 2 * kPad, 2).endFill();
    sparkle(body.fill(color::gold), kPad + 6, 40, 9).endFill();
    sparkle(body.fill(color::gold), w - kPad - 6, 40, 9).endFill();
    fr.place(c.add(body));
    fr.place(c.add(label(title, 30, color::gold, w - 2 * kPad - 40)), {.x = kPad + 20, .y = 40 - lineHeight(30) / 2});
}

// A number field in gold, filled by the map.
TextBox numberField(double w, double size, const std::string& align) { return label("", size, color::gold, w, -1, align); }

// Adds the button symbol `symbol` labelled `text` to the library, once.
SymbolRef button(LibraryWriter& lib, const std::string& symbol, const std::string& text, double w, double h,
                 const ButtonLook& look = kDarkButton) {
    labelledButton(lib.button(symbol), text, w, h, h > 50 ? 24 : 22, look);
    return SymbolRef{symbol};
}

std::string buttonName(const char* command) { return std::string(kButtonPrefix) + command; }

constexpr double kItemW = 460;
constexpr double kHalfW = (kItemW - 2 * kPad - kGap) / 2;
constexpr double kPointBoxY = 84, kPointBoxH = 64;

// The well with the puzzle's pieces and the points it gives when done; the map hides it while
// the puzzle cannot be played yet.
void addPointBox(LibraryWriter& lib) {
    auto& c = lib.clip("ItemPointBox");
    const double w = kItemW - 2 * kPad, h = kPointBoxH;
    auto& fr = c.frame();
    // Opaque, so that it covers the hint the main part shows while the box is hidden.
    fr.place(c.add(Drawing().line(1.5, color::lilac, 0.7).fill(0x24213F).roundRect(0, 0, w, h, 20).endFill()));
    const double ty = (h - lineHeight(22)) / 2, ny = (h - lineHeight(28)) / 2;
    fr.place(c.add(label("ピース", 22, color::cream, 80, -1, "left")), {.x = 18, .y = ty});
    fr.place(c.add(kPieceCount, numberField(80, 28, "left")), {.x = 94, .y = ny});
    fr.place(c.add(label("完成で☆", 22, color::cream, 110, -1, "left")), {.x = 186, .y = ty});
    fr.place(c.add(kGetPoint, numberField(90, 28, "left")), {.x = 296, .y = ny});
}

void addItemMain(LibraryWriter& lib) {
    addPointBox(lib);
    auto& c = lib.clip("ItemMain");
    const double buttonsY = 164, closeY = buttonsY + kButtonH + 14, h = closeY + 48 + 24;
    auto& fr = c.frame();
    addPanel(c, fr, kItemW, h, "物語の扉");
    // Under the point box: what opens the puzzle, seen while the box is hidden.
    fr.place(c.add(label("物語を読むと、パズルが遊べます。", 22, color::lilac, kItemW - 2 * kPad)),
             {.x = kPad, .y = kPointBoxY + (kPointBoxH - lineHeight(22)) / 2});
    fr.place(c.add(kPointBox, SymbolRef{"ItemPointBox"}), {.x = kPad, .y = kPointBoxY});
    fr.place(c.add(buttonName("event"), button(lib, "ItemEventButton", "物語を読む", kHalfW, kButtonH)),
             {.x = kPad, .y = buttonsY});
    fr.place(c.add(buttonName("pazzle"), button(lib, "ItemPuzzleButton", "パズルで遊ぶ", kHalfW, kButtonH)),
             {.x = kPad + kHalfW + kGap, .y = buttonsY});
    fr.place(c.add(buttonName("close"), button(lib, "ItemCloseButton", "閉じる", 160, 48, kPaperButton)),
             {.x = (kItemW - 160) / 2, .y = closeY});
}

void addItemBuy(LibraryWriter& lib) {
    auto& c = lib.clip("ItemBuy");
    const double rowsY = 112, rowH = 40, buttonsY = rowsY + 2 * rowH + 22, h = buttonsY + kButtonH + 26;
    auto& fr = c.frame();
    addPanel(c, fr, kItemW, h, "封じられた物語");
    fr.place(c.add(label("☆を使って、この物語を開きますか？", 22, color::cream, kItemW - 2 * kPad)), {.x = kPad, .y = 76});
    Drawing wells;
    wells.fill(color::night, 0.5).roundRect(kPad, rowsY, kItemW - 2 * kPad, 2 * rowH, 18).endFill();
    wells.fill(color::lilac, 0.4).rect(kPad + 16, rowsY + rowH, kItemW - 2 * kPad - 32, 1).endFill();
    fr.place(c.add(wells));
    const double ty = (rowH - lineHeight(22)) / 2, ny = (rowH - lineHeight(28)) / 2;
    fr.place(c.add(label("開くのに要る☆", 22, color::cream, 220, -1, "left")), {.x = kPad + 20, .y = rowsY + ty});
    fr.place(c.add(kBuyCost, numberField(140, 28, "right")), {.x = kItemW - kPad - 160, .y = rowsY + ny});
    fr.place(c.add(label("手もちの☆", 22, color::cream, 220, -1, "left")), {.x = kPad + 20, .y = rowsY + rowH + ty});
    fr.place(c.add(kBuyOwn, numberField(140, 28, "right")), {.x = kItemW - kPad - 160, .y = rowsY + rowH + ny});
    fr.place(c.add(buttonName("buy"), button(lib, "ItemBuyButton", "開く", kHalfW, kButtonH)), {.x = kPad, .y = buttonsY});
    fr.place(c.add(buttonName("close"), button(lib, "ItemBuyCloseButton", "閉じる", kHalfW, kButtonH, kPaperButton)),
             {.x = kPad + kHalfW + kGap, .y = buttonsY});
}

void addItemDialog(LibraryWriter& lib) {
    addItemMain(lib);
    addItemBuy(lib);
    auto& c = lib.clip(kItemDialog);
    c.frame().place(c.add(kItemMain, SymbolRef{"ItemMain"})).place(c.add(kItemBuy, SymbolRef{"ItemBuy"}));
}

void addSpoolDialog(LibraryWriter& lib) {
    auto& c = lib.clip(kSpoolDialog);
    const double w = 480, halfW = (w - 2 * kPad - kGap) / 2, buttonsY = 162, h = buttonsY + kButtonH + 26;
    auto& fr = c.frame();
    addPanel(c, fr, w, h, "パズル箱");
    TextBox message = label("このパズルは途中のまま、\nパズル箱にしまってあります。", 22, color::cream, w - 2 * kPad,
                            2 * lineHeight(22) + 8);
    message.multiline = true;
    fr.place(c.add(message), {.x = kPad, .y = 80});
    fr.place(c.add(buttonName("continue"), button(lib, "SpoolContinueButton", "つづきから", halfW, kButtonH)),
             {.x = kPad, .y = buttonsY});
    fr.place(c.add(buttonName("new"), button(lib, "SpoolNewButton", "はじめから", halfW, kButtonH)),
             {.x = kPad + halfW + kGap, .y = buttonsY});
}

// The menu dialog: the points in a well at the top, then the commands two by two.
void addMenuDialog(LibraryWriter& lib) {
    const double buttonW = 176, buttonH = 54, pad = 22, gap = 14, pointsH = 60;
    const double w = 2 * pad + 2 * buttonW + gap, h = 2 * pad + pointsH + gap + 2 * buttonH + gap;
    auto& c = lib.clip(kMenuDialog);
    auto& fr = c.frame();
    fr.place(c.add(panel(0, 0, w, h, color::indigo, color::gold, 26, 0.94)));
    Drawing well;
    well.line(1.5, color::lilac, 0.7).fill(color::night, 0.6).roundRect(pad, pad, w - 2 * pad, pointsH, pointsH).endFill();
    well.line(0);
    sparkle(well.fill(color::gold), pad + 30, pad + pointsH / 2, 14).endFill();
    fr.place(c.add(well));
    fr.place(c.add(label("ポイント", 24, color::cream, 140, -1, "left")), {.x = pad + 54, .y = pad + (pointsH - lineHeight(24)) / 2});
    fr.place(c.add(kPoints, numberField(160, 32, "right")),
             {.x = w - pad - 24 - 160, .y = pad + (pointsH - lineHeight(32)) / 2});
    const char* captions[] = {"パズル箱", "セーブ", "設定", "閉じる"};
    static_assert(std::size(captions) == std::size(kMenuCommands));
    for (int k = 0; k < 4; ++k) {
        const std::string command = kMenuCommands[k];
        const double x = pad + (k % 2) * (buttonW + gap), y = pad + pointsH + gap + (k / 2) * (buttonH + gap);
        fr.place(c.add(buttonName(kMenuCommands[k]), button(lib, "MapMenu_" + command, captions[k], buttonW, buttonH)),
                 {.x = x, .y = y});
    }
}

}  // namespace

void addMapDialogs(LibraryWriter& mapLib, LibraryWriter& mainLib) {
    addItemDialog(mapLib);
    addSpoolDialog(mapLib);
    addMenuDialog(mainLib);
}

}  // namespace content::game
