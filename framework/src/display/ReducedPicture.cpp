// The reduction does what the renderer does for an upright, scaled, unsmoothed draw of a
// bitmap: the same target rectangle, the same fixed-point transform anchored at the picture's
// corner, and pixman's nearest filter with padded edges, so that the pixels are the same.
#include "fw/display/ReducedPicture.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <pixman.h>

#include "display/PixmanTransform.h"
#include "display/Premultiplied.h"
#include "fw/display/BitmapData.h"
#include "fw/geom/Matrix.h"
#include "fw/geom/Rectangle.h"

namespace fw {

namespace {

// The first pixel, from the left or top, whose centre a drawing ending at `edge` covers.
int firstCovered(double edge) {
    constexpr double kLimit = 1 << 28;
    const double v = std::ceil(edge - 0.5);
    if (!(v == v)) return 0;
    return int(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

std::shared_ptr<BitmapData> reducedPicture(const std::shared_ptr<BitmapData>& picture, int width) {
    if (!picture || picture->width() <= width || width < 1) return picture;
    const BitmapData& source = *picture;
    const double scale = double(width) / source.width();
    // The nearest whole number of rows whose last centre still falls on the picture: a row
    // rounded up past it would sample nothing and show as an empty line.
    const int height = std::max(1, int(std::ceil(source.height() * scale + 0.5)) - 1);
    auto reduced = std::make_shared<BitmapData>(width, height, source.transparent(), 0);

    const Matrix toTarget(scale, 0, 0, scale, 0, 0);
    Matrix inverse = toTarget;
    if (!inverse.invert()) return reduced;
    const Rectangle bounds = toTarget.transformRect(Rectangle(0, 0, source.width(), source.height()));
    const int x0 = firstCovered(bounds.x), y0 = firstCovered(bounds.y);
    const int x1 = std::min(firstCovered(bounds.right()), width), y1 = std::min(firstCovered(bounds.bottom()), height);
    const int left = std::max(x0, 0), top = std::max(y0, 0);
    if (x1 <= left || y1 <= top) return reduced;

    pixman_transform transform;
    if (!pixmanTransformFrom(inverse, x0, y0, transform)) return reduced;

    uint32_t* target = reduced->data();
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, source.width(), source.height(),
                                                    const_cast<uint32_t*>(source.data()), source.stride() * 4);
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, target, width * 4);
    if (!from || !to) {
        if (from) pixman_image_unref(from);
        if (to) pixman_image_unref(to);
        throw std::bad_alloc();
    }
    pixman_image_set_transform(from, &transform);
    pixman_image_set_filter(from, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(source.transparent() ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, from, nullptr, to, left - x0,
                             top - y0, 0, 0, left, top, x1 - left, y1 - top);
    pixman_image_unref(from);
    pixman_image_unref(to);
    if (!source.transparent()) pixel::makeOpaque(target, width, left, top, x1, y1);
    reduced->touch();
    return reduced;
}

}  // namespace fw
