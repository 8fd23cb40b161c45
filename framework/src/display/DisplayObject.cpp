/*
 * Holds a display object's transform either as separate x, y, scale and rotation values or, once a
 * skewed matrix is set, as that whole matrix in matrixOverride_. Every setter calls changed().
 * Matrices to stage or root space are built by walking parent_ upward. Bounds, size, pointer and
 * hit queries all convert through concatenatedMatrix or its inverse. The mask_ link counts its
 * users on the mask object through maskUsers_.
 */
#include "fw/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "fw/display/DisplayObjectContainer.h"
#include "fw/display/Stage.h"

namespace fw {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
}  // namespace

DisplayObject::DisplayObject() { changed(); }
DisplayObject::~DisplayObject() {
    if (mask_) --mask_->maskUsers_;
}

void DisplayObject::setX(double v) {
    // With an override, moving only shifts the kept matrix's translation. The scale and rotation
    // setters drop the override instead, going back to the box built from the separate values.
    if (matrixOverride_) matrixOverride_->tx = v;
    x_ = v;
    changed();
}
void DisplayObject::setY(double v) {
    if (matrixOverride_) matrixOverride_->ty = v;
    y_ = v;
    changed();
}
void DisplayObject::setScaleX(double v) { matrixOverride_.reset(); scaleX_ = v; changed(); }
void DisplayObject::setScaleY(double v) { matrixOverride_.reset(); scaleY_ = v; changed(); }
void DisplayObject::setRotation(double degrees) {
    matrixOverride_.reset();
    // Kept in -180..180 as a reader of the property expects.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    rotation_ = r;
    changed();
}
void DisplayObject::setAlpha(double v) { alpha_ = v; changed(); }
void DisplayObject::setVisible(bool v) {
    // changed() runs only when visibility actually flips.
    if (visible_ != v) changed();
    visible_ = v;
}

void DisplayObject::markJoinedStage() { joinedPass_ = currentPass(); }

Matrix DisplayObject::matrix() const {
    if (matrixOverride_) return *matrixOverride_;
    Matrix m;
    m.createBox(scaleX_, scaleY_, rotation_ * kDegToRad, x_, y_);
    return m;
}

void DisplayObject::setMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    // The scales are the lengths of the two columns. A negative determinant is a reflection, put
    // on the y scale, so a horizontal flip (a = -1, d = 1, b = c = 0) reads back as scaleX 1,
    // scaleY -1 and rotation 180.
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    if (m.a * m.d - m.b * m.c < 0) scaleY_ = -scaleY_;
    rotation_ = std::atan2(m.b, m.a) / kDegToRad;
    Matrix rebuilt;
    rebuilt.createBox(scaleX_, scaleY_, rotation_ * kDegToRad, x_, y_);
    auto near = [](double p, double q) { return std::abs(p - q) < 1e-9; };
    // The matrix rebuilt from the decomposed values differs by more than 1e-9 only when it holds
    // skew those values cannot express. In that case the given matrix is kept whole and matrix()
    // returns it unchanged.
    bool skewed = !(near(rebuilt.a, m.a) && near(rebuilt.b, m.b) && near(rebuilt.c, m.c) && near(rebuilt.d, m.d));
    if (skewed) matrixOverride_ = m; else matrixOverride_.reset();
    changed();
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Each ancestor's matrix is concatenated in turn, from the nearest parent up to the root.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->matrix());
    return m;
}

void DisplayObject::setColorTransform(const ColorTransform& ct) { colorTransform_ = ct; changed(); }
void DisplayObject::setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; changed(); }
void DisplayObject::setBlendMode(BlendMode mode) {
    blendMode_ = mode;
    changed();
}

void DisplayObject::setBlendMode(std::string_view mode) {
    auto m = blendModeFromName(mode);
    if (!m) throw Error("unknown blend mode \"" + std::string(mode) + "\"");
    setBlendMode(*m);
}
void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    // Setting the same mask again does one increment and one decrement, leaving its count
    // unchanged.
    if (m) ++m->maskUsers_;
    if (mask_) --mask_->maskUsers_;
    mask_ = std::move(m);
    changed();
}
void DisplayObject::setScrollRect(std::optional<Rectangle> r) { scrollRect_ = r; changed(); }

