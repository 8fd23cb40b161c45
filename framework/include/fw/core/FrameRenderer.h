#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace fw {

class BitmapData;
class DisplayObject;
class Stage;
struct ColorTransform;
struct Matrix;
struct Rectangle;
enum class BlendMode : uint8_t;

// Draws display objects into bitmaps. One per loop; BitmapData::draw uses a shared one. The
// renderer itself lives above the display list; this is where the two meet.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws the whole stage into target, which is resized to the stage's size when needed,
    // over the stage's colour.
    virtual void renderStage(const Stage& stage, std::shared_ptr<BitmapData>& target) = 0;
    // Draws one object with its own transform replaced by `matrix` onto target.
    virtual void renderObject(const DisplayObject& object, const Matrix& matrix, const ColorTransform* colorTransform,
                              BlendMode blendMode, const Rectangle* clipRect, bool smoothing, BitmapData& target) = 0;
    // Draws a bitmap through `matrix` onto target, inside `clip` (whole pixels within the
    // target); the source may be the target itself.
    virtual void renderBitmap(const BitmapData& source, const Matrix& matrix, const ColorTransform* colorTransform,
                              const Rectangle& clip, bool smoothing, BitmapData& target) = 0;
};

// How renderers are made; the render layer installs its own when it is linked.
using FrameRendererFactory = std::function<std::unique_ptr<FrameRenderer>()>;
void setFrameRendererFactory(FrameRendererFactory factory);
// A new renderer from the factory; throws fw::Error when none is installed.
std::unique_ptr<FrameRenderer> makeFrameRenderer();
// The renderer BitmapData::draw uses, kept in the runtime record.
FrameRenderer& drawRenderer();

}  // namespace fw
