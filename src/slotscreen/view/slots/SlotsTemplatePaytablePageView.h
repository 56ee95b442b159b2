#pragma once

#include <cstdint>
#include <memory>

#include "screen/view/LayoutSubView.h"

namespace lumi {

class SlotMachineSpec;
class SlotsTemplatePaytableView;
namespace ui {
class ScrollContainer;
}

// The strip of a paytable's help pages, built from the theme's "HelpPages_layout": the first
// child of the layout is a horizontally paging scroll container, one page per help page.
class SlotsTemplatePaytablePageView : public LayoutSubView {
public:
    explicit SlotsTemplatePaytablePageView(std::weak_ptr<SlotsTemplatePaytableView> paytableView);
    ~SlotsTemplatePaytablePageView() override;

    std::shared_ptr<SlotsTemplatePaytableView> paytableView() const { return paytableView_.lock(); }
    // The paytable's spec.
    std::shared_ptr<SlotMachineSpec> spec() const;

    // Once built: the first child becomes the scroll container, at the strip's origin.
    void takeScrollContainer();
    const std::shared_ptr<ui::ScrollContainer>& scrollContainer() const { return scroller_; }

    // The horizontal page; writing jumps there (vertical page 0). The container keeps the
    // page within the pages it has.
    int32_t page() const;
    void setPage(int32_t page);
    // The next or the previous page with the container's page animation, wrapping at the ends.
    void right();
    void left();

private:
    std::weak_ptr<SlotsTemplatePaytableView> paytableView_;
    std::shared_ptr<ui::ScrollContainer> scroller_;
};

}  // namespace lumi
