/*
 * Arranges children through an exchangeable layout and takes its own size from the outcome. Child,
 * layout and setting changes merely invalidate; draw() does the work: it gathers the bounds,
 * collects the items, runs the layout or measures the children's extent, saves the size, and
 * finally fits background and clip rectangle to it. A flag held during draw() keeps the resizes it
 * causes itself from invalidating the group again.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/ui/Layout.h"

namespace lumi::ui {

StyleClass& LayoutGroup::globalStyles() {
    static StyleClass styles("LayoutGroup", nullptr);
    return styles;
}

LayoutGroup::LayoutGroup() {
    // Both listen to the group itself; "added" and "removed" bubble from the children.
    addEventListener(Event::ADDED, [this](Event& e) {
        auto* child = e.targetAs<DisplayObject>();
        // These events bubble, so descendants further down arrive here too; only direct children
        // concern this group.
        if (!child || child->parentPointer() != this) return;
        watchChild(*child);
        invalidate(Invalidation::LAYOUT);
    });
    addEventListener(Event::REMOVED, [this](Event& e) {
        auto* child = e.targetAs<DisplayObject>();
        if (!child || child->parentPointer() != this) return;
        childResizes_.erase(child);
        invalidate(Invalidation::LAYOUT);
    });
}

LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::watchChild(DisplayObject& child) {
    childResizes_[&child] = child.addEventListener(Event::RESIZE, [this](Event&) {
        // A layout may resize children, for instance when justifying, and draw() resizes the
        // background. Without the guard each pass would request another.
        if (!layingOut_) invalidate(Invalidation::LAYOUT);
    });
}

void LayoutGroup::setLayout(std::shared_ptr<Layout> layout) {
    if (refusesWrites() || layout == layout_) return;
    // The old layout may still serve another container, and its changes must no longer reach this
    // group.
    layoutChange_.disconnect();
    layout_ = std::move(layout);
    if (layout_) layoutChange_ = layout_->addEventListener(Event::CHANGE, [this](Event&) { invalidate(Invalidation::LAYOUT); });
    invalidate(Invalidation::LAYOUT);
}

void LayoutGroup::setClipContent(bool on) {
    if (refusesWrites() || on == clipContent_) return;
    clipContent_ = on;
    invalidate(Invalidation::SIZE);
}

void LayoutGroup::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    if (refusesWrites() || skin == background_) return;
    // The skin may have been moved to another parent since, in which case it is not ours to
    // remove.
    if (background_ && background_->parentPointer() == this) removeChild(background_);
    background_ = std::move(skin);
    if (background_) addChildAt(background_, 0);
    invalidate(Invalidation::SKIN);
}

std::vector<DisplayObject*> LayoutGroup::layoutItems() const {
    std::vector<DisplayObject*> items;
    items.reserve(children().size());
    for (const auto& child : children()) {
        if (child == background_) continue;
        if (auto* control = dynamic_cast<Control*>(child.get()); control && !control->includeInLayout()) continue;
        items.push_back(child.get());
    }
    return items;
}

void LayoutGroup::draw() {
    layingOut_ = true;
    ViewPortBounds bounds;
    bounds.minWidth = minWidth();
    bounds.minHeight = minHeight();
    bounds.maxWidth = maxWidth();
    bounds.maxHeight = maxHeight();
    // The layout works in the group's own units, so the scale is divided out: an explicit width of
    // 200 at scale 2 becomes 100. The tiny floor prevents division by zero.
    if (hasExplicitWidth()) bounds.explicitWidth = explicitWidth() / std::max(1e-9, std::abs(scaleX()));
    if (hasExplicitHeight()) bounds.explicitHeight = explicitHeight() / std::max(1e-9, std::abs(scaleY()));
    // On the stage with anchors: the stage's edges are the parent's.
    if (auto* stage = dynamic_cast<Stage*>(parentPointer())) {
        if (auto* d = dynamic_cast<const AnchorLayoutData*>(layoutData().get())) {
            auto edge = [](double v) { return std::isnan(v) ? 0.0 : v; };
            // Only a pair of opposite anchors fixes a size, and it replaces the explicit one: a
            // stage 800 wide with left 10 and right 20 gives 770, never less than 0.
            if (!std::isnan(d->left()) && !std::isnan(d->right()))
                bounds.explicitWidth = std::max(0.0, stage->stageWidth() - d->left() - d->right());
            if (!std::isnan(d->top()) && !std::isnan(d->bottom()))
                bounds.explicitHeight = std::max(0.0, stage->stageHeight() - d->top() - d->bottom());
            // One of left and top is enough to move the group; the one not given counts as 0.
            if (!std::isnan(d->left()) || !std::isnan(d->top())) setPosition(edge(d->left()), edge(d->top()));
        }
    }
    const auto items = layoutItems();
    double measuredW = 0, measuredH = 0;
    if (layout_) {
        const LayoutResult r = layout_->layout(items, bounds);
        measuredW = r.viewPortWidth;
        measuredH = r.viewPortHeight;
    } else {
        for (DisplayObject* item : items) {
            // The farthest right edge counts, not the sum: items spanning 0 to 50 and 40 to 70
            // measure 70. Starting from 0 leaves out what lies left of the origin.
            measuredW = std::max(measuredW, Layout::itemLeft(*item) + Layout::itemWidth(*item));
            measuredH = std::max(measuredH, Layout::itemTop(*item) + Layout::itemHeight(*item));
        }
    }
    // An explicit size (the group's own, or the stage's less the anchors) is the size.
    if (!std::isnan(bounds.explicitWidth)) measuredW = bounds.explicitWidth;
    if (!std::isnan(bounds.explicitHeight)) measuredH = bounds.explicitHeight;
    // Must come before the background and the clip rectangle, which read the actual size.
    saveMeasurements(measuredW, measuredH);
    if (background_) {
        background_->setPosition(0, 0);
        const bool room = actualWidth() > 0 && actualHeight() > 0;
        // With no area the skin is hidden and keeps its previous size.
        background_->setVisible(room);
        if (room) {
            background_->setWidth(actualWidth());
            background_->setHeight(actualHeight());
        }
    }
    setClipRect(clipContent_ ? std::optional<Rectangle>(Rectangle{0, 0, actualWidth(), actualHeight()}) : std::nullopt);
    layingOut_ = false;
}

}  // namespace lumi::ui
