/*
 * Keeps an object's place in the display tree and answers where it lies, how big it is and whether
 * a point hits it. The transform setters store plain numbers and mark one cached matrix stale;
 * chaining those matrices up the parent links converts between spaces of one tree, and size,
 * masking and hit tests rest on that conversion. The default hit test and mask rectangles read
 * bounds() through the virtual call, so a subclass with geometry mainly has to supply its bounds.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "platform/display/DisplayFilter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"

namespace lumi {

DisplayObject::DisplayObject() = default;

// The mask lists its owners as raw pointers, so an entry left in a mask that outlives this object
// would dangle.
DisplayObject::~DisplayObject() {
    // An owner keeps its mask alive, so no owner of this one is left; its own mask still is.
    if (ownedMask_) std::erase(ownedMask_->maskOwners_, this);
}

std::shared_ptr<DisplayObject> DisplayObject::sharedFromThis() {
    auto self = weak_from_this().lock();
    if (!self) throw Error("A display object must be owned by a std::shared_ptr", 0, "IllegalOperationError");
    return std::static_pointer_cast<DisplayObject>(self);
}

std::shared_ptr<const DisplayObject> DisplayObject::sharedFromThis() const {
    return const_cast<DisplayObject*>(this)->sharedFromThis();
}

// Like the other transform setters, this only marks the matrix dirty, so several changes in a row
// cost one rebuild, at the next transformationMatrix().
void DisplayObject::setX(double v) {
    x_ = v;
    invalidate();
}
void DisplayObject::setY(double v) {
    y_ = v;
    invalidate();
}
void DisplayObject::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
    invalidate();
}
void DisplayObject::setPivotX(double v) {
    pivotX_ = v;
    invalidate();
}
void DisplayObject::setPivotY(double v) {
    pivotY_ = v;
    invalidate();
}
void DisplayObject::setPivot(double x, double y) {
    pivotX_ = x;
    pivotY_ = y;
    invalidate();
}
void DisplayObject::setScaleX(double v) {
    scaleX_ = v;
    invalidate();
}
void DisplayObject::setScaleY(double v) {
    scaleY_ = v;
    invalidate();
}
void DisplayObject::setScale(double v) {
    scaleX_ = scaleY_ = v;
    invalidate();
}

// fmod keeps the sign and leaves a value between -2 pi and 2 pi, so one turn added or taken off is
// enough: 3 pi / 2 becomes -pi / 2. NaN and infinity become 0.
static double normalizeAngle(double a) {
    constexpr double pi = std::numbers::pi;
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, 2 * pi);
    if (a < -pi) a += 2 * pi;
    if (a > pi) a -= 2 * pi;
    return a;
}

void DisplayObject::setRotation(double radians) {
    rotation_ = normalizeAngle(radians);
    invalidate();
}
void DisplayObject::setSkewX(double radians) {
    skewX_ = normalizeAngle(radians);
    invalidate();
}
void DisplayObject::setSkewY(double radians) {
    skewY_ = normalizeAngle(radians);
    invalidate();
}

// std::clamp would let NaN through, as comparisons with it are false, so NaN is mapped to 0 first.
void DisplayObject::setAlpha(double v) {
    alpha_ = std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
}

double DisplayObject::width() const { return bounds(parent_).width; }
double DisplayObject::height() const { return bounds(parent_).height; }

// Divides the scale out of the width to get the unscaled size, and keeps the mirroring: at scale
// -0.5 and width 50 that size is 100, so v = 200 gives scale -2. A scale of 0 hides the size, so
// it is set to 1 before measuring; an object that still measures 0 is not scaled further.
void DisplayObject::setWidth(double v) {
    double actual;
    if (scaleX_ == 0) {
        setScaleX(1);
        actual = width();
    } else {
        actual = std::abs(width() / scaleX_);
    }
    if (actual != 0) setScaleX(v / actual * (scaleX_ < 0 ? -1 : 1));
}

void DisplayObject::setHeight(double v) {
    double actual;
    if (scaleY_ == 0) {
        setScaleY(1);
        actual = height();
    } else {
        actual = std::abs(height() / scaleY_);
    }
    if (actual != 0) setScaleY(v / actual * (scaleY_ < 0 ? -1 : 1));
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::parent() const {
    if (!parent_) return nullptr;
    return std::static_pointer_cast<DisplayObjectContainer>(parent_->weak_from_this().lock());
}

Stage* DisplayObject::stagePointer() const {
    const DisplayObject& top = root();
    return top.isStage_ ? static_cast<Stage*>(const_cast<DisplayObject*>(&top)) : nullptr;
}

std::shared_ptr<Stage> DisplayObject::stage() const {
    Stage* s = stagePointer();
    if (!s) return nullptr;
    return std::static_pointer_cast<Stage>(s->weak_from_this().lock());
}

const DisplayObject& DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (!matrixDirty_) return matrix_;
    matrixDirty_ = false;
    Matrix m;
    if (skewX_ == 0 && skewY_ == 0) {
        double cs = rotation_ == 0 ? 1 : std::cos(rotation_);
        double sn = rotation_ == 0 ? 0 : std::sin(rotation_);
        m = {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, 0, 0};
    } else {
        // scale, then skew, then rotate
        Matrix s{scaleX_, 0, 0, scaleY_, 0, 0};
        Matrix k{std::cos(skewY_), std::sin(skewY_), -std::sin(skewX_), std::cos(skewX_), 0, 0};
        m = s.concat(k).rotated(rotation_);
    }
    // The offset puts the pivot, not the origin, at (x, y): with x = 100, pivotX = 10, scaleX = 2
    // and no rotation or skew, tx is 100 - 20 = 80, and the pivot lands at 2 * 10 + 80 = 100.
    m.tx = x_ - (m.a * pivotX_ + m.c * pivotY_);
    m.ty = y_ - (m.b * pivotX_ + m.d * pivotY_);
    matrix_ = m;
    return matrix_;
}

Matrix DisplayObject::toRoot(const DisplayObject** rootOut) const {
    Matrix m;
    const DisplayObject* last = this;
    for (const DisplayObject* o = this; o; o = o->parent_) {
        m = m.concat(o->transformationMatrix());
        last = o;
    }
    if (rootOut) *rootOut = last;
    return m;
}

// An ancestor is reached by multiplying upwards, with no inversion. For a target elsewhere in the
// tree, both paths are taken to the root and the target's is inverted, which has a meaning only
// when the two roots are the same object.
Matrix DisplayObject::transformationMatrixTo(const DisplayObject* target) const {
    if (target == this) return {};
    if (target == parent_ && target) return transformationMatrix();
    const DisplayObject* myRoot = nullptr;
    Matrix mine = toRoot(&myRoot);
    if (!target) return mine;
    // Walking up from this object: when the target is an ancestor, stop there.
    Matrix upTo;
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == target) return upTo;
        upTo = upTo.concat(o->transformationMatrix());
    }
    const DisplayObject* targetRoot = nullptr;
    Matrix theirs = target->toRoot(&targetRoot);
    if (targetRoot != myRoot) throw Error("The target space is not in this object's tree", 0, "ArgumentError");
    return mine.concat(theirs.inverted());
}

Point DisplayObject::localToGlobal(const Point& local) const {
    return transformationMatrixTo(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    return transformationMatrixTo(nullptr).inverted().transform(global);
}

// Without geometry of its own the object is a point: a rectangle of no size where its origin
// falls.
Rectangle DisplayObject::bounds(const DisplayObject* targetSpace) const {
    Point p = transformationMatrixTo(targetSpace).transform(0, 0);
    return {p.x, p.y, 0, 0};
}

bool DisplayObject::containsPoint(const Point& local) const {
    return bounds(this).contains(local);
}

// Asks the mask's containsPoint() and not its hitTest(), so an invisible or untouchable mask still
// masks. Once the mask has been destroyed the weak pointer is empty and nothing is masked off.
bool DisplayObject::hitTestMask(const Point& local) const {
    const std::shared_ptr<DisplayObject> mask = mask_.lock();
    if (!mask) return true;
    Matrix toMask;
    if (mask->parent_ || mask->isStage_) {
        toMask = transformationMatrixTo(nullptr).concat(mask->transformationMatrixTo(nullptr).inverted());
    } else {
        toMask = mask->transformationMatrix().inverted();
    }
    return mask->containsPoint(toMask.transform(local));
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(const Point& local) {
    if (!visible_ || !touchable_ || disposed_) return nullptr;
    if (!hitTestMask(local)) return nullptr;
    return containsPoint(local) ? sharedFromThis() : nullptr;
}

void DisplayObject::removeFromParent(Dispose dispose) {
    if (parent_) {
        auto keep = weak_from_this().lock();
        parent_->removeChild(std::static_pointer_cast<DisplayObject>(keep), dispose);
    } else if (dispose == Dispose::Yes) {
        this->dispose();
    }
}

// The flag is set first so that a listener calling dispose() again returns at once. The object's
// own listeners go last, as they still have to hear the clock and removal events, and the local
// handle keeps the object alive when its parent held the last one.
void DisplayObject::dispose() {
    if (disposed_) return;
    disposed_ = true;
    auto keep = weak_from_this().lock();
    // Leave every frame clock while the clocks' listeners are still attached.
    dispatchEventWith(Event::REMOVE_FROM_CLOCK);
    if (parent_) removeFromParent();
    setMask(nullptr);
    filter_.reset();
    removeAllEventListeners();
}

void DisplayObject::render(Painter&) const {}

void DisplayObject::collectMaskRects(const Matrix& toTarget, std::vector<Rectangle>& out) const {
    Rectangle r = toTarget.transformBounds(bounds(this));
    if (!r.isEmpty()) out.push_back(r);
}

std::shared_ptr<EventDispatcher> DisplayObject::bubbleParent() const {
    if (!parent_) return nullptr;
    return parent_->weak_from_this().lock();
}

}  // namespace lumi
