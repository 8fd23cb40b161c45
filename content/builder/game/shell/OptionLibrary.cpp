// The option library "brisol_option": its main timeline is the option panel. Every value
// of every option is a button "B" + id + "_" + value with a marker clip id + "_" + value
// behind it, which the shell shows for the value in force; "Bclose" and "Bretitle" close
// the panel and return to the title.
#include <string>
#include <vector>

#include "game/look/GameArt.h"
#include "game/shell/ShellContent.h"

namespace content::game {

namespace {

struct OptionRow {
    const char* id;
    const char* caption;
    std::vector<int> values;
    bool onOff;  // values 0 and 1 read "オフ" and "オン"
};

const std::vector<OptionRow> kRows = {
    // The slowest text speed first, so that the row reads faster to the right.
    {"textSpeed", "文字速度", {5, 4, 3, 2, 1}, false}, {"textAuto", "オート", {0, 1}, true},
    {"soundShow", "BGM", {0, 1}, true},                {"sound", "BGM音量", {1, 2, 3, 4, 5}, false},
    {"seShow", "効果音", {0, 1}, true},                {"se", "効果音音量", {1, 2, 3, 4, 5}, false},
    {"menu", "メニュー表示", {0, 1}, true},
};

constexpr double kPanelX = 230, kPanelY = 70, kPanelW = 1140, kPanelH = 968;
constexpr double kRowY = 196, kRowStep = 96;
constexpr double kValueX = 660;
constexpr double kNumW = 100, kWideW = 170, kButtonH = 62;

// A gold ring with a glow, a little larger than the value button it lies behind, and a
// gold diamond under the button, so that the value in force reads at a glance.
Drawing marker(double w, double h) {
    Drawing d;
    d.radialGradient({{color::gold, 0.55, 0}, {color::gold, 0.3, 170}, {color::gold, 0, 255}},
                     {.x = -30, .y = -30, .width = w + 60, .height = h + 60})
        .roundRect(-22, -20, w + 44, h + 40, h * 0.5 + 20)
        .endFill();
    d.line(5, color::gold).roundRect(-7, -7, w + 14, h + 14, h * 0.5 + 7).line(0);
    d.fill(color::gold).moveTo(w / 2, h + 7).lineTo(w / 2 + 5, h + 11).lineTo(w / 2, h + 15).lineTo(w / 2 - 5, h + 11).endFill();
    sparkle(d.fill(color::white), w + 2, -4, 10).endFill();
    return d;
}

bool isTextSpeed(const OptionRow& row) { return std::string(row.id) == "textSpeed"; }

// The button symbol of a value: the numbers are shared by the rows that count up.
std::string valueSymbol(const OptionRow& row, int v) {
    if (row.onOff) return v ? "ValueOn" : "ValueOff";
    if (isTextSpeed(row)) return "ValueTextSpeed" + std::to_string(v);
    return "Value" + std::to_string(v);
}

}  // namespace

void addOptionLibrary(LibraryWriter& lib) {
    // Muted paper faces, so that the marked value stands out from the others.
    const ButtonLook look{color::parchment, color::white, 0xD8C8A4, color::amber, color::ink};
    for (int v = 1; v <= 5; ++v) labelledButton(lib.button("Value" + std::to_string(v)), std::to_string(v), kNumW, kButtonH, 30, look);
    for (int v = 1; v <= kTextSpeeds; ++v)
        labelledButton(lib.button("ValueTextSpeed" + std::to_string(v)), textSpeedWord(v), kNumW, kButtonH, 30, look);
    labelledButton(lib.button("ValueOff"), "オフ", kWideW, kButtonH, 28, look);
    labelledButton(lib.button("ValueOn"), "オン", kWideW, kButtonH, 28, look);
    labelledButton(lib.button("CloseButton"), "閉じる", 240, 70, 30);
    labelledButton(lib.button("RetitleButton"), "タイトルへ", 240, 70, 30);
    auto& markNum = lib.clip("MarkerNumber");
    markNum.frame().place(markNum.add(marker(kNumW, kButtonH)));
    auto& markWide = lib.clip("MarkerWide");
    markWide.frame().place(markWide.add(marker(kWideW, kButtonH)));

    auto& c = lib.mainTimeline();
    auto& fr = c.frame();
    fr.place(c.add(veil(0.6)));
    Drawing body = panel(kPanelX, kPanelY, kPanelW, kPanelH, color::indigo, color::gold, 36, 0.97);
    // Thin rules between the rows and a header band.
    body.line(1.5, color::lilac, 0.5);
    for (size_t r = 1; r < kRows.size(); ++r) {
        double y = kRowY + r * kRowStep - (kRowStep - kButtonH) / 2;
        body.moveTo(kPanelX + 60, y).lineTo(kPanelX + kPanelW - 60, y);
    }
    body.line(2, color::gold, 0.8).moveTo(kPanelX + 80, 160).lineTo(kPanelX + kPanelW - 80, 160).line(0);
    sparkle(body.fill(color::gold), 800 - 120, 116, 12).endFill();
    sparkle(body.fill(color::gold), 800 + 120, 116, 12).endFill();
    fr.place(c.add(body));
    fr.place(c.add(label("設定", 44, color::gold, 400)), {.x = 600, .y = 116 - lineHeight(44) / 2});

    for (size_t r = 0; r < kRows.size(); ++r) {
        const OptionRow& row = kRows[r];
        double y = kRowY + r * kRowStep;
        fr.place(c.add(label(row.caption, 32, color::cream, 330, -1, "left")),
                 {.x = kPanelX + 90, .y = y + (kButtonH - lineHeight(32)) / 2});
        double step = row.onOff ? kWideW + 40 : kNumW + 24;
        for (size_t k = 0; k < row.values.size(); ++k) {
            int v = row.values[k];
            std::string id = std::string(row.id) + "_" + std::to_string(v);
            double x = kValueX + k * step;
            fr.place(c.add(id, SymbolRef{row.onOff ? "MarkerWide" : "MarkerNumber"}), {.x = x, .y = y});
            fr.place(c.add(names::shell::kOptionButtonPrefix + id, SymbolRef{valueSymbol(row, v)}), {.x = x, .y = y});
        }
    }
    const double by = kPanelY + kPanelH - 120;
    fr.place(c.add(std::string(names::shell::kOptionButtonPrefix) + "close", SymbolRef{"CloseButton"}), {.x = 800 - 270, .y = by});
    fr.place(c.add(std::string(names::shell::kOptionButtonPrefix) + "retitle", SymbolRef{"RetitleButton"}), {.x = 800 + 30, .y = by});
}

}  // namespace content::game
