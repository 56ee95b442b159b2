/*
 * Gives the base class the name and layout to work from, and finds the menu's named controls on
 * demand; nothing is cached, so each call asks getControl afresh.
 */
#include "lobby/view/menu/MenuView.h"

#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleButton.h"

namespace lumi {

MenuView::MenuView() {
    setName(std::string(NAME));
    setLayoutName(std::string(LAYOUT));
    _showActivity = false;
}

std::shared_ptr<ui::TextInput> MenuView::vantId() {
    return std::dynamic_pointer_cast<ui::TextInput>(getControl("VantId", true));
}

std::shared_ptr<ui::Label> MenuView::versionNumber() {
    return std::dynamic_pointer_cast<ui::Label>(getControl("VersionNumber", true));
}

std::shared_ptr<ui::ToggleButton> MenuView::soundToggle() {
    return std::dynamic_pointer_cast<ui::ToggleButton>(getControl("SoundToggle", true));
}

// Returned uncast, so a control of whatever kind is accepted under this name, unlike the typed
// lookups above.
std::shared_ptr<DisplayObject> MenuView::like() { return getControl("Like", true); }

std::shared_ptr<DisplayObject> MenuView::paytable() { return getControl("Paytable", true); }

}  // namespace lumi
