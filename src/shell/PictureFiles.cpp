#include "shell/PictureFiles.h"

#include "app/ManifestResources.h"
#include "fw/assets/DecodeAhead.h"
#include "fw/core/FileLimits.h"
#include "shell/ShellNames.h"

namespace {
const std::string kWhat = "the picture";
}  // namespace

std::string pictureFile(const std::string& name) {
    return ManifestResources::gameFolder() + names::shell::kPictureFolder + name + names::shell::kPictureExtension;
}

// Without a worker the picture is simply decoded when it is asked for.
void decodeAhead(const std::string& path, int width) {
    fw::DecodeAhead::start(path, fw::limits::kPictureBytes, kWhat, width);
}

fw::BitmapDataPtr readPicture(const std::string& path, int width) {
    return fw::DecodeAhead::read(path, fw::limits::kPictureBytes, kWhat, width);
}
