/*
 * Gathers the services, models and signals that the promotion actions use into one struct of
 * shared pointers. Services and models are looked up by their type alone, while signals are looked
 * up by name, because many fields share the type BaseSignal. PromotionActions::create calls this
 * once for a table, and the flows then keep the struct for their whole life. A lookup that finds
 * nothing is not reported: the field stays null, so code that uses a field has to test it first.
 */
#include "store/action/PromotionActionCollaborators.h"

#include "core/model/DelayedEventsModel.h"
#include "core/service/IAdService.h"
#include "core/service/IFacebookService.h"
#include "core/service/IPromotionsService.h"
#include "core/service/IPushNotificationService.h"
#include "core/service/ISoundManager.h"
#include "core/service/IViralService.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/device/SystemBrowser.h"
#include "platform/inject/Injector.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ILoginService.h"
#include "server/service/IPlayerService.h"
#include "server/service/ISlotsService.h"
#include "server/service/ITableGames.h"
#include "slots/model/SlotsBankModel.h"

namespace lumi {

namespace {

// A named signal, whichever signal class it is bound as.
std::shared_ptr<BaseSignal> namedSignal(Injector& in, std::string_view name) {
    // Each signal class is asked for separately, and the first hit is returned as its base
    // pointer. A signal bound as GoToLobbySignal, for example, is found on the fourth try. A name
    // bound as some further class gives null until that class gets a try here.
    std::shared_ptr<BaseSignal> plain;
    if (in.fill(plain, name)) return plain;
    std::shared_ptr<PopupSignal> popup;
    if (in.fill(popup, name)) return popup;
    std::shared_ptr<GoToGameSignal> game;
    if (in.fill(game, name)) return game;
    std::shared_ptr<GoToLobbySignal> lobby;
    if (in.fill(lobby, name)) return lobby;
    return nullptr;
}

}  // namespace

PromotionActionCollaborators PromotionActionCollaborators::fromInjector(Injector& in) {
    PromotionActionCollaborators c;
    in.fill(c.popupQueue);
    in.fill(c.promotions);
    in.fill(c.players);
    in.fill(c.player);
    in.fill(c.facebook);
    in.fill(c.login);
    in.fill(c.slots);
    in.fill(c.slotsBank);
    in.fill(c.tables);
    in.fill(c.videoPoker);
    in.fill(c.gameSpecs);
    in.fill(c.viral);
    in.fill(c.ads);
    in.fill(c.push);
    in.fill(c.sounds);
    in.fill(c.delayedEvents);
    in.fill(c.browser);
    in.fill(c.messageBox);
    // A name that matches no binding gives a null signal, so a slip in one of these strings shows
    // only as an action that does nothing.
    c.showStore = namedSignal(in, "ShowStoreSignal");
    c.showChallenges = namedSignal(in, "ShowChallengesSignal");
    c.showSuperWheel = namedSignal(in, "ShowSuperWheelSignal");
    c.showBank = namedSignal(in, "ShowBankSignal");
    c.goToTournaments = namedSignal(in, "GoToTournamentsSignal");
    c.goToLobby = namedSignal(in, "GoToLobbySignal");
    c.goToGame = namedSignal(in, "GoToGameSignal");
    c.playVideoPoker = namedSignal(in, "PlayVideoPokerSignal");
    c.playBlackjack = namedSignal(in, "PlayBlackjackSignal");
    c.showSpinner = namedSignal(in, "ShowSpinnerSignal");
    c.hideSpinner = namedSignal(in, "HideSpinnerSignal");
    c.checkChallengeProgress = namedSignal(in, "CheckChallengeProgressSignal");
    c.refreshFacebookConnect = namedSignal(in, "RefreshFacebookConnectSignal");
    return c;
}

}  // namespace lumi
