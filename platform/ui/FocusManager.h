#pragma once

#include <memory>

#include "platform/event/ScopedConnection.h"

namespace lumi {
class Stage;
}

namespace lumi::ui {

class Control;

// The control of a stage that has the focus. A touch that begins on a focusable control (or
// inside one) gives it the focus; a touch anywhere else takes the focus away. The control that
// loses the focus hears "focusOut", the one that gains it "focusIn" (neither bubbles). Key and
// text events of the stage reach the control with the focus (Control::focusedKey and
// focusedText). Held weakly: a disposed control loses the focus and hears nothing more.
class FocusManager {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    static std::shared_ptr<FocusManager> forStage(Stage& stage);
    // Forgets a control in every stage's manager (it is being disposed).
    static void forget(const Control* control);

    explicit FocusManager(Stage& stage);

    std::shared_ptr<Control> focus() const { return focus_.lock(); }
    // None takes the focus away.
    void setFocus(const std::shared_ptr<Control>& control);

private:
    std::weak_ptr<Control> focus_;
    ScopedConnection touches_;
    ScopedConnection keys_;
    ScopedConnection text_;
};

}  // namespace lumi::ui
