/*
 * Shows a list item as a button label, and empties the label when the renderer is handed no item.
 */
#include "platform/ui/ListItemRenderer.h"

#include "platform/value/NumberText.h"

namespace lumi::ui {

StyleClass& ListItemRenderer::globalStyles() {
    static StyleClass styles("ListItemRenderer", &Button::globalStyles());
    return styles;
}

// A "label" member wins even when it is neither text nor number; the result is then empty, with no
// fallback to the item itself.
std::string ListItemRenderer::labelOf(const Value& item) {
    const Value& label = item["label"];
    const Value& shown = label.isUndefined() ? item : label;
    if (auto text = shown.asString()) return std::string(*text);
    if (auto number = shown.asNumber()) return NumberText::format(*number);
    return {};
}

void ListItemRenderer::onDataChange(const std::optional<Value>& item) { setLabel(item ? labelOf(*item) : std::string()); }

// The hook runs while the button is still intact, and the guard keeps it to one run.
void ListItemRenderer::dispose() {
    if (isDisposed()) return;
    runDisposeHook();
    Button::dispose();
}

}  // namespace lumi::ui
