#pragma once

#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The ad panel's mediator: the framework makes a panel visible once its layout is complete,
// so the mediator applies the panel's availability rule again right after.
class IronSourceAdMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;
};

}  // namespace lumi
