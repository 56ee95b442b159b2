#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/event/EventDispatcher.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace lumi {

class DisplayFilter;
class DisplayObjectContainer;
class Painter;
class Stage;

// Whether a removal also disposes what it removes.
enum class Dispose { No, Yes };

// A node of the display tree: transform, tree links and hit testing. The tree is pure data:
// nothing here draws; a renderer walks it through render(Painter&).
//
// Ownership: display objects are always owned by std::shared_ptr (make them with
// std::make_shared). A parent holds its children strongly; a child knows its parent without
// owning it. dispose() detaches the object, takes it off every frame clock (by announcing
// Event::REMOVE_FROM_CLOCK), disposes its children, releases its textures and drops its
// listeners once the dispatch in progress on it has finished; the memory goes with the last
// handle, so a handler that disposes the object it is handling may go on using it until it
// returns.
//
// Angles are in radians. A negative scale mirrors the object.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    std::shared_ptr<DisplayObject> sharedFromThis();
    std::shared_ptr<const DisplayObject> sharedFromThis() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    double pivotX() const { return pivotX_; }
    double pivotY() const { return pivotY_; }
    void setPivotX(double v);
    void setPivotY(double v);
    void setPivot(double x, double y);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    double rotation() const { return rotation_; }
    // Kept within [-pi, pi].
    void setRotation(double radians);
    double skewX() const { return skewX_; }
    double skewY() const { return skewY_; }
    void setSkewX(double radians);
    void setSkewY(double radians);

    double alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }

    // Width and height of the bounds in the parent's space; setting them changes the scale.
    // Controls of the UI kit give them a size of their own (explicit or measured).
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double v);
    virtual void setHeight(double v);

    // Only what lies inside the mask is drawn and hit. A mask that has no parent is placed in
    // this object's own space, as if it were its child.
    //
    // The object owns its mask unless owning it would keep the object itself alive: a mask
    // that holds the object (its parent or another ancestor), or holds an object that owns a
    // mask holding it, and so on. Such a mask is only referred to and lives as long as its
    // other owners; a child added where it would close such a loop ends the ownership that
    // closes it. So a tree and its masks go with the last owner from outside, whichever
    // objects mask which.
    std::shared_ptr<DisplayObject> mask() const { return mask_.lock(); }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool ownsMask() const { return ownedMask_ != nullptr; }

    // A filter the object is drawn through (none: drawn as it is). Several filters are one
    // filter that chains them.
    const std::shared_ptr<DisplayFilter>& filter() const { return filter_; }
    void setFilter(std::shared_ptr<DisplayFilter> filter) { filter_ = std::move(filter); }
    // A bitmap cache: where drawing into bitmaps supports it, an object with a cache is
    // masked by the alpha of a mask that has a cache or a filter. The display list itself
    // masks by rectangles.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool on) { cacheAsBitmap_ = on; }

    std::shared_ptr<DisplayObjectContainer> parent() const;
    DisplayObjectContainer* parentPointer() const { return parent_; }
    // The stage this object is on, or none.
    std::shared_ptr<Stage> stage() const;
    bool isOnStage() const { return stagePointer() != nullptr; }
    Stage* stagePointer() const;
    // The topmost ancestor (the object itself without a parent).
    const DisplayObject& root() const;
    bool isDisposed() const { return disposed_; }

    // From this object's space to its parent's.
    const Matrix& transformationMatrix() const;
    // From this object's space to targetSpace. None means global space: the space the root
    // of the tree lives in, which is the stage's space for anything on the stage. Throws
    // lumi::Error when the two are not in one tree.
    Matrix transformationMatrixTo(const DisplayObject* targetSpace) const;
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    // The bounds of the object in targetSpace (none: global space).
    virtual Rectangle bounds(const DisplayObject* targetSpace) const;

    // The topmost object at a point of this object's space: none when it, or the branch, is
    // invisible or untouchable, outside its mask, or not hit.
    virtual std::shared_ptr<DisplayObject> hitTest(const Point& local);
    // Whether the point lies on the object's geometry, visibility and touchability aside.
    virtual bool containsPoint(const Point& local) const;
    bool hitTestMask(const Point& local) const;

    // Detaches the object from its parent (a no-op without one), disposing it when asked.
    void removeFromParent(Dispose dispose = Dispose::No);
    virtual void dispose();

    // Emits the object's geometry; the painter has already applied its transform and alpha.
    virtual void render(Painter& painter) const;
    // The rectangles, in the space given by toTarget, that clip what this object masks.
    // Rectangles are exact under axis-aligned transforms and bounding boxes otherwise.
    virtual void collectMaskRects(const Matrix& toTarget, std::vector<Rectangle>& out) const;

protected:
    std::shared_ptr<EventDispatcher> bubbleParent() const override;
    // Called by Stage's constructor.
    void markAsStage() { isStage_ = true; }

private:
    friend class DisplayObjectContainer;

    void invalidate() { matrixDirty_ = true; }
    Matrix toRoot(const DisplayObject** root) const;

    // The first link of a way by which `from` keeps `to` alive, through children and owned
    // masks: `to` itself when it lies in from's own tree, else an object of that tree whose
    // owned mask leads on to `to`; none when there is no such way.
    static DisplayObject* keeperOf(const DisplayObject& from, const DisplayObject& to);
    // Ends the ownership of the mask (the object still refers to it); the mask moves to
    // `released` so that the caller lets go of it when it is done.
    void disownMask(std::vector<std::shared_ptr<DisplayObject>>& released);

    std::string name_;
    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0;
    double scaleX_ = 1, scaleY_ = 1, rotation_ = 0, skewX_ = 0, skewY_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool cacheAsBitmap_ = false;
    bool disposed_ = false;
    bool isStage_ = false;
    BlendMode blendMode_ = BlendMode::Auto;
    std::weak_ptr<DisplayObject> mask_;
    // The mask, while the object owns it (see mask()).
    std::shared_ptr<DisplayObject> ownedMask_;
    // The objects that own this one as their mask.
    std::vector<DisplayObject*> maskOwners_;
    std::shared_ptr<DisplayFilter> filter_;
    // Set and cleared by the parent, which outlives the link: removal and the parent's
    // destructor clear it.
    DisplayObjectContainer* parent_ = nullptr;
    mutable Matrix matrix_;
    mutable bool matrixDirty_ = true;
};

}  // namespace lumi
