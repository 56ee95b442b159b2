#pragma once

#include <memory>

#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class BankView;

// The bank pop-up's controller: the pop-up leads itself (it is a purchase screen), so
// its controller only keeps it hidden from the moment its layout is complete until the pop-up
// queue's turn comes.
class BankMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;

private:
    std::weak_ptr<BankView> view_;
};

}  // namespace lumi
