/*
 * Holds a text field's text, box size and two layers of format: the defaults from baseFormat,
 * changed by setDefaultTextFormat, and the formats applied by setTextFormat. effectiveFormat lays
 * the applied layer over the defaults. Every change calls bump.
 */
#include "fw/text/TextField.h"

#include "fw/Error.h"

namespace fw {

namespace {
// Defaults of a new field: what the renderer uses for any field left unset.
TextFormat baseFormat() {
    TextFormat f;
    f.font = std::string("_serif");
    f.size = 12;
    f.color = 0x000000;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.align = TextFormatAlign::Left;
    f.leading = 0;
    f.letterSpacing = 0;
    f.leftMargin = 0;
    f.rightMargin = 0;
    f.indent = 0;
    return f;
}

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

TextField::TextField() : defaultFormat_(baseFormat()) {}

void TextField::setText(std::string t) {
    text_ = std::move(t);
    bump();
}

void TextField::appendText(const std::string& t) {
    text_ += t;
    bump();
}

size_t TextField::length() const { return utf8Length(text_); }

void TextField::setBoxSize(double w, double h) {
    // Negative sizes become 0.
    boxWidth_ = w < 0 ? 0 : w;
    boxHeight_ = h < 0 ? 0 : h;
    bump();
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    defaultFormat_.apply(f);
    bump();
}

void TextField::setTextFormat(const TextFormat& f, int, int) {
    // The field draws all its characters in one format: a range applies to the whole text.
    appliedFormat_.apply(f);
    bump();
}

TextFormat TextField::effectiveFormat() const {
    TextFormat f = defaultFormat_;
    // Applied values win only where they are set.
    f.apply(appliedFormat_);
    return f;
}

TextFormat TextField::getTextFormat(int, int) const { return effectiveFormat(); }

// 0 when neither layer holds a colour.
uint32_t TextField::textColor() const { return effectiveFormat().color.value_or(0); }

void TextField::setTextColor(uint32_t rgb) {
    TextFormat f;
    // Only the low 24 bits are kept. Both layers take it, so effectiveFormat returns it whichever
    // layer held a colour before.
    f.color = rgb & 0xFFFFFF;
    appliedFormat_.apply(f);
    defaultFormat_.apply(f);
    bump();
}

void TextField::setType(std::string_view t) {
    auto type = textFieldTypeFromName(t);
    // Unknown names throw, quoting the name.
    if (!type) throw Error("unknown text field type \"" + std::string(t) + "\"");
    setType(*type);
}

}  // namespace fw
