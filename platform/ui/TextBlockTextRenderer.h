#pragma once

#include "platform/ui/TextFieldTextRenderer.h"

namespace lumi::ui {

// A text-field renderer for plain text only: its text is never read as HTML.
class TextBlockTextRenderer : public TextFieldTextRenderer {
public:
    void setIsHTML(bool) override {}

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }
};

}  // namespace lumi::ui
