#pragma once

#include <memory>

#include "extras/view/slots/SlotsSideBarView.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The controller of the tournament side bar: the screens' base controller, as the frame and
// its content drive themselves.
class SlotsSideBarMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<SlotsSideBarView>(); }
};

}  // namespace lumi
