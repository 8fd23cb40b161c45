#pragma once

#include <map>
#include <string>

#include "library/LibraryWriter.h"

namespace content {

// Libraries that several rooms fill: each room adds its symbols to the libraries it shares
// (the save screens go into the shell's main library), and the set writes every library
// once all rooms have run. Symbols are written sorted by name, so the order in which rooms
// add them leaves the files unchanged.
class LibrarySet {
public:
    // The library of this name, new and empty on first use.
    LibraryWriter& operator[](const std::string& name);
    void write(const Output& out) const;

private:
    std::map<std::string, LibraryWriter> libraries_;
};

}  // namespace content
