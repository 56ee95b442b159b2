#pragma once

#include <memory>

#include "platform/ui/LayoutViewPort.h"
#include "platform/ui/Scroller.h"

namespace lumi::ui {

class Layout;

// A scroller whose content is its own children, laid out by a kit layout (none: they keep
// their positions). A child added to the container goes to its view port, so code and layout
// files add content as to any container; the view port and the scroll bars stay the
// container's own.
class ScrollContainer : public Scroller {
public:
    ScrollContainer();
    ~ScrollContainer() override;

    const std::shared_ptr<Layout>& layout() const { return content_->layout(); }
    void setLayout(std::shared_ptr<Layout> layout);
    // The content: the children the container shows.
    const std::shared_ptr<LayoutViewPort>& content() const { return content_; }
    int numContentChildren() const { return content_->numChildren(); }

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

private:
    explicit ScrollContainer(std::shared_ptr<LayoutViewPort> content);

    std::shared_ptr<LayoutViewPort> content_;
};

}  // namespace lumi::ui
