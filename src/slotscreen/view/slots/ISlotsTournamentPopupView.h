#pragma once

#include <functional>

#include "platform/value/Value.h"

namespace lumi {

// A tournament pop-up of the control bar (award, refund, finished); the slot-extras library
// owns the real ones.
class ISlotsTournamentPopupView {
public:
    virtual ~ISlotsTournamentPopupView() = default;

    // Shows the pop-up for the reward (none for the finished view); closing it calls done and
    // then the completion. Ignored while it shows.
    virtual void onShow(const Value& reward, std::function<void()> onComplete, std::function<void()> done) = 0;
    virtual bool popupVisible() const = 0;
    // Closes it without the completion (done still runs).
    virtual void close() = 0;
};

}  // namespace lumi
