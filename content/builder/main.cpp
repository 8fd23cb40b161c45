// The content builder: writes every asset the game and the tests read into the game folder.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>

#include "Builder.h"
#include "library/LibrarySet.h"

namespace content {

static bool sameBytes(const std::filesystem::path& p, const char* data, size_t size) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old.size() == size && std::equal(old.begin(), old.end(), data);
}

static void writeBytes(const std::filesystem::path& p, const char* data, size_t size) {
    if (sameBytes(p, data, size)) return;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

void Output::write(const std::string& relative, const std::string& bytes) const {
    writeBytes(path(relative), bytes.data(), bytes.size());
}

void Output::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    writeBytes(path(relative), reinterpret_cast<const char*>(bytes.data()), bytes.size());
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
        content::game::writeEvent(out);
        content::game::writeMap(libraries);
        content::game::writePuzzle(libraries);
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
