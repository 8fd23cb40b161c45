#pragma once

#include <memory>
#include <string>

#include "fw/display/BitmapData.h"
#include "fw/display/DisplayObject.h"
#include "fw/display/Stage.h"

namespace fw {

// Draws display objects into bitmaps. One per loop; BitmapData::draw uses a shared one.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws the whole stage into target, which is resized to the stage's size when needed,
    // over the stage's colour.
    virtual void renderStage(const Stage& stage, std::shared_ptr<BitmapData>& target) = 0;
    // Draws one object with its own transform replaced by `matrix` onto target.
    virtual void renderObject(const DisplayObject& object, const Matrix& matrix, const ColorTransform* colorTransform,
                              const std::string& blendMode, const Rectangle* clipRect, bool smoothing,
                              BitmapData& target) = 0;
};

std::unique_ptr<FrameRenderer> createFrameRenderer();
// The renderer BitmapData::draw uses.
FrameRenderer& sharedFrameRenderer();

}  // namespace fw
