#include "platform/ui/LayoutGroupListItemRenderer.h"

namespace lumi::ui {

StyleClass& LayoutGroupListItemRenderer::globalStyles() {
    static StyleClass styles("LayoutGroupListItemRenderer", &LayoutGroup::globalStyles());
    return styles;
}

void LayoutGroupListItemRenderer::dispose() {
    if (isDisposed()) return;
    // The hook first: a renderer that borrowed its content gives it back before the group
    // disposes its children.
    runDisposeHook();
    LayoutGroup::dispose();
}

}  // namespace lumi::ui
