// The slot bar's home button, and the re-login and re-seat after a guest connects.
#include <vector>

#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "server/service/IPlayerService.h"
#include "server/service/ISlotsService.h"
#include "slots/model/SlotsBankModel.h"
#include "slotscreen/mediator/slots/SlotsTemplateControlsMediator.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"

namespace lumi {

void SlotsTemplateControlsMediator::onHomeButton() {
    if (showSpinner_) showSpinner_->dispatch();
    auto leave = leave_;
    auto left = [leave](const std::vector<Value>&) {
        if (leave) leave->dispatchAsync(ValueList{});
    };
    // A player at no game has no leave to wait for: the service would send nothing and answer
    // nothing, and the spinner would stay up.
    if (!slots_ || (bank_ && bank_->id == 0)) {
        left({});
        return;
    }
    slots_->leave(left, {});
}

void SlotsTemplateControlsMediator::onFacebookLoginSuccess() {
    const auto token = facebook_ ? facebook_->accessToken() : std::nullopt;
    const auto user = facebook_ ? facebook_->userId() : std::nullopt;
    // The bank's poll would answer for the guest's account while the login changes it.
    if (token && !token->empty() && user && bank_) bank_->stopSlotsBankUpdate();
    ControlsMediator::onFacebookLoginSuccess();
}

void SlotsTemplateControlsMediator::onLoginSuccess() {
    if (!slots_) {
        afterSit();
        return;
    }
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // The box reports the connection, which did succeed, whatever the sit answers; a seat the
    // sit could not restore shows at the next spin.
    auto answered = [weak, players = players_, hide = hideSpinner_](const std::vector<Value>&) {
        if (auto self = std::static_pointer_cast<SlotsTemplateControlsMediator>(weak.lock())) {
            self->afterSit();
            return;
        }
        if (players) players->setDisablePlayerUpdate(false);
        if (hide) hide->dispatch();
    };
    slots_->sit(specId_, answered, answered);
}

void SlotsTemplateControlsMediator::afterSit() {
    refreshFacebook();
    connectedBox();
    if (bank_) bank_->startSlotsBankUpdate();
    if (players_) players_->setDisablePlayerUpdate(false);
    if (hideSpinner_) hideSpinner_->dispatch();
}

void SlotsTemplateControlsMediator::connectedBox() {
    if (!box_) return;
    auto box = std::make_shared<MessageBoxData>();
    box->title = CONNECTED_TITLE;
    box->message = CONNECTED_MESSAGE;
    box->messageBoxType = std::string(MessageBoxType::SCROLL_TEXT);
    box->button1Text = "OK";
    std::weak_ptr<SlotsTemplateControlsView> bar = slotsControlsView();
    box->callbackAction1 = Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>(
        [challenges = checkChallengeProgress_, bar](std::span<const Value>) {
            if (challenges) challenges->dispatch();
            if (auto live = bar.lock()) live->checkFtueSignal().dispatch();
            return Value();
        })));
    box_->dispatch(ValueList{Value(std::shared_ptr<HostObject>(box))});
}

void SlotsTemplateControlsMediator::onLoginFailure() {
    ControlsMediator::onLoginFailure();
    if (bank_) bank_->startSlotsBankUpdate();
}

}  // namespace lumi
