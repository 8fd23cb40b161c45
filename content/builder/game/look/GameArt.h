#pragma once

#include <cstdint>
#include <string>

#include "app/AppNames.h"
#include "library/LibraryWriter.h"

// The game's look, shared by every library and picture the builder draws: one palette,
// one font, the design stage, and the few recurring pieces (panels, labels, buttons).
namespace content::game {

// The font name the game's text formats use; the manifest maps it to the font's file.
inline constexpr const char* kFont = names::app::kFontName;

// The design stage every library is drawn on.
inline constexpr double kStageW = 1600;
inline constexpr double kStageH = 1108;

// Dusk over a sunlit town: deep indigo for panels and shadows, warm gold for accents,
// cream paper for surfaces, rose and sky for the lighter touches.
namespace color {
inline constexpr uint32_t night = 0x1E1B33;     // backdrops, deepest shadow
inline constexpr uint32_t indigo = 0x2E2A4F;    // panels
inline constexpr uint32_t violet = 0x4A4275;    // panel highlights, button faces
inline constexpr uint32_t lilac = 0x8C80B8;     // hover faces, soft lines
inline constexpr uint32_t gold = 0xE0B456;      // accents, frames, selection
inline constexpr uint32_t amber = 0xC98A2E;     // deep gold, pressed accents
inline constexpr uint32_t cream = 0xF7F0DF;     // paper, light text
inline constexpr uint32_t parchment = 0xEADDBF; // paper shade
inline constexpr uint32_t ink = 0x3A2F2A;       // dark text on paper
inline constexpr uint32_t rose = 0xE9A3A9;      // petals, warm highlights
inline constexpr uint32_t blush = 0xF6D3CF;     // petal light
inline constexpr uint32_t sky = 0xA9CBE6;       // rain, cool highlights
inline constexpr uint32_t white = 0xFFFFFF;
}  // namespace color

// A text field in the game font. `align` defaults to centred, the usual case for labels.
TextBox label(const std::string& text, double size, uint32_t rgb, double width, double height = -1,
              const std::string& align = "center");
// The height a one-line field of `size` needs, so that labels can be centred vertically.
double lineHeight(double size);

// A rounded panel with a frame line: the dialogs' and screens' body.
Drawing panel(double x, double y, double w, double h, uint32_t face, uint32_t frame, double radius = 28,
              double faceAlpha = 1, double frameWidth = 3);
// A whole-stage veil: it dims what lies beneath and takes the clicks meant for it.
Drawing veil(double alpha);
// A small four-pointed sparkle centred on (x, y).
Drawing& sparkle(Drawing& d, double x, double y, double r);

// How a text speed reads to the player. The option's value grows as typing slows (1 shows a
// page at once, 5 types slowest), so no screen shows that number: each speed has a word, and
// the faster it is the further right it stands and the more of a gauge it fills.
inline constexpr int kTextSpeeds = 5;
const char* textSpeedWord(int speed);
// How many of kTextSpeeds gauge steps a speed fills: all five at once, one at the slowest.
inline constexpr int textSpeedSteps(int speed) { return kTextSpeeds + 1 - speed; }

// Face colours of a button in its up, over and down states.
struct ButtonLook {
    uint32_t face, faceOver, faceDown, frame, text;
};
inline constexpr ButtonLook kDarkButton{color::violet, color::lilac, color::indigo, color::gold, color::cream};
inline constexpr ButtonLook kPaperButton{color::cream, color::white, color::parchment, color::amber, color::ink};

// A SimpleButton of the given size with a centred label: up, over and down differ in face,
// the down state sinks by a pixel, the hit state is the whole rounded box.
void labelledButton(ButtonWriter& b, const std::string& text, double w, double h, double size,
                    const ButtonLook& look = kDarkButton);

}  // namespace content::game
