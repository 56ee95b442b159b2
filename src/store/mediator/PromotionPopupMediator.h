#pragma once

#include <memory>

#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The promotion pop-up's controller: the pop-up leads itself (the promotions service shows it
// and hears its answer), so its controller only names its screen.
class PromotionPopupMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override;
};

}  // namespace lumi
