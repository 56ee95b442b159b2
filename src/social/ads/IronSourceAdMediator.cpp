/*
 * Supplies the injected ad panel as the mediator's view and reapplies its availability rule when
 * layout completes.
 */
#include "social/ads/IronSourceAdMediator.h"

#include "social/ads/IronSourceAdView.h"

namespace lumi {

std::shared_ptr<BaseLayoutView> IronSourceAdMediator::getView() { return injectedView<IronSourceAdView>(); }

void IronSourceAdMediator::layoutComplete() {
    if (auto view = std::dynamic_pointer_cast<IronSourceAdView>(screen())) view->applyAvailability();
}

}  // namespace lumi
