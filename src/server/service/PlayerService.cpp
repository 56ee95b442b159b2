/*
 * Sends the player's requests to the game server and applies what comes back to the player model.
 * The request methods only build a payload and call requestURL; the answer comes back through
 * handleLoadComplete, which first applies the shared parts (player, lobby, wheel) and then runs
 * the one step that belongs to the request's name. Login data enters through
 * setPlayerDataFromLogin and shares the same applying code. Two monotonic times, the last player
 * data and the last free chips claim, limit how often those requests go out. Delayed work checks a
 * weak pointer to alive_ before it touches the service.
 */
#include "server/service/PlayerService.h"

#include <cctype>

#include "core/controller/IStatsController.h"
#include "core/enum/MessageBoxType.h"
#include "core/model/ConsoleModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/service/IPromotionsService.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PreloaderProgressTracker.h"
#include "core/error/ErrorManager.h"
#include "core/error/IClientErrorReporter.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/json/JsonWriter.h"
#include "platform/time/IClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Array.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "server/dataModel/Challenge.h"
#include "server/dataModel/LobbyData.h"
#include "server/dataModel/RewardTicketResponse.h"
#include "server/dataModel/SuperWheelSettings.h"
#include "server/model/User.h"
#include "server/serialization/Serialization.h"

