#include "controls/layout/extensions/ToggleButton.h"

namespace lumi {

ui::StyleClass& ToggleButton::globalStyles() {
    // Looks like the kit's toggle unless the theme styles layout toggles of their own.
    static ui::StyleClass styles("layout.extensions.ToggleButton", &ui::ToggleButton::globalStyles());
    return styles;
}

}  // namespace lumi
