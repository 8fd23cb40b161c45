// The look's files: the game font, BIZ UD Mincho from the system's font package, copied
// under the name the game asks for, with its licence beside it.
#include <stdexcept>
#include <string>
#include <vector>

#include "Builder.h"
#include "app/AppNames.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"

namespace content {

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/bizud-mincho/BIZUDMincho-Regular.ttf";
const char* const kLicenceFile = "/usr/share/doc/fonts-morisawa-bizud-mincho/copyright";

std::vector<uint8_t> readSystemFile(const std::string& path) {
    if (!fw::isFile(path)) throw std::runtime_error("cannot read " + path + " (is fonts-morisawa-bizud-mincho installed?)");
    return fw::readFile(path, fw::limits::kFileBytes);
}

}  // namespace

void game::writeLook(const Output& out) {
    const std::string folder = names::app::kFontFolder;
    out.write(folder + names::app::kFontFile, readSystemFile(kFontFile));
    out.write(folder + "LICENSE-Hannari.txt", readSystemFile(kLicenceFile));
}

}  // namespace content
