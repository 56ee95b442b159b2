/*
 * Names MystarosFortuneView as the screen type that the base mediator gets through getView.
 */
#include "extras/mediator/brimble/MystarosFortuneMediator.h"

#include "extras/view/brimble/MystarosFortuneView.h"

namespace lumi {

std::shared_ptr<BaseLayoutView> MystarosFortuneMediator::getView() { return injectedView<MystarosFortuneView>(); }

}  // namespace lumi
