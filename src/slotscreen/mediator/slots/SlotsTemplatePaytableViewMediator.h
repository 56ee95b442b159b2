#pragma once

#include <memory>

#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class BaseSignal;
class SlotsTemplatePaytableView;
class SoundManager;

// The paytable's controller: hidden once laid out; "ShowPaytableSignal" (page) sets the page
// and shows it; either close button hides it, clicks and dispatches "PaytableClosedSignal";
// the arrows page through the help pages.
class SlotsTemplatePaytableViewMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* CLOSE_SOUND = "UI_Global_Click_Default";

    void inject(Injector& in) override;

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void registerListeners() override;
    void layoutComplete() override;

private:
    std::shared_ptr<SlotsTemplatePaytableView> paytable() const;
    void show(int32_t page);
    void close();
    void onLeft();
    void onRight();
    EventListener pressed(void (SlotsTemplatePaytableViewMediator::*step)());

    std::shared_ptr<BaseSignal> showPaytable_, paytableClosed_;
    std::shared_ptr<SoundManager> sounds_;
};

}  // namespace lumi
