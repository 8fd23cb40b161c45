#include "save/BoxPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fw/assets/DecodeAhead.h"
#include "fw/core/Files.h"
#include "shell/Main.h"
#include "shell/PictureFiles.h"
#include "shell/ShellNames.h"

namespace {

// The picture a box asks for by its path: a copy of the one read already in this opening,
// else the one made ahead, else read now.
fw::BitmapDataPtr boxPictureOf(Main& main, const std::string& path, int pixels) {
    const auto key = std::make_pair(path, pixels);
    if (auto it = main.boxPicturesRead_.find(key); it != main.boxPicturesRead_.end()) return it->second->clone();
    fw::BitmapDataPtr picture = main.getImage4Width(path, pixels);
    // A copy: the box that shows this one disposes it when it shows another picture.
    if (picture) main.boxPicturesRead_.emplace(key, picture->clone());
    return picture;
}

}  // namespace

int boxPictureWidth(double width) { return int(std::lround(width * kBoxPictureDetail)); }

bool showsBoxPicture(const fw::BitmapPtr& bitmap, const fw::MovieClipPtr& holder, const std::string& path) {
    return bitmap && holder && bitmap->parent() == holder.get() && bitmap->name() == path;
}

void showBoxPicture(Main& main, fw::BitmapPtr& bitmap, const fw::MovieClipPtr& holder, const std::string& path,
                    double width) {
    if (!holder) return;
    if (!bitmap) bitmap = fw::Bitmap::create(nullptr, fw::PixelSnapping::Auto, false);
    if (showsBoxPicture(bitmap, holder, path)) return;
    if (auto former = bitmap->bitmapData()) former->dispose();
    holder->removeChildren();
    bitmap->setName(path);
    bitmap->setBitmapData(boxPictureOf(main, path, boxPictureWidth(width)));
    bitmap->setWidth(width);
    bitmap->setScaleY(bitmap->scaleX());
    holder->addChild(bitmap);
}

void expectBoxPictures(Main& main, const std::vector<std::pair<std::string, double>>& pictures) {
    std::vector<std::pair<std::string, int>> offers;
    for (const auto& [path, width] : pictures) {
        std::string file = pictureFile(path);
        if (!fw::isFile(file)) file = pictureFile(names::shell::kNoPicture);
        auto offer = std::make_pair(std::move(file), boxPictureWidth(width));
        if (std::find(offers.begin(), offers.end(), offer) == offers.end()) offers.push_back(std::move(offer));
    }
    for (const auto& [file, pixels] : main.boxPicturesAhead_)
        if (std::find(offers.begin(), offers.end(), std::make_pair(file, pixels)) == offers.end())
            fw::DecodeAhead::cancel(file, pixels);
    // One on offer already stays as it is.
    for (const auto& [file, pixels] : offers) decodeAhead(file, pixels);
    main.boxPicturesAhead_ = std::move(offers);
}

void forgetBoxPictures(Main& main) {
    expectBoxPictures(main, {});
    main.boxPicturesRead_.clear();
}
