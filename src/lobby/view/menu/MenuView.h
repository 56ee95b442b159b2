#pragma once

#include <memory>
#include <string_view>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

namespace ui {
class Label;
class TextInput;
class ToggleButton;
}  // namespace ui

// The settings menu, a pop-up of every HUD bar (its sub-screen "Menu", built from
// "Menu_layout"): the player id field "VantId", the version label "VersionNumber", the sound
// switch "SoundToggle", and the two parts "Like" (away from slot machines) and "Paytable" (at
// them). Its buttons are found by the controller, MenuMediator, which does the work.
class MenuView : public BaseLayoutView {
public:
    static constexpr std::string_view CLASS_NAME = "MenuView";
    static constexpr std::string_view NAME = "Menu";
    static constexpr std::string_view LAYOUT = "Menu_layout";

    MenuView();

    // Each is none before the layout is built, or when the layout lacks it (or holds another
    // kind of control under the name).
    std::shared_ptr<ui::TextInput> vantId();
    std::shared_ptr<ui::Label> versionNumber();
    std::shared_ptr<ui::ToggleButton> soundToggle();
    std::shared_ptr<DisplayObject> like();
    std::shared_ptr<DisplayObject> paytable();
};

}  // namespace lumi
