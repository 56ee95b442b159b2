#pragma once

#include <deque>
#include <optional>

#include "platform/device/IAlertPresenter.h"

namespace lumi {

// Native alerts, one on screen at a time, the rest waiting in order. show() only queues:
// the alert is opened and its button press delivered from poll(), between frames, never
// inside show() or inside the presenter. So an alert shown again from its own button's
// callback simply opens at the next poll, without recursion and without blocking the frame
// loop. Callbacks run through the uncaught-error hook.
class AlertService {
public:
    explicit AlertService(IAlertPresenter& presenter) : presenter_(presenter) {}

    // Throws std::invalid_argument for an alert without buttons or with more than two.
    void show(NativeAlert alert);
    void poll();

    bool isShowing() const { return current_.has_value(); }
    std::size_t waiting() const { return queue_.size(); }

private:
    IAlertPresenter& presenter_;
    std::optional<NativeAlert> current_;
    std::deque<NativeAlert> queue_;
};

}  // namespace lumi