namespace lumi {
namespace {

constexpr const char* PLAYER_DATA = "common/playerData";
constexpr const char* CLAIM_FREE_CHIPS = "common/claimFreeChips";
constexpr const char* CLAIM_REWARD_TICKET = "common/claimRewardTicket";
constexpr const char* FTUE_COMPLETE = "common/ftueComplete";
constexpr const char* APP_LINK = "common/appLink";
constexpr const char* CHECK_PLAYER_EVENTS = "common/checkPlayerEvents";
constexpr const char* CHECK_CHALLENGE_PROGRESS = "common/checkChallengeProgress";
constexpr const char* ENTER_SWEEPSTAKES = "common/enterSweepstakes";

// Builds a request payload from name and value pairs: fields({{"optout", true}}) gives an object
// with the single member "optout".
Value fields(std::initializer_list<std::pair<const char*, Value>> members) {
    auto object = Object::make();
    for (const auto& [name, value] : members) object->set(name, value);
    return Value(object);
}

std::string upperCase(std::string text) {
    // The cast to unsigned char is needed: std::toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// For requests that end without being sent. The callback runs before the calling method returns,
// with no arguments, and an empty one is skipped.
void callNow(const ServiceCallback& fn) {
    if (fn) UncaughtErrors::runGuarded([&] { fn({}); });
}

}  // namespace

PlayerService::PlayerService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> playerModel,
                             Collaborators collaborators)
    : BasePlayerService(std::move(dependencies), std::move(playerModel)), collaborators_(std::move(collaborators)) {
    addSuppressLoggingEntry(CHECK_PLAYER_EVENTS);
}

PlayerService::~PlayerService() {
    // afterWallClock takes an id out of the set when its timer fires, so the ids left here are
    // timers still pending. Calls put off through the scheduler are not in this set; they rely on
    // alive_ alone.
    for (const uint64_t id : timers_) dependencies().timers->cancel(id);
}

const std::string& PlayerService::name() const {
    static const std::string name = NAME;
    return name;
}

// One mapper for the class, made at first use and never deleted, so references to it hold until
// the program ends. The packages are added once, inside the initializer.
Serialization& PlayerService::mapper() {
    static Serialization* mapper = [] {
        auto* m = new Serialization(false, true);
        m->addDefaultPackage("dataModel");
        m->addDefaultPackage("dataModel.challenges");
        return m;
    }();
    return *mapper;
}

// Monotonic time, so a player who changes the device clock neither opens nor prolongs the update
// window and the free chips gate. Values from here are only comparable with each other, not with
// wallClockMs.
int64_t PlayerService::now() const { return dependencies().clock->monotonicMs(); }

// Runs a call once after the delay, unless the service is gone by then. The id sits in a shared
// pointer because the callback must know it, while it is only known after once() has returned.
void PlayerService::afterWallClock(int64_t ms, std::function<void()> call) {
    const std::weak_ptr<char> alive = alive_;
    auto id = std::make_shared<uint64_t>(0);
    *id = dependencies().timers->once(ms, [this, alive, id, call = std::move(call)] {
        // This must come first: with the service destroyed, `this` dangles and timers_ may not be
        // touched.
        if (alive.expired()) return;
        timers_.erase(*id);
        call();
    });
    timers_.insert(*id);
}

void PlayerService::incrementBootProgress() {
    if (collaborators_.incrementBootProgress) collaborators_.incrementBootProgress();
    else PreloaderProgressTracker::instance().incrementProgress();
}

void PlayerService::dispatchSignal(const std::shared_ptr<BaseSignal>& signal) {
    if (signal) signal->dispatch(ValueList{});
}

void PlayerService::reportMappingError(const std::string& what, const std::exception& e) {
    // Only the platform's Error carries a stack; for other exceptions the report gets an empty
    // one.
    const auto* error = dynamic_cast<const Error*>(&e);
    dependencies().errors->reportClientError("PlayerService could not read " + what, e.what(),
                                             error ? error->stack() : std::string(),
                                             ErrorManager::getConsoleTrace(dependencies().log.get()),
                                             fields({{"request", currentRequest()}}));
}

// ---- requests ------------------------------------------------------------------------------

void PlayerService::updatePlayerData(bool includeTimezoneOffset, ServiceCallback success, ServiceCallback failure) {
    // With updates switched off the caller still hears success at once, so a flow that waits for
    // the callback goes on with the data it has.
    if (disablePlayerUpdate_) {
        callNow(success);
        return;
    }
    // The window counts from the arrival of the last player data, not from the sending of the
    // request. With data at 100,000 and now at 104,000, the wait is UPDATE_WINDOW_MS less 4,000;
    // before any data it is 0 and the request goes at once.
    const int64_t wait = lastUpdateMs_ ? *lastUpdateMs_ + UPDATE_WINDOW_MS - now() : 0;
    if (wait > 0) {
        DebugTrace::write("WARNING: PlayerService updatePlayerData called " + std::to_string(wait) +
                          " ms too soon after the last update; sending it then");
        const std::weak_ptr<char> alive = alive_;
        // The put-off call enters this method again, so the switch and the window are checked
        // afresh, and newer data in the meantime puts it off once more. Early calls are not
        // merged: each schedules its own, with its own callbacks. The delay is given in seconds,
        // hence the division by 1000, and the margin lands it just past the window.
        dependencies().scheduler->delayCall(
            [this, alive, includeTimezoneOffset, success = std::move(success), failure = std::move(failure)] {
                if (!alive.expired()) updatePlayerData(includeTimezoneOffset, success, failure);
            },
            static_cast<double>(wait + RESCHEDULE_MARGIN_MS) / 1000);
        return;
    }
    Value data;
    if (includeTimezoneOffset) {
        // The offset is asked for the present moment, since daylight saving makes it differ over
        // the year.
        const int offset = dependencies().clock->timeZoneOffsetMinutes(dependencies().clock->wallClockMs());
        data = fields({{"timezoneOffsetMinutes", offset}});
    }
    requestURL(PLAYER_DATA, data, HttpMethod::Post, {}, std::move(success), std::move(failure));
}

void PlayerService::updatePlayerDataWhenReady() {
    // Looks again every BUSY_RETRY_MS until no request is running, and only then asks for the
    // update, which may still be put off by the window.
    if (isProcessing()) {
        afterWallClock(BUSY_RETRY_MS, [this] { updatePlayerDataWhenReady(); });
        return;
    }
    updatePlayerData();
}

void PlayerService::claimFreeChips(ServiceCallback success, ServiceCallback failure) {
    const int64_t time = now();
    // A claim inside the gate calls failure and sends nothing; one exactly FREE_CHIPS_GATE_MS
    // after the last is let through.
    if (lastFreeChipClaimMs_ && time < *lastFreeChipClaimMs_ + FREE_CHIPS_GATE_MS) {
        callNow(failure);
        return;
    }
    // Noted when sending, not on the answer, so a second tap while the claim is under way is
    // refused. A claim that fails uses up the gate as well.
    lastFreeChipClaimMs_ = time;
    requestURL(CLAIM_FREE_CHIPS, {}, HttpMethod::Post, {}, std::move(success), std::move(failure));
}

// Takes no callbacks: the outcome reaches the player as the box showRewardTicketBox makes from the
// answer.
void PlayerService::claimRewardTicket(const std::string& ticketId) {
    requestURL(CLAIM_REWARD_TICKET, fields({{"ticketId", ticketId}}));
}

void PlayerService::seenAutoPopInviteMFS() { requestURL("common/seenAutoPopInviteMFS"); }

void PlayerService::savePlayerSettings() {
    const auto& settings = playerModel() ? playerModel()->settings() : nullptr;
    if (!settings) {
        // Before the server sent any, defaults would overwrite the player's saved settings.
        DebugTrace::write("PlayerService savePlayerSettings: the player has no settings yet; nothing is saved");
        return;
    }
    requestURL("common/saveSettings", fields({{"settings", settings->settingsText()}}));
}

void PlayerService::getEmailOptout(bool) { requestURL("common/emailoptout"); }

// Shares its path with getEmailOptout; the "optout" field is what makes this request differ.
void PlayerService::setEmailOptout(bool optOut) { requestURL("common/emailoptout", fields({{"optout", optOut}})); }

// The model's ftue flag is not touched here; requestStep clears it once the server has answered.
void PlayerService::setFtueComplete() {
    if (isProcessing()) {
        afterWallClock(BUSY_RETRY_MS, [this] { setFtueComplete(); });
        return;
    }
    requestURL(FTUE_COMPLETE);
}

void PlayerService::setLocale(const std::string& localeId) { requestURL("common/setlocale", fields({{"locale", localeId}})); }

void PlayerService::setAppRatingPromptElligibility(bool elligible) {
    // The spelling is part of the path and of the field name, so correcting it would change what
    // is sent.
    requestURL("common/setAppRatingPromptElligibility", fields({{"elligible", elligible}}));
}

void PlayerService::appLink(const std::string& link, const std::string& sig) {
    // Without both parts nothing is sent, but the signal still fires, as it does after an answer,
    // so listeners are not left waiting.
    if (link.empty() || sig.empty()) {
        dispatchSignal(collaborators_.appLinkProcessed);
        return;
    }
    requestURL(APP_LINK, fields({{"appLink", link}, {"sig", sig}}));
}

// False means a request was already running: nothing was sent and neither callback will run. True
// means the request was handed on.
bool PlayerService::checkPlayerEvents(ServiceCallback success, ServiceCallback failure) {
    if (isProcessing()) return false;
    requestURL(CHECK_PLAYER_EVENTS, {}, HttpMethod::Post, {}, std::move(success), std::move(failure));
    return true;
}

void PlayerService::checkChallengeProgress(ServiceCallback success) {
    requestURL(CHECK_CHALLENGE_PROGRESS, {}, HttpMethod::Post, {}, std::move(success));
}

void PlayerService::enterSweepstakes(const std::string& email, const std::string& sweepstakes, ServiceCallback success,
                                     ServiceCallback failure) {
    requestURL(ENTER_SWEEPSTAKES, fields({{"email", email}, {"sweepstakes", sweepstakes}}), HttpMethod::Post, {},
               std::move(success), std::move(failure));
}

void PlayerService::onLoadError(const HttpErrorEvent& error) {
    dependencies().log->logError("PlayerService load error: request \"" + currentRequest() + "\", " +
                                 std::to_string(error.number) + ", " + error.text);
    // The request ends here: its failure runs once, nothing sends it again, and the queue
    // moves on.
    dispatchFailure();
    // Comes last because the log line above reads the current request's name.
    resetCurrentRequest();
}

// ---- answers -------------------------------------------------------------------------------

void PlayerService::applyPlayerAndOverrides(const Value& answer) {
    const Value& player = answer["player"];
    // The switch holds back only the player part; the lobby and wheel records below are applied
    // regardless. Promotions and the viral service are fetched at first need and kept, and a
    // provider that returned none is asked again with the next answer.
    if (!disablePlayerUpdateFromRequests_ && player.asObject()) {
        if (playerModel()) playerModel()->applyPlayerObject(player, mapper());
        processPlayerEvents(answer);
        if (!promotions_ && collaborators_.promotions) promotions_ = collaborators_.promotions();
        if (promotions_) promotions_->processPromotions(answer);
        if (!viral_ && collaborators_.viral) viral_ = collaborators_.viral();
        if (viral_) {
            viral_->checkViralRequests(player);
            viral_->setViralTrackingRecords();
        }
    }
    if (!playerModel()) return;
    // The new record is filled completely before the model gets it, so a failed read leaves the
    // model's earlier lobby data in place. The error is reported and goes no further, and the
    // wheel settings are still read.
    if (const Value& lobby = answer["lobbyData"]; lobby.asObject()) {
        try {
            auto record = std::make_shared<LobbyData>();
            mapper().copyFields(lobby, Value(record));
            playerModel()->setLobbyData(std::move(record));
        } catch (const std::exception& e) {
            reportMappingError("lobbyData", e);
        }
    }
    if (const Value& wheel = answer["superWheelSettings"]; wheel.asObject()) {
        try {
            auto record = std::make_shared<SuperWheelSettings>();
            mapper().copyFields(wheel, Value(record));
            playerModel()->setSuperWheelSettings(std::move(record));
        } catch (const std::exception& e) {
            reportMappingError("superWheelSettings", e);
        }
    }
}

void PlayerService::handleLoadComplete(const Value& decoded) {
    // Copied before the steps below run callbacks, because the name is compared once more at the
    // end of this method.
    const std::string request = getCurrentRequestBase();
    const Value player = decoded["player"];
    applyPlayerAndOverrides(decoded);
    // An error thrown by the step, as by challengeProgress, leaves this method at once: the
    // associations, the signal and the update time below are then skipped.
    requestStep(request, decoded, player);
    if (const auto associations = player["appAssociations"].asObject(); associations && collaborators_.user) {
        auto dictionary = Dictionary::make();
        for (const auto& [key, value] : associations->members()) dictionary->set(Value(key), value);
        collaborators_.user->setAppAssociations(std::move(dictionary));
    }
    dispatchSignal(collaborators_.initializePlayerSettings);
    // Only a player data answer starts the window. A request that ended in onLoadError leaves the
    // time alone, so another attempt need not wait.
    if (request == PLAYER_DATA) lastUpdateMs_ = now();
}

// The part of an answer peculiar to its request. Names without a branch, such as the settings and
// locale requests, need nothing beyond the shared handling.
void PlayerService::requestStep(const std::string& request, const Value& answer, const Value& player) {
    if (request == PLAYER_DATA) {
        incrementBootProgress();
        if (collaborators_.stats) {
            collaborators_.stats->event(IStatsController::LOAD_FUNNEL_PLAYER_DATA, collaborators_.stats->elapsedSinceLaunch());
        }
        dispatchSuccess();
    } else if (request == CLAIM_FREE_CHIPS) {
        // An answer without a player object counts as a refused claim. With a
        // "lastFreeChipsClaimAmount" of 500, the success callback receives the number 500.
        if (player.asObject()) dispatchSuccess({Value(Coercion::toNumber(player["lastFreeChipsClaimAmount"]))});
        else dispatchFailure();
    } else if (request == CLAIM_REWARD_TICKET) {
        showRewardTicketBox(answer);
    } else if (request == FTUE_COMPLETE) {
        if (playerModel()) playerModel()->ftue = false;
    } else if (request == APP_LINK) {
        dispatchSignal(collaborators_.appLinkProcessed);
    } else if (request == CHECK_PLAYER_EVENTS) {
        dispatchSuccess();
    } else if (request == CHECK_CHALLENGE_PROGRESS) {
        challengeProgress(answer);
    } else if (request == ENTER_SWEEPSTAKES) {
        // Any answer but "OK" is a refusal: the caller waits for one of the two. An answer
        // that is not even "FAIL" is also written to the log.
        if (status() == OK_STATUS) {
            dispatchSuccess();
            return;
        }
        if (status() != FAIL_STATUS)
            dependencies().log->logError("PlayerService enterSweepstakes: " + json::write(answer));
        dispatchFailure();
    }
}

void PlayerService::challengeProgress(const Value& answer) {
    const auto list = answer["challenges"].asArray();
    // Raised to the answer layer, which reports it; no callback runs.
    if (!list) throw Error("The challenge progress answer has no challenges list", 0, "TypeError");
    // The same challenge objects go into two lists in the same order: the typed one for the model,
    // the value array for the success callback.
    std::vector<std::shared_ptr<Challenge>> challenges;
    auto values = Array::make();
    for (const Value& element : list->dense) {
        // Each kind by the last part of its "_type" (an asked-for class would take the place
        // of the kind); an object that names no kind the client has is read as the base.
        Value built;
        try {
            built = mapper().fromObject(element);
        } catch (const std::exception&) {
            built = Value();
        }
        // Second attempt, for an element that could not be read or became something other than a
        // Challenge. It stands outside the try, so an error here ends the whole answer, with the
        // model's challenges still unchanged.
        if (!built.asHost<Challenge>()) built = mapper().fromObject(element, &Challenge::classInfo());
        if (auto challenge = built.asHost<Challenge>()) {
            challenges.push_back(challenge);
            values->push(built);
        }
    }
    if (playerModel()) playerModel()->dailyChallenges = std::move(challenges);
    // The unsigned 32-bit result is widened to 64 bits, so 3,000,000,000 stays positive; a signed
    // 32-bit value could not hold it.
    dispatchSuccess({Value(values), Value(static_cast<int64_t>(Coercion::toUint32(answer["millisecondsUntilReset"])))});
}

void PlayerService::showRewardTicketBox(const Value& answer) {
    // Each box from its own answer: one that cannot be read grants nothing, whatever an earlier
    // answer granted.
    lastRewardTicket_.reset();
    try {
        lastRewardTicket_ = mapper().fromObjectAs<RewardTicketResponse>(answer);
    } catch (const std::exception& e) {
        reportMappingError("the reward ticket", e);
    }
    // The fallback below fills only this local pointer. After a failed read lastRewardTicket_
    // stays empty, so nobody reading it takes the refusal for a grant.
    std::shared_ptr<RewardTicketResponse> ticket = lastRewardTicket_;
    if (!ticket) {
        // The refusal, with the answer's message when it has one.
        ticket = std::make_shared<RewardTicketResponse>();
        if (const auto message = answer["message"].asString()) ticket->message = std::string(*message);
    }
    auto box = std::make_shared<MessageBoxData>();
    box->button1Text = "OK";
    // Already claimed, used up by others, or without an id: each leads to the same refusal box,
    // and the three differ only in the message.
    if (ticket->alreadyClaimed || ticket->maxUsersClaimed || !ticket->ticketId) {
        box->messageBoxType = std::string(MessageBoxType::SCROLL_TEXT);
        box->title = "SORRY!";
        // "Ticket expired" is shown as "TICKET EXPIRED"; a missing or empty message gives the
        // default text.
        box->message = ticket->message && !ticket->message->empty() ? upperCase(*ticket->message) : SORRY_DEFAULT_MESSAGE;
    } else {
        box->messageBoxType = std::string(MessageBoxType::REWARD_TICKET);
        box->title = "SUPER!";
        box->message = "YOU RECEIVED";
        box->chipsAmount = ticket->rewardAmount;
        // Called by the box once the chips have flown to the HUD.
        const std::weak_ptr<char> alive = alive_;
        // The box may outlive the service, hence the weak check. The refresh obeys the update
        // window, so the new balance may be fetched somewhat later.
        box->callbackAction3 = Value(std::make_shared<FunctionValue>([this, alive](std::span<const Value>) {
            if (!alive.expired()) updatePlayerData();
            return Value();
        }));
    }
    if (collaborators_.displayMessageBox) collaborators_.displayMessageBox->dispatch(ValueList{Value(box)});
}

// The login answer already holds the player data, so it counts as a finished player data request:
// boot progress moves on and the window starts, without a request of its own.
void PlayerService::setPlayerDataFromLogin(const Value& data) {
    applyPlayerAndOverrides(data);
    incrementBootProgress();
    if (collaborators_.stats) {
        collaborators_.stats->event(IStatsController::LOAD_FUNNEL_PLAYER_DATA.withQualifier("login"),
                                    collaborators_.stats->elapsedSinceLaunch(), 0, false, 1);
    }
    // Set before the signal, so that a listener calling updatePlayerData right away is put off
    // instead of asking again for data that has just arrived.
    lastUpdateMs_ = now();
    dispatchSignal(collaborators_.initializePlayerSettings);
}

}  // namespace lumi
