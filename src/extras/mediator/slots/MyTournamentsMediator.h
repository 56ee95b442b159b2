#pragma once

#include <memory>

#include "extras/view/slots/MyTournamentsView.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The controller of the my-tournaments pop-up: it hides the pop-up once its layout is
// complete, so that it shows only when the pop-up queue asks.
class MyTournamentsMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<MyTournamentsView>(); }
    void layoutComplete() override {
        if (auto view = getView()) view->setVisible(false);
    }
};

}  // namespace lumi
