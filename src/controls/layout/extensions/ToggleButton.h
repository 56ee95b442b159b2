#pragma once

#include "controls/layout/extensions/FeedbackButton.h"
#include "platform/ui/ToggleButton.h"

namespace lumi {

// The layout toggle button: the kit's toggle with a click sound and a statistics counter,
// which it records only when the counter names both a category and an action.
class ToggleButton : public FeedbackButton<ui::ToggleButton> {
public:
    ToggleButton() : FeedbackButton(ClickFeedback::CounterRule::CategoryAndAction) {}

    static ui::StyleClass& globalStyles();
    const ui::StyleClass& styleClass() const override { return globalStyles(); }
};

}  // namespace lumi
