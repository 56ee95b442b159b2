/*
 * Shows a machine's paytable and hangs the theme's help pages into it. Injection supplies the spec
 * store, post-construction looks the spec up, and the finished layout triggers the building of the
 * page strip. Page reads and arrow presses are passed on to that strip; while there is none, the
 * page is 0 and the arrows do nothing.
 */
#include "slotscreen/view/slots/SlotsTemplatePaytableView.h"

#include <exception>
#include <string>

#include "core/error/ErrorReporting.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/inject/Injector.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsUtil.h"
#include "slotscreen/view/slots/SlotsTemplatePaytablePageView.h"

namespace lumi {

SlotsTemplatePaytableView::SlotsTemplatePaytableView(int32_t specId) : specId_(specId) {
    setName(NAME);
    setLayoutName(LAYOUT_NAME);
    _showActivity = false;
}

SlotsTemplatePaytableView::~SlotsTemplatePaytableView() = default;

void SlotsTemplatePaytableView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(specs_);
}

void SlotsTemplatePaytableView::postConstruct() {
    // A spec that is already there is kept. The lookup comes before the base class's step, so the
    // spec is set when that runs.
    if (!spec_ && specs_) spec_ = SlotsUtil::getSlotsSpec(*specs_, specId_);
    BaseLayoutView::postConstruct();
}

void SlotsTemplatePaytableView::layoutComplete() {
    BaseLayoutView::layoutComplete();
    buildPages();
}

void SlotsTemplatePaytableView::buildPages() {
    auto host = std::dynamic_pointer_cast<DisplayObjectContainer>(getControl(HELP_PAGES));
    const LoadedLayout found = loadLayout(HELP_PAGES_LAYOUT);
    // Without the host control or the pages' layout the paytable simply stays without pages.
    if (!host || !found.layout) return;
    // The strip keeps this pointer weakly, so parent and child do not hold each other alive.
    // sharedFromThis needs the paytable to be owned by a shared pointer already.
    auto strip = std::make_shared<SlotsTemplatePaytablePageView>(
        std::static_pointer_cast<SlotsTemplatePaytableView>(sharedFromThis()));
    // Set before load, so that the bundle is in place while the children are built.
    strip->setResourceBundle(found.resourceBundle);
    try {
        strip->load(found.layout->data());
    } catch (const std::exception& e) {
        // A theme's bad pages cost the pages, not the paytable.
        ErrorReporting::current().reportClientError("SlotsTemplatePaytableView",
                                                    std::string("The help pages cannot be built: ") + e.what(),
                                                    std::nullopt, std::nullopt, Value::null());
        strip->dispose();
        return;
    }
    strip->takeScrollContainer();
    // Assigned only after a successful load, so the arrows never reach a strip that was disposed
    // above.
    pageView_ = strip;
    host->addChild(strip);
}

int32_t SlotsTemplatePaytableView::page() const { return pageView_ ? pageView_->page() : 0; }

void SlotsTemplatePaytableView::setPage(int32_t page) {
    if (pageView_) pageView_->setPage(page);
}

void SlotsTemplatePaytableView::onLeftArrow() {
    if (pageView_) pageView_->left();
}

void SlotsTemplatePaytableView::onRightArrow() {
    if (pageView_) pageView_->right();
}

}  // namespace lumi
