/*
 * Hands the injected pop-up view to the base class as its layout.
 */
#include "store/mediator/PromotionPopupMediator.h"

#include "store/view/PromotionPopupView.h"

namespace lumi {

std::shared_ptr<BaseLayoutView> PromotionPopupMediator::getView() { return injectedView<PromotionPopupView>(); }

}  // namespace lumi
