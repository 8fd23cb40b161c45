#include "save/BoxPicture.h"

#include <algorithm>
#include <cmath>

#include "shell/Main.h"

fw::BitmapDataPtr boxPicture(const fw::BitmapDataPtr& picture, double width) {
    if (!picture || picture->width() <= width || width < 1) return picture;
    const double scale = width / picture->width();
    const int w = int(std::lround(width));
    // The nearest whole number of rows whose last centre still falls on the picture: a row
    // rounded up past it would sample nothing and show as an empty line.
    const int h = std::max(1, int(std::ceil(picture->height() * scale + 0.5)) - 1);
    auto reduced = std::make_shared<fw::BitmapData>(w, h, picture->transparent(), 0);
    reduced->draw(*picture, fw::Matrix(scale, 0, 0, scale, 0, 0));
    return reduced;
}

void showBoxPicture(Main& main, fw::BitmapPtr& bitmap, const fw::MovieClipPtr& holder, const std::string& path,
                    double width) {
    if (!holder) return;
    if (!bitmap) bitmap = fw::Bitmap::create(nullptr, fw::PixelSnapping::Auto, false);
    if (bitmap->parent() == holder.get() && bitmap->name() == path) return;
    if (auto former = bitmap->bitmapData()) former->dispose();
    holder->removeChildren();
    bitmap->setName(path);
    bitmap->setBitmapData(boxPicture(main.getImage(path), width * kBoxPictureDetail));
    bitmap->setWidth(width);
    bitmap->setScaleY(bitmap->scaleX());
    holder->addChild(bitmap);
}
