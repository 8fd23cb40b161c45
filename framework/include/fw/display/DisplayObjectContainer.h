#pragma once

#include <vector>

#include "fw/display/InteractiveObject.h"

namespace fw {

class DisplayObjectContainer : public InteractiveObject {
public:
    ~DisplayObjectContainer() override;
    DisplayKind kind() const override { return DisplayKind::DisplayObjectContainer; }

    // Puts the child on top, taking it from its former parent (or moving it to the top).
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    // Inserts at index, clamped to 0..numChildren; a present child moves there.
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Does nothing (returns null) when the object is not a child.
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren(int begin = 0, int end = 0x7fffffff);
    // Null when out of range / no match; the first match in child order.
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObjectPtr& child) const;  // -1 when absent
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    void swapChildrenAt(int a, int b);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // True for the object itself and every descendant.
    bool contains(const DisplayObject* o) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    std::optional<Rectangle> localBounds() const override;
    bool hitTestLocal(double lx, double ly) const override;
    // Whether the container's own drawing (not its children) covers a local point.
    bool hitTestOwnDrawing(double lx, double ly) const { return ownHit(lx, ly); }

protected:
    DisplayObjectContainer() = default;
    // The container's own drawing (a Sprite's graphics), under its children.
    virtual std::optional<Rectangle> ownBounds() const { return std::nullopt; }
    virtual bool ownHit(double, double) const { return false; }
    // Called when children change, for subclasses that track their timeline children.
    virtual void childRemovedByScript(DisplayObject*) {}

private:
    friend class MovieClip;
    void attach(const DisplayObjectPtr& child, int index);
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

}  // namespace fw
