/*
 * Records the control bar's calls and keeps one pop-up's state: showing stores the reward and
 * callbacks, and either way of closing hides it and uses the callbacks up.
 */
#include "slotscreen/view/slots/SlotsSubViewStandIn.h"

#include <utility>

namespace lumi {

SlotsSubViewStandIn::SlotsSubViewStandIn(std::string className, std::string screenName, std::string layout)
    : className_(std::move(className)) {
    setName(std::move(screenName));
    setLayoutName(std::move(layout));
    _showActivity = false;
}

void SlotsSubViewStandIn::setSlotsControls(SlotsTemplateControlsView* controls) {
    slotsControls_ = controls;
    calls_.emplace_back("setSlotsControls");
}

void SlotsSubViewStandIn::onShow(const Value& reward, std::function<void()> onComplete, std::function<void()> done) {
    calls_.emplace_back("onShow");
    // Checked after the call is noted, so an ignored show still appears in the record while the
    // first reward and callbacks stay.
    if (popupVisible_) return;
    popupVisible_ = true;
    shownReward_ = reward;
    onComplete_ = std::move(onComplete);
    done_ = std::move(done);
}

void SlotsSubViewStandIn::close() {
    calls_.emplace_back("close");
    if (!popupVisible_) return;
    popupVisible_ = false;
    onComplete_ = nullptr;
    if (auto done = std::exchange(done_, nullptr)) done();
}

void SlotsSubViewStandIn::closeByPlayer() {
    calls_.emplace_back("closeByPlayer");
    if (!popupVisible_) return;
    popupVisible_ = false;
    // Both callbacks are taken out before either runs, so a done that shows the pop-up again keeps
    // its new ones.
    auto done = std::exchange(done_, nullptr);
    auto onComplete = std::exchange(onComplete_, nullptr);
    if (done) done();
    if (onComplete) onComplete();
}

}  // namespace lumi
