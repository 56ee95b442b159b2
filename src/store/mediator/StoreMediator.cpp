#include "store/mediator/StoreMediator.h"

#include "store/view/StoreView.h"

namespace lumi {

std::shared_ptr<BaseLayoutView> StoreMediator::getView() {
    auto view = injectedView<StoreView>();
    view_ = view;
    return view;
}

void StoreMediator::layoutComplete() {
    // A turn that came before the layout was complete has shown it already.
    if (auto view = view_.lock(); view && !view->holdsTurn()) view->setVisible(false);
}

}  // namespace lumi
