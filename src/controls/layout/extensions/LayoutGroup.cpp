// The group's settings and its draw step; measuring and placing are in LayoutGroupPlacement.cpp.
#include "controls/layout/extensions/LayoutGroup.h"

#include "platform/event/Event.h"

namespace lumi {

// Built on the first call and shared by all groups. The null second argument gives it no parent
// class, unlike the layout label's styles.
ui::StyleClass& LayoutGroup::globalStyles() {
    static ui::StyleClass styles("LayoutGroup", nullptr);
    return styles;
}

LayoutGroup::LayoutGroup() {
    // "added" bubbles from the children; only the group's own children count.
    addEventListener(Event::ADDED, [this](Event& e) {
        auto* child = e.targetAs<DisplayObject>();
        if (child && child->parentPointer() == this) invalidate(ui::Invalidation::SIZE);
    });
}

// An equal value returns early, so writing a setting again invalidates nothing. STYLES is marked,
// not SIZE: draw() then measures again but places the children only if the group's size came out
// different.
void LayoutGroup::setStyle(std::string& field, std::string value) {
    if (refusesWrites() || field == value) return;
    field = std::move(value);
    invalidate(ui::Invalidation::STYLES);
}

void LayoutGroup::setStyle(double& field, double value) {
    if (refusesWrites() || field == value) return;
    field = value;
    invalidate(ui::Invalidation::STYLES);
}

void LayoutGroup::setDirection(std::string direction) { setStyle(direction_, std::move(direction)); }
void LayoutGroup::setHorizontalAlign(std::string align) { setStyle(horizontalAlign_, std::move(align)); }
void LayoutGroup::setVerticalAlign(std::string align) { setStyle(verticalAlign_, std::move(align)); }
void LayoutGroup::setPaddingTop(double v) { setStyle(paddingTop_, v); }
void LayoutGroup::setPaddingRight(double v) { setStyle(paddingRight_, v); }
void LayoutGroup::setPaddingBottom(double v) { setStyle(paddingBottom_, v); }
void LayoutGroup::setPaddingLeft(double v) { setStyle(paddingLeft_, v); }

void LayoutGroup::setPadding(double v) {
    setPaddingTop(v);
    setPaddingRight(v);
    setPaddingBottom(v);
    setPaddingLeft(v);
}

void LayoutGroup::setSkipInvisible(bool on) {
    if (refusesWrites() || on == skipInvisible_) return;
    skipInvisible_ = on;
    invalidate(ui::Invalidation::STYLES);
}

// Marks SIZE so that draw() places the children again even in a group of explicit size, where a
// new gap leaves the measured size as it was.
void LayoutGroup::setGap(double gap) {
    if (refusesWrites() || gap == gap_) return;
    gap_ = gap;
    invalidate(ui::Invalidation::SIZE);
}

// Reversing changes no sum or maximum, so the measured size alone would not trigger a new
// placement.
void LayoutGroup::setReverse(bool on) {
    if (refusesWrites() || on == reverse_) return;
    reverse_ = on;
    invalidate(ui::Invalidation::SIZE);
}

// Measuring runs at every draw and stays outside the condition, because doLayout() relies on the
// content size and child count that it stores.
void LayoutGroup::draw() {
    const bool sizeInvalid = isInvalid(ui::Invalidation::SIZE);
    const bool resized = autoSizeIfNeeded();
    if (sizeInvalid || resized) doLayout();
}

}  // namespace lumi
