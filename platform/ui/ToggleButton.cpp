/*
 * Adds a kept selection to Button. Taps and code both change it through setIsSelected(), and
 * decorate() works it into the state name.
 */
#include "platform/ui/ToggleButton.h"

namespace lumi::ui {

StyleClass& ToggleButton::globalStyles() {
    // Looks like a button unless the theme says otherwise.
    static StyleClass styles("ToggleButton", &Button::globalStyles());
    return styles;
}

void ToggleButton::setIsSelected(bool selected) {
    if (refusesWrites() || selected == selected_) return;
    selected_ = selected;
    invalidate(Invalidation::SELECTED);
    // decorate() reads selected_, so this follows the write; it precedes the event so that
    // listeners run after the refresh.
    refreshState();
    dispatchEventWith(Event::CHANGE);
}

bool ToggleButton::isKnownState(std::string_view state) const {
    return Button::isKnownState(state) || state == STATE_UP_AND_SELECTED || state == STATE_DOWN_AND_SELECTED ||
           state == STATE_HOVER_AND_SELECTED || state == STATE_DISABLED_AND_SELECTED;
}

void ToggleButton::trigger() {
    // "triggered" first, then the flip and its "change".
    Button::trigger();
    // A listener to the trigger may have disposed the button.
    if (toggle_ && !isDisposed()) setIsSelected(!selected_);
}

std::string ToggleButton::decorate(std::string_view baseState) const {
    return selected_ ? std::string(baseState) + "AndSelected" : std::string(baseState);
}

}  // namespace lumi::ui
