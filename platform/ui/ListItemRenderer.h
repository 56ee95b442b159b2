#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/IListItemRenderer.h"

namespace lumi::ui {

// The list's default renderer: a button whose label is the item as text (an item with a
// "label" member shows that member; a text or a number shows itself; anything else nothing).
class ListItemRenderer : public Button, public IListItemRenderer {
public:
    Control& control() override { return *this; }
    void dispose() override;

    // The text the default renderer shows for an item.
    static std::string labelOf(const Value& item);

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void onDataChange(const std::optional<Value>& item) override;
};

}  // namespace lumi::ui
