#include "platform/ui/ScrollContainer.h"

#include "platform/ui/Layout.h"

namespace lumi::ui {

StyleClass& ScrollContainer::globalStyles() {
    static StyleClass styles("ScrollContainer", &Scroller::globalStyles());
    return styles;
}

ScrollContainer::ScrollContainer() : ScrollContainer(std::make_shared<LayoutViewPort>()) {}

ScrollContainer::ScrollContainer(std::shared_ptr<LayoutViewPort> content) : Scroller(content), content_(std::move(content)) {
    // Listens to the container itself; "added" bubbles from every descendant, and only the
    // container's direct children that are not its own parts move.
    addEventListener(Event::ADDED, [this](Event& e) {
        auto* child = e.targetAs<DisplayObject>();
        if (!child || child->parentPointer() != this || isOwnPart(child)) return;
        content_->addChild(child->sharedFromThis());
    });
}

ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::setLayout(std::shared_ptr<Layout> layout) {
    if (refusesWrites()) return;
    content_->setLayout(std::move(layout));
}

}  // namespace lumi::ui
