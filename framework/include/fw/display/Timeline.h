#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/display/DisplayObject.h"
#include "fw/geom/ColorTransform.h"
#include "fw/geom/Matrix.h"

namespace fw {

// The frames of a clip, shared by every instance of a library symbol. Each child object
// is created once per clip instance ("instances"), so a named child is the same object on
// every frame; a frame lists which of them stand on it, bottom to top, and where.
struct TimelinePlacement {
    TimelinePlacement() = default;
    TimelinePlacement(int instance, const Matrix& matrix = {}) : instance(instance), matrix(matrix) {}

    int instance = 0;  // index into Timeline::instances
    Matrix matrix;
    double alpha = 1;
    bool visible = true;
    // Null for none, which most placements have: a library holds thousands of placements.
    std::shared_ptr<const ColorTransform> colorTransform;

    const ColorTransform& colorTransformOrIdentity() const {
        static const ColorTransform identity;
        return colorTransform ? *colorTransform : identity;
    }
    bool operator==(const TimelinePlacement& o) const {
        return instance == o.instance && matrix == o.matrix && alpha == o.alpha && visible == o.visible &&
               colorTransformOrIdentity() == o.colorTransformOrIdentity();
    }
};

struct TimelineFrame {
    std::string label;  // empty when the frame has none
    bool stop = false;  // the frame's own stop action
    std::vector<TimelinePlacement> placements;
    // A frame that a keyframe lasts into shows that keyframe's placements and keeps none of
    // its own: this is the keyframe's index in Timeline::frames (an earlier frame), or -1.
    int sameAs = -1;
};

struct TimelineInstance {
    std::string name;
    std::function<DisplayObjectPtr()> create;
};

struct Timeline {
    std::vector<TimelineInstance> instances;
    std::vector<TimelineFrame> frames;  // at least one
};

struct FrameLabel {
    std::string name;
    int frame;  // 1-based
};

}  // namespace fw
