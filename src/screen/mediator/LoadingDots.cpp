/*
 * Animates the dots on a label with a repeating timer that cancels itself from tick, timer_ being
 * 0 whenever none is running.
 */
#include "screen/mediator/LoadingDots.h"

#include "platform/time/WallClockTimers.h"
#include "platform/ui/Label.h"

namespace lumi {

LoadingDots::~LoadingDots() { stop(); }

std::string LoadingDots::next(std::string_view current) {
    // Only the length counts: "LOADING.." has 9 characters and gains a third dot, while
    // "LOADING..." has 10, over the limit of 7 + 2, and starts again.
    if (current.size() > TEXT.size() + 2) return std::string(TEXT);
    return std::string(current) + ".";
}

void LoadingDots::start(const std::shared_ptr<ui::Label>& label, std::function<bool()> showing) {
    // Cancelling first matters because the new id overwrites timer_, after which the old timer
    // could not be cancelled.
    stop();
    label_ = label;
    showing_ = std::move(showing);
    if (label) label->setText(std::string(TEXT));
    if (auto timers = timers_.lock()) {
        std::weak_ptr<LoadingDots*> weak = self_;
        timer_ = timers->repeat(PERIOD_MS, [weak] {
            if (auto self = weak.lock()) (*self)->tick();
        });
    }
    tick();
}

void LoadingDots::stop() {
    if (timer_ == 0) return;
    if (auto timers = timers_.lock()) timers->cancel(timer_);
    timer_ = 0;
}

void LoadingDots::tick() {
    auto label = label_.lock();
    if (!label || (showing_ && !showing_())) {
        stop();
        return;
    }
    label->setText(next(label->text()));
}

}  // namespace lumi
