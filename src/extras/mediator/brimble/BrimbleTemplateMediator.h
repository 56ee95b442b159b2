#pragma once

#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The charge-meter game's controller: the game runs its flow itself, so this only hands the
// screen to the context.
class BrimbleTemplateMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override;
};

}  // namespace lumi
