#pragma once

#include <string>
#include <vector>

// A symbol of a built library that the game instantiates, with the children it finds in it by
// name ("a/b" for a child of a child). Every room lists its own in its *Names.h header; the
// content builder writes them from the same constants, and a test checks one against the other.
struct SymbolNames {
    std::string library;
    std::string symbol;  // "" is the library's main timeline
    std::vector<std::string> children;
};
