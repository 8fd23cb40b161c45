/*
 * Merges formats: every field the other format sets replaces this one's, and fields it leaves
 * unset keep their value.
 */
#include "fw/text/TextFormat.h"

namespace fw {

void TextFormat::apply(const TextFormat& o) {
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    };
    take(font, o.font);
    take(size, o.size);
    take(color, o.color);
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(align, o.align);
    take(leading, o.leading);
    take(letterSpacing, o.letterSpacing);
    take(leftMargin, o.leftMargin);
    take(rightMargin, o.rightMargin);
    take(indent, o.indent);
}

}  // namespace fw
