/*
 * Caches the named parts of a layout-built paytable and drives them. resolveParts runs each time
 * the element itself is added to the stage, and the other methods work on what it cached, so
 * before the first add they change nothing. The rows are read afresh from their container on every
 * call, because setPaytable may have removed some; the index given to setHighlightIndex counts the
 * rows still left.
 */
#include "tables/layout/extensions/VideoPokerPaytable.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/event/Event.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/layout/extensions/TablePartLookup.h"

namespace lumi {

VideoPokerPaytable::VideoPokerPaytable() {
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        resolveParts();
    });
}

VideoPokerPaytable::~VideoPokerPaytable() = default;

void VideoPokerPaytable::resolveParts() {
    frame_ = tableParts::child<DisplayObjectContainer>(this, "Frame");
    ruleLines_ = tableParts::child<DisplayObjectContainer>(frame_.get(), "RuleLines");
    highlight_ = tableParts::child<DisplayObject>(frame_.get(), "Highlight");
    markers_.clear();
    if (auto background = tableParts::child<DisplayObjectContainer>(frame_.get(), "ActiveBetBackground")) {
        for (int i = 0; i < background->numChildren(); ++i) {
            auto marker = background->getChildAt(i);
            if (marker && marker->name() == "ActiveBet") markers_.push_back(marker);
        }
    }
    hideHighlight();
    if (!markers_.empty()) markers_.front()->setVisible(true);
}

std::vector<std::shared_ptr<DisplayObjectContainer>> VideoPokerPaytable::rows() const {
    std::vector<std::shared_ptr<DisplayObjectContainer>> list;
    if (!ruleLines_) return list;
    for (int i = 0; i < ruleLines_->numChildren(); ++i) {
        if (auto row = std::dynamic_pointer_cast<DisplayObjectContainer>(ruleLines_->getChildAt(i))) list.push_back(row);
    }
    return list;
}

void VideoPokerPaytable::setActiveBetLine(int32_t coins) {
    for (const auto& marker : markers_) marker->setVisible(false);
    // The range is checked before indexing: with 5 markers, 5 coins show markers_[4], while 0 or 6
    // coins leave them all hidden.
    if (coins >= 1 && static_cast<std::size_t>(coins) <= markers_.size()) markers_[coins - 1]->setVisible(true);
}

void VideoPokerPaytable::setPaytable(const std::shared_ptr<VideoPokerSpec>& spec, double lineBet) {
    if (!spec) return;
    const auto present = rows();
    std::size_t filled = 0;
    for (const auto& entry : spec->paytable) {
        if (filled >= present.size()) break;
        const auto& row = present[filled++];
        // A null entry has already used up its row, which keeps its old content and is not removed
        // below.
        if (!entry) continue;
        const auto nameHolder =
            row->numChildren() > 0 ? std::dynamic_pointer_cast<DisplayObjectContainer>(row->getChildAt(0)) : nullptr;
        if (auto name = tableParts::child<ui::Label>(nameHolder.get(), "Name")) name->setText(entry->desc);
        for (std::size_t j = 0; j < entry->pay.size(); ++j) {
            // Child 0 holds the name, so pay[0] goes to child 1: pays 1 and 2 at a line bet of 0.5
            // show 0.5 and 1.
            const int index = static_cast<int>(j) + 1;
            if (index >= row->numChildren()) break;
            if (auto odometer = std::dynamic_pointer_cast<IOdometer>(row->getChildAt(index))) {
                odometer->setValue(entry->pay[j] * lineBet);
            }
        }
    }
    for (std::size_t r = filled; r < present.size(); ++r) present[r]->removeFromParent(Dispose::Yes);
}

void VideoPokerPaytable::setHighlightIndex(int32_t row) {
    const auto present = rows();
    if (!highlight_ || row < 0 || static_cast<std::size_t>(row) >= present.size()) return;
    // A row's y is relative to ruleLines_, so the container's own y is added: 40 in a container at
    // 12 gives 52.
    highlight_->setY(present[row]->y() + ruleLines_->y());
    highlight_->setVisible(true);
}

void VideoPokerPaytable::hideHighlight() {
    if (highlight_) highlight_->setVisible(false);
}

}  // namespace lumi
