#pragma once

#include <string>
#include <vector>

// The three rules every text the game reads is taken apart with: lists, save texts, option
// definitions. No display object is involved, so they are tested as plain functions.
namespace textparse {

// Splits at every separator: a trailing separator gives an empty last part, an empty text
// one empty part.
std::vector<std::string> split(const std::string& text, char separator);

// Removes the codes 9 to 13 and 32 at both ends, and nothing else (no other blank counts).
std::string trim(const std::string& text);

// The platform's integer parse: optional leading white space and sign, then decimal digits,
// or hexadecimal digits after "0x". The number ends at the first other character; a text
// that does not begin with a number gives 0. Values beyond the range of int are clamped.
int parseInt(const std::string& text);

}  // namespace textparse
