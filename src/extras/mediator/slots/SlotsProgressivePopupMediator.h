#pragma once

#include <memory>

#include "extras/view/slots/SlotsProgressivePopupView.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// Hides the progressive pop-up when its layout is complete; only its onShow shows it.
class SlotsProgressivePopupMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<SlotsProgressivePopupView>(); }
    void layoutComplete() override {
        if (auto view = injectedView<SlotsProgressivePopupView>()) view->setVisible(false);
    }
};

}  // namespace lumi
