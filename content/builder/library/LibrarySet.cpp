/*
 * Hands out one library writer per name, creating it on first request, then writes them all in
 * name order.
 */
#include "library/LibrarySet.h"

namespace content {

LibraryWriter& LibrarySet::operator[](const std::string& name) {
    // References stay valid as libraries are added, since std::map never moves its elements.
    return libraries_.try_emplace(name, name).first->second;
}

void LibrarySet::write(const Output& out) const {
    for (const auto& [name, library] : libraries_) library.write(out);
}

}  // namespace content
