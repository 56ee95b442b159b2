/*
 * Gives this renderer its own style class, falling back to the text-field renderer's.
 */
#include "platform/ui/TextBlockTextRenderer.h"

namespace lumi::ui {

StyleClass& TextBlockTextRenderer::globalStyles() {
    static StyleClass styles("TextBlockTextRenderer", &TextFieldTextRenderer::globalStyles());
    return styles;
}

}  // namespace lumi::ui
