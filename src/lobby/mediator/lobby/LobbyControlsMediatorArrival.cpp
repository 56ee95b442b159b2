// The lobby HUD's arrival in the lobby and its first start.

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "lobby/mediator/lobby/LobbyControlsMediator.h"
#include "lobby/view/lobby/IMyTournamentsView.h"
#include "lobby/view/lobby/LobbyControlsView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {

// The one entry point of the arrival. What it runs here: the HUD's subscriptions and buttons,
// the first start, and the idle animations with the bank and missions icons. The rest of the
// arrival (the list's slide with the pop-up queue held meanwhile, the store offer, the
// promotions of the moment and the lingering rewards) joins it here.
void LobbyControlsMediator::beginArrival() {
    if (arrivalBegun_) return;
    arrivalBegun_ = true;
    subscribe();
    wire("SuperWheelButton", &LobbyControlsMediator::openSuperWheel);
    wire("MissionsButton", &LobbyControlsMediator::openChallenges);
    wire("HourlyPrizeButton", &LobbyControlsMediator::onHourlyPrizePressed);
    if (started_) firstStart();
    auto view = lobbyControls();
    if (!view) return;
    if (view->dailyPrizeSkeleton()) view->dailyPrizeSkeleton()->playAnimation("DailyPrize_Idle", true);
    refreshBank();
    if (view->moreGamesSkeleton()) view->moreGamesSkeleton()->playAnimation("animation", true);
    refreshMissions();
}

void LobbyControlsMediator::subscribe() {
    auto on = [this](const std::shared_ptr<BaseSignal>& signal, void (LobbyControlsMediator::*step)()) {
        if (!signal) return;
        addControlSignalListener(*signal,
                                 ListenerManager::signalListener([call = alive(step)](const ValueList&) { call(); }));
    };
    on(playerDataCommand_, &LobbyControlsMediator::tick);
    on(playerDataCommand_, &LobbyControlsMediator::refreshBank);
    on(promotionsUpdated_, &LobbyControlsMediator::refreshDeals);
    on(promotionsUpdated_, &LobbyControlsMediator::playBuyButtonSkeleton);
    on(bankPurchased_, &LobbyControlsMediator::refreshBank);
    on(checkChallengeProgress_, &LobbyControlsMediator::refreshMissions);
}

void LobbyControlsMediator::firstStart() {
    tick();
    if (auto scheduler = localProcessManager()) {
        scheduler->timedCallNamed(alive(&LobbyControlsMediator::tick), 1, TICK);
        scheduler->delayCall(alive(&LobbyControlsMediator::refreshFacebookConnect), 0.5);
    }
    if (player() && player()->dailyPrizeWheelAvailable()) queueDailyWheel();
    if (player() && !player()->hasSeenLobby()) {
        auto view = lobbyControls();
        auto lobby = view ? view->lobbyView() : nullptr;
        if (auto tournaments = lobby ? std::dynamic_pointer_cast<IMyTournamentsView>(lobby->myTournamentsView()) : nullptr) {
            tournaments->onRefresh(true);
        }
    }
}

// After a guest connected: the login promotions. The lingering rewards' check joins it here.
void LobbyControlsMediator::offerLoginPromotions() { queuePromotions(LOGIN_PROMOTIONS_POPUP, LOGIN_TRIGGER); }

}  // namespace lumi
