#include "lobby/mediator/superWheel/SuperWheelMediator.h"

#include "lobby/view/superWheel/SuperWheelView.h"

namespace lumi {

std::shared_ptr<BaseLayoutView> SuperWheelMediator::getView() {
    auto view = injectedView<SuperWheelView>();
    view_ = view;
    return view;
}

void SuperWheelMediator::layoutComplete() {
    // A turn that came before the layout was complete has shown it already.
    if (auto view = view_.lock(); view && !view->showing()) view->setVisible(false);
}

}  // namespace lumi
