#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fw {

// Whether a text field shows text ("dynamic") or takes the player's typing ("input").
enum class TextFieldType : uint8_t { Dynamic, Input };
std::optional<TextFieldType> textFieldTypeFromName(std::string_view text);
std::string_view textFieldTypeName(TextFieldType type);

// Where the lines of a paragraph sit in the box; justified lines are drawn as left ones.
enum class TextFormatAlign : uint8_t { Left, Center, Right, Justify };
std::optional<TextFormatAlign> textFormatAlignFromName(std::string_view text);
std::string_view textFormatAlignName(TextFormatAlign align);

}  // namespace fw
