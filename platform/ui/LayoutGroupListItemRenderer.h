#pragma once

#include "platform/ui/IListItemRenderer.h"
#include "platform/ui/LayoutGroup.h"

namespace lumi::ui {

// A list item renderer that is a kit layout group: its children are whatever its hooks put
// into it (a page's view, a column of a carousel), placed by its layout.
class LayoutGroupListItemRenderer : public LayoutGroup, public IListItemRenderer {
public:
    Control& control() override { return *this; }
    void dispose() override;

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }
};

}  // namespace lumi::ui
