#pragma once

#include <memory>
#include <string>

#include "controls/layout/extensions/ITextFilter.h"
#include "controls/layout/extensions/TextRendererFactory.h"
#include "platform/ui/Label.h"

namespace lumi {

// The layout label: the kit's label with a factory object that chooses its text renderer, a
// filter that every text assigned afterwards passes through, and the font name of its styles.
class Label : public ui::Label {
public:
    // None: the kit's default renderer, which the theme sets to the text-field renderer.
    const std::shared_ptr<const TextRendererFactory>& textRendererFactoryObject() const { return factoryObject_; }
    void setTextRendererFactoryObject(std::shared_ptr<const TextRendererFactory> factory);

    // A text already shown is not filtered again.
    const std::shared_ptr<const ITextFilter>& textFilter() const { return filter_; }
    void setTextFilter(std::shared_ptr<const ITextFilter> filter) { filter_ = std::move(filter); }
    // Shows the text through the filter; text() reads what is shown.
    void setText(std::string text) override;

    // The font name held in the font styles; the label keeps no copy.
    std::string font();
    void setFont(std::string name);

    static ui::StyleClass& globalStyles();
    const ui::StyleClass& styleClass() const override { return globalStyles(); }

private:
    std::shared_ptr<const TextRendererFactory> factoryObject_;
    std::shared_ptr<const ITextFilter> filter_;
};

}  // namespace lumi
