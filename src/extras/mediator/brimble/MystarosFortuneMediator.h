#pragma once

#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

// The themed charge-meter game's controller: like the plain game's, it only hands the screen to
// the context.
class MystarosFortuneMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override;
};

}  // namespace lumi
