#pragma once

#include <memory>

#include "lobby/view/ChipSpinView.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The controller of the chip-spin overlay: the screens' base controller and nothing more, as
// the overlay does its work when it is asked for a flight.
class ChipSpinMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<ChipSpinView>(); }
};

}  // namespace lumi
