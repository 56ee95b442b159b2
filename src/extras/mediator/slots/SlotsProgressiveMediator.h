#pragma once

#include <memory>

#include "extras/view/slots/SlotsProgressiveView.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The progressive banner's controller: the screen's base behaviour, nothing more.
class SlotsProgressiveMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<SlotsProgressiveView>(); }
};

}  // namespace lumi
