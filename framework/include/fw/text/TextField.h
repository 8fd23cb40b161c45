#pragma once

#include <string>
#include <vector>

#include "fw/display/InteractiveObject.h"
#include "fw/text/TextFormat.h"

namespace fw {

// A box of text. Its bounds are its box; it is hit by its box.
class TextField : public InteractiveObject {
public:
    template <class... A>
    static std::shared_ptr<TextField> create(A&&... args) {
        return makeShared<TextField>(std::forward<A>(args)...);
    }
    DisplayKind kind() const override { return DisplayKind::TextField; }

    // UTF-8 text; "\n" and "\r" break lines.
    const std::string& text() const { return text_; }
    void setText(std::string t);
    void appendText(const std::string& t);
    size_t length() const;  // in characters

    // "dynamic" or "input".
    TextFieldType fieldType() const { return type_; }
    // The type by its name, "dynamic" or "input".
    std::string_view type() const { return textFieldTypeName(type_); }
    void setType(TextFieldType t) {
        type_ = t;
        changed();
    }
    // By name; throws fw::Error for a name other than "dynamic" or "input".
    void setType(std::string_view t);

    // The box. Setting width/height resizes the box instead of scaling.
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBoxSize(double w, double h);
    void setWidth(double w) override { setBoxSize(w, boxHeight_); }
    void setHeight(double h) override { setBoxSize(boxWidth_, h); }

    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    // The format of new text; its unset fields keep the present ones.
    void setDefaultTextFormat(const TextFormat& f);
    // Applies the set fields of f to the characters [begin, end) (the whole text when
    // begin < 0). This field keeps one format for all its characters plus overrides.
    void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    // The effective format of the text: the default format with the applied overrides.
    TextFormat effectiveFormat() const;

    uint32_t textColor() const;
    void setTextColor(uint32_t rgb);
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v) { wordWrap_ = v; changed(); }
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; changed(); }
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) { embedFonts_ = v; changed(); }
    bool border() const { return border_; }
    void setBorder(bool v) { border_ = v; changed(); }
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t c) { borderColor_ = c; changed(); }
    bool background() const { return background_; }
    void setBackground(bool v) { background_ = v; changed(); }
    uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(uint32_t c) { backgroundColor_ = c; changed(); }
    // Characters an input field accepts, as a regular-expression character class body; empty: all.
    const std::string& restrict() const { return restrict_; }
    void setRestrict(std::string r) { restrict_ = std::move(r); }
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n; }

    std::optional<Rectangle> localBounds() const override { return Rectangle(0, 0, boxWidth_, boxHeight_); }
    bool hitTestLocal(double lx, double ly) const override { return Rectangle(0, 0, boxWidth_, boxHeight_).contains(lx, ly); }

    uint64_t version() const { return version_; }

protected:
    TextField();

private:
    void bump() { ++version_; changed(); }
    std::string text_;
    TextFieldType type_ = TextFieldType::Dynamic;
    double boxWidth_ = 100, boxHeight_ = 100;
    TextFormat defaultFormat_;
    TextFormat appliedFormat_;
    bool selectable_ = true, wordWrap_ = false, multiline_ = false, embedFonts_ = false;
    bool border_ = false, background_ = false;
    uint32_t borderColor_ = 0, backgroundColor_ = 0xFFFFFF;
    std::string restrict_;
    int maxChars_ = 0;
    uint64_t version_ = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace fw
