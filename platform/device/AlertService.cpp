/*
 * Passes queued alerts to a presenter one at a time. Each poll opens the front alert if none is
 * current and asks for the answer once, so an alert can open and close within one poll.
 */
#include "platform/device/AlertService.h"

#include <stdexcept>

#include "platform/error/UncaughtErrors.h"

namespace lumi {

void AlertService::show(NativeAlert alert) {
    if (alert.buttons.empty() || alert.buttons.size() > 2) {
        throw std::invalid_argument("a native alert has one or two buttons");
    }
    queue_.push_back(std::move(alert));
}

void AlertService::poll() {
    if (!current_) {
        if (queue_.empty()) return;
        current_ = std::move(queue_.front());
        queue_.pop_front();
        presenter_.open(*current_);
    }
    const std::optional<std::size_t> pressed = presenter_.answer();
    if (!pressed) return;
    NativeAlert closed = std::move(*current_);
    current_.reset();  // gone before the callback, which may show the next one
    // An index beyond the buttons still closes the alert, but runs no callback.
    if (*pressed >= closed.buttons.size()) return;
    if (auto& onPress = closed.buttons[*pressed].onPress) UncaughtErrors::runGuarded(onPress);
}

}  // namespace lumi
