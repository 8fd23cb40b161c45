#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "fw/text/TextModes.h"

namespace fw {

// Character and paragraph format. Unset fields leave the format they are applied to as it was.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;  // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextFormatAlign> align;
    std::optional<double> leading;
    std::optional<double> letterSpacing;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;

    TextFormat() = default;
    TextFormat(std::optional<std::string> font, std::optional<double> size = std::nullopt,
               std::optional<uint32_t> color = std::nullopt)
        : font(std::move(font)), size(size), color(color) {}

    // Copies every field that `other` sets.
    void apply(const TextFormat& other);
    bool operator==(const TextFormat&) const = default;
};

}  // namespace fw
