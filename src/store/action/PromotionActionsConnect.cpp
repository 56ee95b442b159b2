// The social login of a guest: the offer, the network's login, the game server's login, the
// re-sit of the pop-up's game and the last box. The pop-up queue waits throughout.

#include <cmath>

#include "core/enum/MessageBoxType.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "server/dataModel/GameReference.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ILoginService.h"
#include "server/service/ISlotsService.h"
#include "server/service/ITableGames.h"
#include "slots/model/SlotsBankModel.h"
#include "store/action/PromotionActionFlows.h"

namespace lumi {

using Flows = PromotionActions::Flows;

namespace {

constexpr const char* kNotice = "NOTICE!";
constexpr const char* kConnectOffer = "CONNECT TO FACEBOOK TO COLLECT FREE BONUS ";
constexpr const char* kWelcomeBack = "YOU HAVE ALREADY CONNECTED TO FACEBOOK, WELCOME BACK!";

// A missing game or an unset class matches nothing, so callers can pass recordedGame without
// testing it.
bool isClass(const std::shared_ptr<GameReference>& game, std::string_view specClass) {
    return game && game->gameSpecClass && *game->gameSpecClass == specClass;
}

}  // namespace

void Flows::connect(const Object&) {
    // Paused before the offer appears. From here connectFailed, connectResumed or dispose lifts
    // the pause, whichever ends the flow.
    pauseQueue();
    // NaN in migratedTo counts as not migrated, and so does a missing player.
    const bool migrated = c.player && !std::isnan(c.player->migratedTo);
    auto box = std::make_shared<MessageBoxData>();
    box->title = kNotice;
    box->messageBoxType = std::string(MessageBoxType::SCROLL_TEXT);
    if (migrated) {
        box->message = kWelcomeBack;
        box->button1Text = "OK";
        box->button2Text = "CANCEL";
    } else {
        box->message = std::string(kConnectOffer) + (isPopup() ? "CHIPS" : "CHIPS AND SEND GIFTS!");
        box->button1Text = "YES";
        box->button2Text = "NO";
    }
    box->callbackAction1 = FunctionValue::ofAction(step(&Flows::connectAccepted));
    // Declining takes the same path as a failed login, which releases the queue and makes the
    // pop-up's action button usable again.
    box->callbackAction2 = FunctionValue::ofAction(step(&Flows::connectFailed));
    dispatchBox(box);
}

void Flows::connectAccepted() {
    raiseSpinner();
    holdUpdates();
    // Clears what an earlier attempt recorded, so that a failure now cannot restart the poll of a
    // game the player has left.
    recordedGame.reset();
    // A copy, because the login may change the player's model before resit() needs the guest's
    // seat. A card records nothing.
    if (isPopup() && c.player && c.player->inGame) recordedGame = std::make_shared<GameReference>(*c.player->inGame);
    if (!c.facebook) {
        connectFailed();
        return;
    }
    c.facebook->login(step(&Flows::socialLoggedIn), step(&Flows::connectFailed));
}

void Flows::socialLoggedIn() {
    const auto token = c.facebook ? c.facebook->accessToken() : std::nullopt;
    const auto user = c.facebook ? c.facebook->userId() : std::nullopt;
    // A login that reports success still fails here without a token, a user id or a login service,
    // as the server call needs all three.
    if (!token || token->empty() || !user || !c.login) {
        connectFailed();
        return;
    }
    // The slot machine's poll would ask for a game of the guest account meanwhile.
    if (isClass(recordedGame, GameReference::SLOTS_SPEC) && c.slotsBank) c.slotsBank->stopSlotsBankUpdate();
    c.login->loginWithFacebookAccessToken(*token, *user, serviceStep(&Flows::serverLoggedIn),
                                          serviceStep(&Flows::connectFailed));
}

void Flows::serverLoggedIn() {
    if (isPopup()) resit();
    else connectDone();
}

// The new account sits down again where the guest sat; the last box follows either way.
void Flows::resit() {
    const auto game = recordedGame;
    // The 0 for no game is never used: each branch below first requires a recorded game of its
    // class.
    const int32_t specId = game ? static_cast<int32_t>(game->gameSpecId) : 0;
    if (isClass(game, GameReference::SLOTS_SPEC) && c.slots) {
        // Serves as both the success and the failure answer, so a refused seat still restarts the
        // poll that socialLoggedIn stopped and still reaches the last box. It repeats the guard of
        // step() because it does more than call one method.
        auto after = [weak = weak_from_this()](const std::vector<Value>&) {
            auto self = weak.lock();
            if (!self || self->disposed) return;
            if (self->c.slotsBank) self->c.slotsBank->startSlotsBankUpdate();
            self->connectDone();
        };
        c.slots->sit(specId, after, after);
        return;
    }
    if (isClass(game, GameReference::TABLE_SPEC) && c.tables) {
        const auto theme = c.gameSpecs ? c.gameSpecs->getTableTheme(specId) : std::nullopt;
        if (theme) {
            c.tables->sitAtTheme(*theme, serviceStep(&Flows::connectDone), serviceStep(&Flows::connectDone));
            return;
        }
        report("no table theme for spec " + std::to_string(specId) + " to sit at again after the social login");
    } else if (isClass(game, GameReference::VIDEO_POKER_SPEC) && c.videoPoker) {
        c.videoPoker->sit(specId, serviceStep(&Flows::connectDone), serviceStep(&Flows::connectDone));
        return;
    }
    // Reached with no recorded game, a missing service or a table without a theme: the login
    // itself succeeded, so the flow ends normally.
    connectDone();
}

// Updates and spinner are let go at once, but the pop-up queue stays paused until the box is
// confirmed and RESUME_SECONDS have passed.
void Flows::connectDone() {
    showBox("GREAT JOB!", "YOU HAVE CONNECTED TO FACEBOOK!", step(&Flows::connectConfirmed));
    releaseUpdates();
    lowerSpinner();
    if (c.refreshFacebookConnect) c.refreshFacebookConnect->dispatch();
}

void Flows::connectConfirmed() {
    if (isPopup()) closeHolder();
    // Closing the pop-up may end the table before the delay is over. The flag tells dispose that
    // the challenge check is still owed.
    resumePending = true;
    delay(step(&Flows::connectResumed), RESUME_SECONDS);
}

void Flows::connectResumed() {
    if (!resumePending) return;
    resumePending = false;
    if (c.checkChallengeProgress) c.checkChallengeProgress->dispatch();
    resumeQueue();
}

// Every way the connect can fail ends here, at whatever stage. Lowering the spinner and resuming
// the queue do nothing if this flow had not raised or paused them.
void Flows::connectFailed() {
    releaseUpdates();
    lowerSpinner();
    resumeQueue();
    // A card has no acting state to clear and no recorded game whose poll could need restarting.
    if (!isPopup()) return;
    clearActing();
    // Only a slot machine's poll was stopped; no other game has one to restart.
    if (isClass(recordedGame, GameReference::SLOTS_SPEC) && c.slotsBank) c.slotsBank->startSlotsBankUpdate();
}

}  // namespace lumi
