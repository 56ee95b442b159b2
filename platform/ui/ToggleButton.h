#pragma once

#include <string_view>

#include "platform/ui/Button.h"

namespace lumi::ui {

// A button that keeps a selection: each trigger flips `isSelected` (unless it is not a
// toggle), and every change of the selection, by a tap or in code, dispatches "change" once; a
// write of the value it already has changes nothing. While selected its states are
// "upAndSelected", "downAndSelected", "hoverAndSelected" and "disabledAndSelected".
class ToggleButton : public Button {
public:
    static constexpr std::string_view STATE_UP_AND_SELECTED = "upAndSelected";
    static constexpr std::string_view STATE_DOWN_AND_SELECTED = "downAndSelected";
    static constexpr std::string_view STATE_HOVER_AND_SELECTED = "hoverAndSelected";
    static constexpr std::string_view STATE_DISABLED_AND_SELECTED = "disabledAndSelected";

    bool isSelected() const override { return selected_; }
    void setIsSelected(bool selected);
    bool isToggle() const { return toggle_; }
    void setIsToggle(bool on) { toggle_ = on; }

    bool isKnownState(std::string_view state) const override;

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void trigger() override;
    std::string decorate(std::string_view baseState) const override;

private:
    bool selected_ = false;
    bool toggle_ = true;
};

}  // namespace lumi::ui
