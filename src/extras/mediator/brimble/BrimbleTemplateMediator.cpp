/*
 * Names BrimbleTemplateView as the screen type that the base mediator gets through getView.
 */
#include "extras/mediator/brimble/BrimbleTemplateMediator.h"

#include "extras/view/brimble/BrimbleTemplateView.h"

namespace lumi {

std::shared_ptr<BaseLayoutView> BrimbleTemplateMediator::getView() { return injectedView<BrimbleTemplateView>(); }

}  // namespace lumi
