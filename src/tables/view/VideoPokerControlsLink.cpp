/*
 * Passes each interface call straight to the bar it holds and keeps no bet or button state of its
 * own, so results, signals and button pointers are the bar's. make() builds a bar and the link
 * around it as one pair.
 */
#include "tables/view/VideoPokerControlsLink.h"

#include "tables/view/VideoPokerControlsView.h"

namespace lumi {

// The bar must not be null: the forwarding methods below dereference it without a test.
VideoPokerControlsLink::VideoPokerControlsLink(std::shared_ptr<VideoPokerControlsView> bar) : bar_(std::move(bar)) {}
VideoPokerControlsLink::~VideoPokerControlsLink() = default;

VideoPokerView::Controls VideoPokerControlsLink::make(int32_t specId) {
    auto bar = std::make_shared<VideoPokerControlsView>(specId);
    // Both entries refer to the same bar, one as the view itself and one through the interface, so
    // a bet set through the link is the bet the view shows.
    return {bar, std::make_shared<VideoPokerControlsLink>(bar)};
}

int32_t VideoPokerControlsLink::lineBet() const { return bar_->lineBet(); }
int32_t VideoPokerControlsLink::activeLine() const { return bar_->activeLine(); }
void VideoPokerControlsLink::setActiveLine(int32_t coins) { bar_->setActiveLine(coins); }
void VideoPokerControlsLink::initLineBetFromLevel(uint32_t level) { bar_->initLineBetFromLevel(level); }
void VideoPokerControlsLink::showDealButton() { bar_->showDealButton(); }
void VideoPokerControlsLink::hideDealButton() { bar_->hideDealButton(); }
void VideoPokerControlsLink::enablePlayButtons() { bar_->enablePlayButtons(); }
void VideoPokerControlsLink::disablePlayButtons() { bar_->disablePlayButtons(); }
void VideoPokerControlsLink::enableBetButtons() { bar_->enableBetButtons(); }
void VideoPokerControlsLink::disableBetButtons() { bar_->disableBetButtons(); }
BaseSignal& VideoPokerControlsLink::betAmountSetSignal() { return bar_->betAmountSetSignal(); }
BaseSignal& VideoPokerControlsLink::dealButtonSignal() { return bar_->dealButtonSignal(); }
BaseSignal& VideoPokerControlsLink::drawButtonSignal() { return bar_->drawButtonSignal(); }
std::shared_ptr<ui::Button> VideoPokerControlsLink::raiseButton() const { return bar_->raiseBetButton(); }
std::shared_ptr<ui::Button> VideoPokerControlsLink::lowerButton() const { return bar_->lowerBetButton(); }

}  // namespace lumi
