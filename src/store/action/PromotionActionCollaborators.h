#pragma once

#include <memory>

namespace lumi {

class BaseSignal;
class DelayedEventsModel;
class DisplayMessageBoxSignal;
class IAdService;
class IFacebookService;
class IGameScreenSpecs;
class ILoginService;
class IPlayerService;
class IPromotionsService;
class IPushNotificationService;
class ISlotsService;
class ISoundManager;
class ITableService;
class IVideoPokerService;
class IViralService;
class Injector;
class PopupQueue;
class SlotsBankModel;
class SystemBrowser;
class VTGSlotsPlayerModel;

// What the promotion actions reach: the game's services and models and the named signals the
// actions dispatch. Any of them may be missing; an action that needs a missing one does
// nothing (a flow that needs one ends as if it failed).
struct PromotionActionCollaborators {
    std::shared_ptr<PopupQueue> popupQueue;
    std::shared_ptr<IPromotionsService> promotions;
    std::shared_ptr<IPlayerService> players;
    std::shared_ptr<VTGSlotsPlayerModel> player;
    std::shared_ptr<IFacebookService> facebook;
    std::shared_ptr<ILoginService> login;
    std::shared_ptr<ISlotsService> slots;
    std::shared_ptr<SlotsBankModel> slotsBank;
    std::shared_ptr<ITableService> tables;
    std::shared_ptr<IVideoPokerService> videoPoker;
    std::shared_ptr<IGameScreenSpecs> gameSpecs;
    std::shared_ptr<IViralService> viral;
    std::shared_ptr<IAdService> ads;
    // None where the device has no push service.
    std::shared_ptr<IPushNotificationService> push;
    std::shared_ptr<ISoundManager> sounds;
    std::shared_ptr<DelayedEventsModel> delayedEvents;
    std::shared_ptr<SystemBrowser> browser;
    std::shared_ptr<DisplayMessageBoxSignal> messageBox;

    // Pop-up signals, dispatched from the pop-up queue with its done callback.
    std::shared_ptr<BaseSignal> showStore;
    std::shared_ptr<BaseSignal> showChallenges;
    std::shared_ptr<BaseSignal> showSuperWheel;
    std::shared_ptr<BaseSignal> showBank;
    // Navigation.
    std::shared_ptr<BaseSignal> goToTournaments;
    std::shared_ptr<BaseSignal> goToLobby;
    std::shared_ptr<BaseSignal> goToGame;
    std::shared_ptr<BaseSignal> playVideoPoker;
    std::shared_ptr<BaseSignal> playBlackjack;
    // The rest.
    std::shared_ptr<BaseSignal> showSpinner;
    std::shared_ptr<BaseSignal> hideSpinner;
    std::shared_ptr<BaseSignal> checkChallengeProgress;
    std::shared_ptr<BaseSignal> refreshFacebookConnect;

    // Everything the injector holds of the above, signals by their names ("ShowStoreSignal",
    // "GoToLobbySignal", "HideSpinnerSignal" and the others).
    static PromotionActionCollaborators fromInjector(Injector& in);
};

}  // namespace lumi
