#pragma once

#include <memory>

#include "lobby/view/challenges/ChallengeSlideInView.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The controller of the challenge slide-in: it hides the screen when its layout is complete; the
// screen wires itself to its signals and services.
class ChallengeSlideInMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<ChallengeSlideInView>(); }
    void layoutComplete() override {
        if (auto view = getView()) view->setVisible(false);
    }
};

}  // namespace lumi
