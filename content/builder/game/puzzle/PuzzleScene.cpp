// The puzzle's game clip "setGame": a dusk-coloured table with the board framed in gold at the
// upper left, the pile's tray below it, the thumbnail's mat and a short how-to on the right,
// the completion clip over all of it and the return check above that. The scene puts its
// layers, the menu and the held piece on top.
#include <iterator>
#include <string>

#include "game/puzzle/PuzzleContent.h"
#include "puzzle/PuzzleNames.h"

namespace content::game {

namespace {

using namespace names::puzzle;
using namespace puzzle_layout;

constexpr double kReturnW = 470, kReturnH = 330;

// The table: deep indigo warming towards the bottom, with a few faint gold stars.
Drawing backdrop() {
    Drawing d;
    d.linearGradient({{color::night, 1, 0}, {color::indigo, 1, 170}, {0x3A2F55, 1, 255}},
                     {.x = 0, .y = 0, .width = kStageW, .height = kStageH, .rotation = 90})
        .rect(0, 0, kStageW, kStageH)
        .endFill();
    const double stars[][3] = {{960, 40, 7}, {1540, 470, 6}, {1010, 520, 5}, {1565, 60, 8}, {930, 600, 4}};
    for (const auto& s : stars) sparkle(d.fill(color::gold, 0.35), s[0], s[1], s[2]).endFill();
    return d;
}

// The board's frame: a shadow, a dark gold moulding and a thin bright line, all outside the
// board's own rectangle so that the board area measures exactly its size.
Drawing boardFrame() {
    Drawing d;
    const double x = kBoardX, y = kBoardY, w = kBoardW, h = kBoardH;
    d.fill(color::night, 0.5).roundRect(x - 8, y - 4, w + 24, h + 24, 16).endFill();
    d.fill(color::amber).roundRect(x - 14, y - 14, w + 28, h + 28, 14).endFill();
    d.fill(color::gold).roundRect(x - 9, y - 9, w + 18, h + 18, 10).endFill();
    d.fill(color::night).rect(x - 3, y - 3, w + 6, h + 6).endFill();
    for (double cx : {x - 14, x + w + 14})
        for (double cy : {y - 14, y + h + 14}) sparkle(d.fill(color::cream), cx, cy, 12).endFill();
    return d;
}

// The board area: a dark felt, exactly the board's rectangle; the slots cover it.
void addBoard(LibraryWriter& lib) {
    Drawing d;
    d.linearGradient({{0x27233F, 1, 0}, {0x1C1930, 1, 255}}, {.x = 0, .y = 0, .width = kBoardW, .height = kBoardH, .rotation = 90})
        .rect(0, 0, kBoardW, kBoardH)
        .endFill();
    lib.sprite("PuzzleBoard").add(d);
}

// The pile area, at the stage's origin: it takes the clicks below the board and left of the
// menu, and shows a tray there with a soft rim.
void addPile(LibraryWriter& lib) {
    Drawing d;
    d.fill(0x000000, 0).rect(0, kBoardBottom, kPileRight, kStageH - kBoardBottom).endFill();
    const double x = 14, y = kBoardBottom + 30, w = kPileRight - 34, h = kStageH - y - 12;
    d.fill(color::night, 0.45).roundRect(x + 4, y + 6, w, h, 30).endFill();
    d.line(2, color::lilac, 0.5).fill(0x332D55, 0.85).roundRect(x, y, w, h, 30).endFill();
    d.line(1, color::gold, 0.35).roundRect(x + 10, y + 10, w - 20, h - 20, 22).line(0);
    lib.sprite("PuzzlePile").add(d);
}

// The thumbnail's mat: cream paper in a gold frame; the scene centres the picture on it.
void addThumbnailArea(LibraryWriter& lib) {
    Drawing d = panel(0, 0, kThumbW, kThumbH, color::cream, color::amber, 18);
    d.fill(color::parchment).rect(18, 18, kThumbW - 36, kThumbH - 36).endFill();
    lib.sprite("PuzzleThumbnail").add(d);
}

// A note under the thumbnail on how a piece is put in.
void addHowTo(ClipWriter& c, Frame& fr) {
    const double x = kThumbX, y = kThumbY + kThumbH + 30, w = kThumbW, h = 214;
    fr.place(c.add(panel(0, 0, w, h, color::indigo, color::gold, 22, 0.9)), {.x = x, .y = y});
    fr.place(c.add(label("あそびかた", 26, color::gold, w)), {.x = x + 3, .y = y + 14});
    TextBox text = label("ピースをクリックして持ち上げ、\n盤の上の同じ形の場所を\nクリックすると、はまります。\n"
                         "下の台をクリックすると、\n持っているピースを置けます。",
                         21, color::cream, w - 60, h - 64, "left");
    text.multiline = true;
    fr.place(c.add(text), {.x = x + 40, .y = y + 54});
}

// The return check: asked before the puzzle is left; the scene places it at the pointer.
void addReturnCheck(LibraryWriter& lib) {
    const double w = kReturnW, h = kReturnH, bw = 196, bh = 56;
    // In the order of the commands: the two that keep the puzzle on paper, then the two ways out.
    const char* captions[] = {"パズル箱へ", "セーブ", "マップに戻る", "続ける"};
    static_assert(std::size(kReturnCheckCommands) == std::size(captions));
    auto& c = lib.clip("PuzzleReturnCheck");
    auto& fr = c.frame();
    fr.place(c.add(panel(1.5, 1.5, w - 1.5, h - 1.5, color::indigo, color::gold, 26, 0.97)));
    TextBox question = label("パズルをやめて\nマップに戻りますか？", 27, color::cream, w - 40, lineHeight(27) * 2);
    question.multiline = true;
    fr.place(c.add(question), {.x = 20, .y = 24});
    fr.place(c.add(label("続きはパズル箱に入れておけます。", 20, color::lilac, w - 40)), {.x = 20, .y = 116});
    for (size_t k = 0; k < std::size(captions); ++k) {
        const std::string symbol = std::string("PuzzleReturn_") + kReturnCheckCommands[k];
        labelledButton(lib.button(symbol), captions[k], bw, bh, 24, k < 2 ? kPaperButton : kDarkButton);
        const double x = 30 + (k % 2) * (bw + 18), y = 164 + (k / 2) * (bh + 20);
        fr.place(c.add(kButtonPrefix + std::string(kReturnCheckCommands[k]), SymbolRef{symbol}), {.x = x, .y = y});
    }
}

}  // namespace

void addPuzzleScene(LibraryWriter& lib) {
    addBoard(lib);
    addPile(lib);
    addThumbnailArea(lib);
    addReturnCheck(lib);

    auto& c = lib.clip(kGameClip);
    auto& fr = c.frame();
    fr.place(c.add(backdrop()));
    fr.place(c.add(boardFrame()));
    fr.place(c.add(kBoard, SymbolRef{"PuzzleBoard"}), {.x = kBoardX, .y = kBoardY});
    fr.place(c.add(kPile, SymbolRef{"PuzzlePile"}));
    fr.place(c.add(label("完成図", 26, color::gold, kThumbW)), {.x = kThumbX, .y = kThumbY - 46});
    fr.place(c.add(kThumbnail, SymbolRef{"PuzzleThumbnail"}), {.x = kThumbX, .y = kThumbY});
    addHowTo(c, fr);
    fr.place(c.add(kCompletion, SymbolRef{"PuzzleCompletion"}));
    fr.place(c.add(kReturnCheck, SymbolRef{"PuzzleReturnCheck"}), {.x = (kStageW - kReturnW) / 2, .y = (kStageH - kReturnH) / 2});
}

}  // namespace content::game
