#include "store/mediator/BankMediator.h"

#include "store/view/BankView.h"

namespace lumi {

std::shared_ptr<BaseLayoutView> BankMediator::getView() {
    auto view = injectedView<BankView>();
    view_ = view;
    return view;
}

void BankMediator::layoutComplete() {
    // A turn that came before the layout was complete has shown it already.
    if (auto view = view_.lock(); view && !view->holdsTurn()) view->setVisible(false);
}

}  // namespace lumi
