/*
 * Checks that field types and alignments map to their names and back, and that a field keeps its
 * type when given an unknown name.
 */
#include <gtest/gtest.h>

#include "fw/text/TextField.h"
#include "fw/text/TextModes.h"

using namespace fw;

TEST(TextModes, NamesRoundTripAndUnknownNamesGiveNothing) {
    for (auto t : {TextFieldType::Dynamic, TextFieldType::Input})
        EXPECT_EQ(textFieldTypeFromName(textFieldTypeName(t)), t);
    for (auto a : {TextFormatAlign::Left, TextFormatAlign::Center, TextFormatAlign::Right, TextFormatAlign::Justify})
        EXPECT_EQ(textFormatAlignFromName(textFormatAlignName(a)), a);
    // Names must match exactly: the empty string and a capitalised spelling are rejected like
    // unknown words.
    for (const char* unknown : {"", "Dynamic", "centre", "static"}) {
        EXPECT_EQ(textFieldTypeFromName(unknown), std::nullopt) << unknown;
        EXPECT_EQ(textFormatAlignFromName(unknown), std::nullopt) << unknown;
    }
}

TEST(TextModes, FieldTypeSetByNameKeepsItsValueOnAnUnknownName) {
    auto f = TextField::create();
    EXPECT_EQ(f->fieldType(), TextFieldType::Dynamic);
    f->setType("input");
    EXPECT_EQ(f->fieldType(), TextFieldType::Input);
    EXPECT_EQ(f->type(), "input");
    // An unknown name throws Error and leaves the field's type as it was.
    EXPECT_THROW(f->setType("static"), Error);
    EXPECT_EQ(f->fieldType(), TextFieldType::Input);
}
