/*
 * Turns the pages of a help strip by passing each request on to a scroll container.
 * takeScrollContainer has to run once the children exist; before that, or when the first child is
 * of another kind, the page reads as 0 and moves do nothing. The paytable is held weakly, so spec
 * gives null after it is gone.
 */
#include "slotscreen/view/slots/SlotsTemplatePaytablePageView.h"

#include "platform/ui/ScrollContainer.h"
#include "slotscreen/view/slots/SlotsTemplatePaytableView.h"

namespace lumi {

SlotsTemplatePaytablePageView::SlotsTemplatePaytablePageView(std::weak_ptr<SlotsTemplatePaytableView> paytableView)
    : paytableView_(std::move(paytableView)) {}

SlotsTemplatePaytablePageView::~SlotsTemplatePaytablePageView() = default;

std::shared_ptr<SlotMachineSpec> SlotsTemplatePaytablePageView::spec() const {
    auto paytable = paytableView();
    return paytable ? paytable->spec() : nullptr;
}

void SlotsTemplatePaytablePageView::takeScrollContainer() {
    scroller_ = numChildren() > 0 ? std::dynamic_pointer_cast<ui::ScrollContainer>(getChildAt(0)) : nullptr;
    if (scroller_) {
        scroller_->setX(0);
        scroller_->setY(0);
    }
}

int32_t SlotsTemplatePaytablePageView::page() const { return scroller_ ? scroller_->horizontalPageIndex() : 0; }

void SlotsTemplatePaytablePageView::setPage(int32_t page) {
    if (scroller_) scroller_->scrollToPageIndex(page, 0, 0.0);
}

void SlotsTemplatePaytablePageView::right() {
    if (!scroller_) return;
    const int count = scroller_->horizontalPageCount();
    if (count <= 0) return;
    // Wraps forward: with 4 pages, index 3 gives (3 + 1) % 4 = 0. The check above keeps the
    // remainder from dividing by zero.
    scroller_->scrollToPageIndex((scroller_->horizontalPageIndex() + 1) % count, 0);
}

void SlotsTemplatePaytablePageView::left() {
    if (!scroller_) return;
    const int count = scroller_->horizontalPageCount();
    if (count <= 0) return;
    const int index = scroller_->horizontalPageIndex();
    // Wraps backward without a negative index: with 4 pages, index 0 goes to 3.
    scroller_->scrollToPageIndex(index <= 0 ? count - 1 : index - 1, 0);
}

}  // namespace lumi
