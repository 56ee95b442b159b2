#pragma once

#include <string_view>

#include "platform/event/EventDispatcher.h"

namespace lumi::ui {

// What a child tells its parent's layout about itself (anchors, percentages). A change
// dispatches "change", and the parent lays its children out again.
class LayoutData : public EventDispatcher {
public:
    ~LayoutData() override = default;

protected:
    void changed() { dispatchEventWith(Event::CHANGE); }
};

}  // namespace lumi::ui
