#pragma once

#include "controls/layout/extensions/FeedbackButton.h"
#include "platform/ui/Button.h"

namespace lumi {

// The layout push button: the kit's button with a click sound and a statistics counter,
// which it records whether or not the counter names a category and an action.
class Button : public FeedbackButton<ui::Button> {
public:
    Button() : FeedbackButton(ClickFeedback::CounterRule::AnyCounter) {}

    static ui::StyleClass& globalStyles();
    const ui::StyleClass& styleClass() const override { return globalStyles(); }
};

}  // namespace lumi
