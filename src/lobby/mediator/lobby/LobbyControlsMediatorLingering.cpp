// The rewards still waiting in the inbox when the player arrives in the lobby: super-wheel and
// ad rewards in chip boxes, level-up awards in the slide-in.

#include <memory>
#include <utility>
#include <vector>

#include "core/enum/MessageBoxType.h"
#include "core/model/DelayedEventsModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/ShowMultiLevelUpSignal.h"
#include "core/util/PopupQueue.h"
#include "lobby/mediator/lobby/LobbyControlsMediator.h"
#include "lobby/util/RewardClaim.h"
#include "platform/value/Array.h"
#include "server/dataModel/AdViewPendingReward.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {

void LobbyControlsMediator::checkLingeringRewards() {
    // Pending-reward events that waited for the lobby join the inbox first.
    if (delayedEvents_) delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_SWITCH_LOBBY);
    const auto& model = player();
    if (!model || !model->pendingRewards) return;
    std::vector<std::shared_ptr<PendingReward>> levelUps, superWheel, ads, competitions;
    for (const auto& reward : *model->pendingRewards) {
        if (std::dynamic_pointer_cast<LevelUpPendingAward>(reward)) {
            levelUps.push_back(reward);
        } else if (std::dynamic_pointer_cast<SuperWheelPendingReward>(reward)) {
            superWheel.push_back(reward);
        } else if (std::dynamic_pointer_cast<AdViewPendingReward>(reward)) {
            ads.push_back(reward);
        } else if (std::dynamic_pointer_cast<CompetitionPendingReward>(reward)) {
            // Competition rewards have their own pop-ups in the variant that has them.
            competitions.push_back(reward);
        }
    }
    if (!superWheel.empty()) queueLingeringBox(LINGERING_SUPER_POPUP, std::move(superWheel), "SUPER WHEEL", "YOU WON");
    if (!ads.empty()) queueLingeringBox(LINGERING_AD_POPUP, std::move(ads), "AD REWARDS", "YOU RECEIVED");
    if (!levelUps.empty() && popupQueue()) {
        std::vector<Value> awards;
        awards.reserve(levelUps.size());
        for (const auto& award : levelUps) awards.emplace_back(std::static_pointer_cast<HostObject>(award));
        std::weak_ptr<ShowMultiLevelUpSignal> signal = showMultiLevelUp_;
        popupQueue()->enqueue(LEVEL_UP_POPUP, [signal, awards = std::move(awards)](PopupQueue::Done done) {
            auto show = signal.lock();
            // Nobody to show them: the queue goes on, the awards wait for the next arrival.
            if (!show || show->numListeners() == 0) {
                done();
                return;
            }
            show->dispatch(ValueList{Value(Array::make(awards)), FunctionValue::ofAction(std::move(done))});
        });
    }
}

// The box opens when its turn comes and hands the queue on at once; the message box shows one
// box at a time, so a box asked for while another is open is dropped and its rewards wait in
// the inbox for the next arrival.
void LobbyControlsMediator::queueLingeringBox(const char* name, std::vector<std::shared_ptr<PendingReward>> rewards,
                                              const char* title, const char* message) {
    if (!popupQueue()) return;
    std::weak_ptr<IPlayerService> players = players_;
    std::weak_ptr<VTGSlotsPlayerModel> model = player();
    std::weak_ptr<IViralService> viral = viral_;
    std::weak_ptr<DisplayMessageBoxSignal> boxes = messageBox_;
    std::weak_ptr<BaseSignal> refresh = playerDataCommand_;
    popupQueue()->enqueue(name, [players, model, viral, boxes, refresh, rewards = std::move(rewards), title,
                                 message](PopupQueue::Done done) {
        if (auto signal = boxes.lock()) {
            const RewardClaim claim(players, model, viral);
            auto box = claim.chipBoxBookedOnAnswer(MessageBoxType::STORE_CONFIRMATION, rewards, [refresh] {
                if (auto command = refresh.lock()) command->dispatch();
            });
            box->title = title;
            box->message = message;
            box->button1Text = COLLECT_TEXT;
            signal->dispatch(ValueList{Value(std::shared_ptr<HostObject>(box))});
        }
        done();
    });
}

}  // namespace lumi
