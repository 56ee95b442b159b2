/*
 * Places items one after another along a main axis and aligns them across it, with one algorithm
 * for rows and columns. Setters dispatch a change only when a value really differs. A layout pass
 * maps paddings and bounds to the two axes, finds the room across, stretches justified items,
 * places each item, and then shifts the whole row if space is left over. The order matters, since
 * stretching an item may alter its length along the row.
 */
#include "platform/ui/LinearLayout.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"

namespace lumi::ui {
namespace {

// std::clamp requires lo <= hi, so a maximum below the minimum is raised to it and the minimum
// wins: limits of 10 and 8 give 10.
double clampTo(double v, double lo, double hi) { return std::clamp(v, lo, std::max(lo, hi)); }

}  // namespace

void LinearLayout::set(double& field, double v) {
    // NaN never equals itself, so without the second test setting NaN over NaN would dispatch a
    // change each time.
    if (field == v || (std::isnan(field) && std::isnan(v))) return;
    field = v;
    changed();
}

void LinearLayout::setPadding(double v) {
    setPaddingTop(v);
    setPaddingRight(v);
    setPaddingBottom(v);
    setPaddingLeft(v);
}

void LinearLayout::setHorizontalAlign(HorizontalAlign a) {
    if (a == horizontalAlign_) return;
    horizontalAlign_ = a;
    changed();
}

void LinearLayout::setVerticalAlign(VerticalAlign a) {
    if (a == verticalAlign_) return;
    verticalAlign_ = a;
    changed();
}

void LinearLayout::setUseVirtualLayout(bool on) {
    if (on == useVirtualLayout_) return;
    useVirtualLayout_ = on;
    changed();
}

LayoutResult LinearLayout::layout(const std::vector<DisplayObject*>& items, const ViewPortBounds& bounds) {
    // Main axis along the row (x for horizontal), cross axis across it.
    const double leadPad = vertical_ ? paddingTop_ : paddingLeft_;
    const double trailPad = vertical_ ? paddingBottom_ : paddingRight_;
    const double crossLead = vertical_ ? paddingLeft_ : paddingTop_;
    const double crossTrail = vertical_ ? paddingRight_ : paddingBottom_;
    const double explicitMain = vertical_ ? bounds.explicitHeight : bounds.explicitWidth;
    const double explicitCross = vertical_ ? bounds.explicitWidth : bounds.explicitHeight;
    const bool justify = vertical_ ? horizontalAlign_ == HorizontalAlign::Justify : verticalAlign_ == VerticalAlign::Justify;
    auto mainSize = [&](DisplayObject& o) { return vertical_ ? itemHeight(o) : itemWidth(o); };
    auto crossSize = [&](DisplayObject& o) { return vertical_ ? itemWidth(o) : itemHeight(o); };

    // An explicit 200 with paddings of 10 on both sides leaves 180. Without an explicit size the
    // largest item decides.
    double crossRoom = std::isnan(explicitCross) ? 0 : std::max(0.0, explicitCross - crossLead - crossTrail);
    if (std::isnan(explicitCross)) {
        for (DisplayObject* item : items) crossRoom = std::max(crossRoom, crossSize(*item));
    }
    // Comes before the placing loop, which measures again: a wrapped label made narrower may
    // become taller.
    if (justify) {
        for (DisplayObject* item : items) {
            if (vertical_) {
                item->setWidth(crossRoom);
            } else {
                item->setHeight(crossRoom);
            }
        }
    }

    double position = leadPad;
    for (std::size_t i = 0; i < items.size(); ++i) {
        DisplayObject& item = *items[i];
        const double m = mainSize(item), c = crossSize(item);
        double crossAt = crossLead;
        const bool middle = vertical_ ? horizontalAlign_ == HorizontalAlign::Center : verticalAlign_ == VerticalAlign::Middle;
        const bool end = vertical_ ? horizontalAlign_ == HorizontalAlign::Right : verticalAlign_ == VerticalAlign::Bottom;
        // With a lead of 10, room of 180 and an item of 60, the centre puts it at 70 and the end
        // at 130. An item larger than the room sticks out equally on both sides when centred.
        if (middle) crossAt = crossLead + (crossRoom - c) / 2;
        if (end) crossAt = crossLead + crossRoom - c;
        if (vertical_) {
            setItemTop(item, position);
            setItemLeft(item, crossAt);
        } else {
            setItemLeft(item, position);
            setItemTop(item, crossAt);
        }
        position += m;
        // The gap stands only between items: three of 50 with a gap of 10 take 170. With no items
        // the content is just the two paddings.
        if (i + 1 < items.size()) position += gap_;
    }
    const double content = position + trailPad;
    const double mainMin = vertical_ ? bounds.minHeight : bounds.minWidth;
    const double mainMax = vertical_ ? bounds.maxHeight : bounds.maxWidth;
    const double main = std::isnan(explicitMain) ? clampTo(content, mainMin, mainMax) : explicitMain;
    // A row shorter than the room moves as a whole.
    const bool centred = vertical_ ? verticalAlign_ == VerticalAlign::Middle : horizontalAlign_ == HorizontalAlign::Center;
    const bool atEnd = vertical_ ? verticalAlign_ == VerticalAlign::Bottom : horizontalAlign_ == HorizontalAlign::Right;
    if (content < main && (centred || atEnd)) {
        // Content of 170 in 300 moves by 65 when centred and by 130 at the end. Longer content is
        // not shifted and begins at the leading padding.
        const double shift = centred ? (main - content) / 2 : main - content;
        for (DisplayObject* item : items) {
            if (vertical_) {
                setItemTop(*item, itemTop(*item) + shift);
            } else {
                setItemLeft(*item, itemLeft(*item) + shift);
            }
        }
    }
    const double crossMin = vertical_ ? bounds.minWidth : bounds.minHeight;
    const double crossMax = vertical_ ? bounds.maxWidth : bounds.maxHeight;
    const double cross = std::isnan(explicitCross) ? clampTo(crossRoom + crossLead + crossTrail, crossMin, crossMax)
                                                   : explicitCross;
    LayoutResult r;
    r.viewPortWidth = vertical_ ? cross : main;
    r.viewPortHeight = vertical_ ? main : cross;
    // Along the row the content is never reported smaller than the view port, but it may exceed
    // it, which tells a scroller how far to go. Across the row both are the same.
    r.contentWidth = vertical_ ? cross : std::max(content, main);
    r.contentHeight = vertical_ ? std::max(content, main) : cross;
    return r;
}

}  // namespace lumi::ui
