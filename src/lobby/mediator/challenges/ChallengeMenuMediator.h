#pragma once

#include <memory>

#include "lobby/view/challenges/ChallengeMenuView.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The controller of the challenges pop-up: it hides the screen when its layout is complete; the
// screen wires itself to its signals and services.
class ChallengeMenuMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<ChallengeMenuView>(); }
    void layoutComplete() override {
        if (auto view = getView()) view->setVisible(false);
    }
};

}  // namespace lumi
