#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/Error.h"
#include "fw/core/Pass.h"
#include "fw/display/Modes.h"
#include "fw/events/EventDispatcher.h"
#include "fw/geom/ColorTransform.h"
#include "fw/geom/Matrix.h"
#include "fw/geom/Rectangle.h"

namespace fw {

class DisplayObjectContainer;
class Stage;

// Kinds of display objects, for casts and for the renderer.
enum class DisplayKind { DisplayObject, Shape, Bitmap, InteractiveObject, SimpleButton, TextField,
                         DisplayObjectContainer, Sprite, MovieClip, Stage };

// Whether objects of a kind are containers: a check for walks of the display list that run in
// every pass, where a cast costs more than the walk.
constexpr bool holdsChildren(DisplayKind k) {
    return k == DisplayKind::DisplayObjectContainer || k == DisplayKind::Sprite || k == DisplayKind::MovieClip ||
           k == DisplayKind::Stage;
}

class DisplayObject : public EventDispatcher {
public:
    ~DisplayObject() override;

    virtual DisplayKind kind() const { return DisplayKind::DisplayObject; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    double rotation() const { return rotation_; }  // degrees
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);

    // Size of the bounds in the parent's coordinates, 0 without bounds. Setting width (height)
    // on an object without bounds, or with bounds 0 wide (high), changes nothing; otherwise it
    // sets scaleX (scaleY) to the value / the bounds' width (height) and leaves the other scale.
    // A text field sets its box instead. So sizing an empty placeholder sprite does nothing.
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // The local transform (position, scale, rotation) and its setter.
    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    // Local-to-stage transform.
    Matrix concatenatedMatrix() const;
    ColorTransform colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v);
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode);
    // By the mode's name ("normal", "layer", ...); throws fw::Error for a name it does not know.
    void setBlendMode(std::string_view mode);
    // A display object whose shape clips this one (drawn as a mask, not itself).
    std::shared_ptr<DisplayObject> mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    // Whether some object uses this one as its mask (then it is not drawn as itself).
    bool isMask() const { return maskUsers_ > 0; }
    std::optional<Rectangle> scrollRect() const { return scrollRect_; }
    void setScrollRect(std::optional<Rectangle> r);

    // Bounds of this object in the coordinates of `space` (its own when null); none when empty.
    std::optional<Rectangle> boundsIn(const DisplayObject* space) const;
    // As above, but an empty Rectangle at the object's origin when it has none.
    Rectangle getBounds(const DisplayObject* space) const;
    Rectangle getRect(const DisplayObject* space) const { return getBounds(space); }
    // Bounds in the object's own coordinates, children included; none when empty. They are
    // what the object and its subtree draw: a shape's or sprite's drawing by its filled paths
    // and stroke extents, a bitmap by its data's size (none without data or at 0 x 0), a text
    // field by its box (100 x 100 until set, whatever it holds), a button by its current state,
    // a container by the union of its own drawing and every child's bounds through the child's
    // transform. Hidden children count; masks and scroll rectangles do not cut them. An empty
    // sprite or clip has none and adds nothing, so a container's measured width ends at its
    // last drawn child, not at an empty one placed further on.
    virtual std::optional<Rectangle> localBounds() const { return std::nullopt; }

    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // The pointer in this object's coordinates; off the display list, the stage's pointer.
    double mouseX() const;
    double mouseY() const;

    // Whether the stage point hits this object's geometry (shapeFlag) or its bounds.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Whether a point in local coordinates hits the object's own geometry.
    virtual bool hitTestLocal(double lx, double ly) const;

    DisplayObjectContainer* parent() const { return parent_; }
    std::shared_ptr<DisplayObjectContainer> parentShared() const;
    Stage* stage() const;
    DisplayObject* root() const;
    bool onStage() const { return stage() != nullptr; }

    std::shared_ptr<DisplayObject> self() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }

    // The timeline's step, run by the loop in every pass for the clips and buttons on the stage.
    virtual void advanceFrame() {}
    // The loop pass in which the object last joined the stage: it does not advance in that
    // pass, so a new clip shows its first frame before moving on.
    uint64_t joinedStagePass() const { return joinedPass_; }
    void markJoinedStage();

protected:
    DisplayObject();
    void collectAncestors(std::vector<std::shared_ptr<EventDispatcher>>& out) const override;
    void changed() { bumpDisplayRevision(); }

private:
    friend class DisplayObjectContainer;
    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool cacheAsBitmap_ = false;
    BlendMode blendMode_ = BlendMode::Normal;
    ColorTransform colorTransform_;
    std::shared_ptr<DisplayObject> mask_;
    // How many objects use this one as their mask: counted here so the renderer needs no search.
    int maskUsers_ = 0;
    std::optional<Rectangle> scrollRect_;
    DisplayObjectContainer* parent_ = nullptr;
    uint64_t joinedPass_ = 0;
    // Matrix set directly (skew) overrides the decomposed properties until they change.
    std::optional<Matrix> matrixOverride_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Converts a display object to a kind; null stays null, another kind throws "Invalid Cast".
template <class T>
std::shared_ptr<T> as(const std::shared_ptr<DisplayObject>& o) {
    if (!o) return nullptr;
    auto r = std::dynamic_pointer_cast<T>(o);
    if (!r) throw Error("Invalid Cast");
    return r;
}

}  // namespace fw
