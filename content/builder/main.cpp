// The content builder: writes every asset the game and the tests read into the game folder.
#include <cstdio>
#include <exception>
#include <string_view>

#include "Builder.h"
#include "fw/Error.h"
#include "fw/core/Files.h"
#include "library/LibrarySet.h"

namespace content {

static bool sameBytes(const std::filesystem::path& p, std::string_view bytes) {
    if (!fw::isFile(p.string())) return false;
    try {
        return fw::readTextFile(p.string(), bytes.size()) == bytes;
    } catch (const fw::Error&) {
        return false;  // larger, or unreadable: written anew
    }
}

// Leaves a file whose bytes are already right alone, so that rebuilds keep timestamps.
static void writeBytes(const std::filesystem::path& p, std::string_view bytes) {
    if (sameBytes(p, bytes)) return;
    fw::makeFolders(p.parent_path().string());
    fw::writeFileAtomically(p.string(), bytes);
}

void Output::write(const std::string& relative, const std::string& bytes) const {
    writeBytes(path(relative), bytes);
}

void Output::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    writeBytes(path(relative), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace content

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: content_builder GAME_DIR\n");
        return 2;
    }
    try {
        content::Output out{argv[1]};
        content::writeTestData(out);
        content::LibrarySet libraries;
        content::game::writeLook(out);
        content::game::writeShell(out, libraries);
        content::game::writeSound(out);
        content::game::writeEvent(out, libraries);
        content::game::writeMap(libraries);
        content::game::writePuzzle(out, libraries);
        content::game::writeSave(libraries);
        libraries.write(out);
        // Lists what every room above has written: keep it last.
        content::game::writeManifest(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content_builder: %s\n", e.what());
        return 1;
    }
    return 0;
}
