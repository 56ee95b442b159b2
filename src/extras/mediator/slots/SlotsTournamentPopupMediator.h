#pragma once

#include <memory>

#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The controller of a tournament pop-up of the slot control bar: it hides its pop-up when the
// layout is complete; from then on only the pop-up queue's call shows it.
template <class View>
class SlotsTournamentPopupMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<View>(); }
    void layoutComplete() override {
        if (auto view = injectedView<View>()) view->hidePopup();
    }
};

}  // namespace lumi
