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

void expectBoxPicture(Main& main, const std::string& path, double width) {
    std::string file = pictureFile(path);
    if (!fw::isFile(file)) file = pictureFile(names::shell::kNoPicture);
    const auto offer = std::make_pair(file, boxPictureWidth(width));
    auto& ahead = main.boxPicturesAhead_;
    if (std::find(ahead.begin(), ahead.end(), offer) != ahead.end()) return;
    decodeAhead(offer.first, offer.second);
    ahead.push_back(offer);
}

void forgetBoxPictures(Main& main) {
    for (const auto& [file, pixels] : main.boxPicturesAhead_) fw::DecodeAhead::cancel(file, pixels);
    main.boxPicturesAhead_.clear();
    main.boxPicturesRead_.clear();
}
