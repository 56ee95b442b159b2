#include "controls/layout/extensions/Button.h"

namespace lumi {

ui::StyleClass& Button::globalStyles() {
    // Looks like the kit's button unless the theme styles layout buttons of their own.
    static ui::StyleClass styles("layout.extensions.Button", &ui::Button::globalStyles());
    return styles;
}

}  // namespace lumi
