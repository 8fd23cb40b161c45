#include "shell/PictureAhead.h"

#include <system_error>

#include "app/ManifestResources.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "shell/ShellNames.h"

namespace {
// The one picture on offer; only the loop's thread sets it or takes from it.
PictureAhead* offered = nullptr;
}  // namespace

std::string pictureFile(const std::string& name) {
    return ManifestResources::gameFolder() + names::shell::kPictureFolder + name + names::shell::kPictureExtension;
}

PictureAhead::PictureAhead(const std::string& path) : path_(path) {
    try {
        picture_ = std::async(std::launch::async, [path] {
            return fw::BitmapData::decode(fw::readFile(path, fw::limits::kPictureBytes, "the picture"), path);
        });
    } catch (const std::system_error&) {
        return;  // no worker to be had: the picture is decoded when it is asked for
    }
    offered = this;
}

// A picture nobody took is waited for here, so that no worker outlives it.
PictureAhead::~PictureAhead() {
    if (offered == this) offered = nullptr;
}

fw::BitmapDataPtr PictureAhead::take(const std::string& path) {
    if (!offered || offered->path_ != path || !offered->picture_.valid()) return nullptr;
    auto picture = std::move(offered->picture_);
    try {
        return picture.get();
    } catch (...) {
        return nullptr;
    }
}
