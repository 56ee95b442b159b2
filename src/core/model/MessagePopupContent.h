#pragma once

#include <memory>
#include <string>

#include "core/signals/BaseSignal.h"
#include "platform/value/HostObject.h"

namespace lumi {

// The description of a queued message pop-up that a service raises: its texts, how it is shown
// and two signals made with it, one for its button and one for closing it. Nothing displays
// such a pop-up yet: a filled record is dropped, or held and never shown.
struct MessagePopupContent : HostObject {
    std::string title;
    std::string message;
    std::string button;
    std::string cancelButton;
    bool closeButton = false;
    bool bitmapTitleVisible = false;
    bool queueable = true;
    bool modal = true;
    bool persist = false;
    bool useVant = false;
    std::shared_ptr<BaseSignal> buttonSignal = std::make_shared<BaseSignal>();
    std::shared_ptr<BaseSignal> closeSignal = std::make_shared<BaseSignal>();

    std::string describe() const override { return "[MessagePopupContent]"; }
};

}  // namespace lumi
