// The shell's files below the working directory: pictures written by the development tools.
#include <exception>
#include <stdexcept>

#include "fw/core/Files.h"
#include "shell/Main.h"

void Main::SaveBitmap(const std::string& name, const fw::BitmapDataPtr& bitmap) {
    const std::string path = name + ".png";
    try {
        if (!bitmap) throw std::runtime_error("no bitmap data");
        fw::writeFileAtomically(path, bitmap->encodePNG());
    } catch (const std::exception& e) {
        sys("Error writing file " + path + ": " + e.what());
    }
}
