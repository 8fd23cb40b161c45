/*
 * Maps text field types and alignments to their names and back through EnumNames tables. The
 * FromName functions return an empty optional for names they do not know; TextField::setType turns
 * that into an error.
 */
#include "fw/text/TextModes.h"

#include "fw/core/EnumNames.h"

namespace fw {

namespace {

constexpr EnumNames<TextFieldType, 2> kTextFieldTypes{{
    {TextFieldType::Dynamic, "dynamic"}, {TextFieldType::Input, "input"},
}};

constexpr EnumNames<TextFormatAlign, 4> kTextFormatAligns{{
    {TextFormatAlign::Left, "left"}, {TextFormatAlign::Center, "center"},
    {TextFormatAlign::Right, "right"}, {TextFormatAlign::Justify, "justify"},
}};

}  // namespace

std::optional<TextFieldType> textFieldTypeFromName(std::string_view text) {
    return enumFromName(kTextFieldTypes, text);
}
std::string_view textFieldTypeName(TextFieldType type) { return enumName(kTextFieldTypes, type); }

std::optional<TextFormatAlign> textFormatAlignFromName(std::string_view text) {
    return enumFromName(kTextFormatAligns, text);
}
std::string_view textFormatAlignName(TextFormatAlign align) { return enumName(kTextFormatAligns, align); }

}  // namespace fw
