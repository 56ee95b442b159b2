#pragma once

#include <cstddef>
#include <optional>

#include "platform/device/NativeAlert.h"

namespace lumi {

// What puts an alert in front of the player: the system's message box, or a scripted
// answerer in headless runs and tests.
class IAlertPresenter {
public:
    virtual ~IAlertPresenter() = default;
    // The alert becomes the one on screen.
    virtual void open(const NativeAlert& alert) = 0;
    // The index of the button pressed on the open alert, once there is one.
    virtual std::optional<std::size_t> answer() = 0;
};

}  // namespace lumi