std::optional<Rectangle> DisplayObject::boundsIn(const DisplayObject* space) const {
    auto local = localBounds();
    if (!local) return std::nullopt;
    // When space is null, only the object's own concatenated matrix applies, so the bounds are in
    // root coordinates.
    if (space == this) return local;
    Matrix m = concatenatedMatrix();
    if (space) m.concat(space->concatenatedMatrix().inverted());
    return m.transformRect(*local);
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    // A null space becomes the object's own space here. An object without bounds gets an empty
    // rectangle at its origin as seen from space: (0, 0) for itself or null, otherwise that origin
    // transformed into space.
    if (auto b = boundsIn(space ? space : this)) return *b;
    Matrix m = concatenatedMatrix();
    if (space && space != this) m.concat(space->concatenatedMatrix().inverted());
    Point origin = space == this || !space ? Point() : m.transformPoint({0, 0});
    return {origin.x, origin.y, 0, 0};
}

double DisplayObject::width() const {
    auto local = localBounds();
    // Only the object's own matrix applies, so this is the size as seen in the parent.
    return local ? matrix().transformRect(*local).width : 0;
}

double DisplayObject::height() const {
    auto local = localBounds();
    return local ? matrix().transformRect(*local).height : 0;
}

void DisplayObject::setWidth(double w) {
    auto local = localBounds();
    // Content without positive width cannot be scaled to a size, so nothing changes. For example,
    // a local width of 50 and w = 100 give scaleX 2, which also drops any skewed override.
    if (!local || local->width <= 0) return;
    setScaleX(w / local->width);
}

void DisplayObject::setHeight(double h) {
    auto local = localBounds();
    if (!local || local->height <= 0) return;
    setScaleY(h / local->height);
}

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }
Point DisplayObject::globalToLocal(const Point& p) const { return concatenatedMatrix().inverted().transformPoint(p); }

static Point stagePointer() {
    Stage* stage = Stage::current();
    if (!stage) return {};
    return {stage->pointerX(), stage->pointerY()};
}

double DisplayObject::mouseX() const {
    Point p = stagePointer();
    // Off the stage the pointer is returned in stage coordinates as is. With no current stage it
    // is (0, 0).
    return onStage() ? globalToLocal(p).x : p.x;
}

double DisplayObject::mouseY() const {
    Point p = stagePointer();
    return onStage() ? globalToLocal(p).y : p.y;
}

bool DisplayObject::hitTestLocal(double lx, double ly) const {
    auto b = localBounds();
    return b && b->contains(lx, ly);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    // With shapeFlag set, the point is tested in local space through hitTestLocal, which
    // containers refine per child. Otherwise the test uses the axis-aligned box of the transformed
    // bounds, which is larger than the content once it is rotated.
    if (shapeFlag) {
        Point l = globalToLocal({stageX, stageY});
        return hitTestLocal(l.x, l.y);
    }
    auto local = localBounds();
    return local && concatenatedMatrix().transformRect(*local).contains(stageX, stageY);
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::parentShared() const {
    if (!parent_) return nullptr;
    // parent_ is a raw pointer, so shared ownership is recovered through shared_from_this. This
    // requires the parent to be held by a shared_ptr.
    return std::static_pointer_cast<DisplayObjectContainer>(parent_->shared_from_this());
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const {
    DisplayObject* r = root();
    // Only a tree whose root is the Stage itself has a stage.
    return r->kind() == DisplayKind::Stage ? static_cast<Stage*>(r) : nullptr;
}

void DisplayObject::collectAncestors(std::vector<std::shared_ptr<EventDispatcher>>& out) const {
    // Sized once: every dispatch on the stage (each "enterFrame") comes here.
    size_t depth = 0;
    for (const DisplayObject* p = parent_; p; p = p->parent_) ++depth;
    out.reserve(out.size() + depth);
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        // An ancestor not held by a shared_ptr yields an empty pointer and is skipped. The list
        // runs from the nearest parent to the root.
        auto locked = const_cast<DisplayObject*>(p)->weak_from_this().lock();
        if (locked) out.push_back(std::move(locked));
    }
}

}  // namespace fw
