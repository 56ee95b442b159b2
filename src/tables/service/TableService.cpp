/*
 * Sends the blackjack player's requests to the server, choosing for each whether it is refused,
 * queued or allowed to displace the request in flight. Most requests go through sendTableRule,
 * which stamps the body with the table model's revision and id. Player actions sent that way are
 * also remembered and watched by a timer, which sends them again if they stay unanswered. Sits
 * that leave the current table bypass the stamp and drop the remembered action's timer. The table
 * model is shared state: bodies read the active hand, seat and revision from it at the moment of
 * the call.
 */
#include "tables/service/TableService.h"

#include <array>

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/value/Object.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/model/TableModel.h"
#include "tables/signals/TableServiceResponseSignal.h"

namespace lumi {
namespace {

// Builds a request body in one expression. An empty body is passed as a null Value() instead, and
// stamp turns that into an object when needed.
Value fields(std::initializer_list<std::pair<std::string_view, Value>> entries) {
    auto object = Object::make();
    for (const auto& [key, value] : entries) object->set(key, value);
    return Value(object);
}

std::string numberText(double n) { return Coercion::toText(Value(n)); }

}  // namespace

// The base is initialised first, so it reads collaborators.player before the whole struct is moved
// into c_.
TableService::TableService(ServiceDependencies dependencies, Collaborators collaborators)
    : BasePlayerService(std::move(dependencies), collaborators.player), c_(std::move(collaborators)) {
    if (!c_.table || !c_.player) throw Error("the table service needs a table model and a player model", 0, "ArgumentError");
    if (!c_.response) c_.response = std::make_shared<TableServiceResponseSignal>();
    // The poll goes once a second for as long as the player sits.
    addSuppressLoggingEntry(std::string(GET_TABLE_REQUEST));
}

// Cancels the pending timer, whose callback holds a raw this; the alive_ check inside it is the
// second guard.
TableService::~TableService() { stopActionTimer(); }

// These paths alone get the resend timer. Sits, leaving, tips and purchases aren't in the list and
// are never repeated by it.
bool TableService::isActionPath(std::string_view path) {
    static constexpr std::array<std::string_view, 8> actions = {BET_REQUEST,   INSURANCE_REQUEST,   HIT_REQUEST,
                                                                STAND_REQUEST, DOUBLE_DOWN_REQUEST, SPLIT_REQUEST,
                                                                SURRENDER_REQUEST, READY_FOR_NEXT_ROUND_REQUEST};
    for (const auto action : actions) {
        if (path == action) return true;
    }
    return false;
}

bool TableService::isActionRequest() const { return isActionPath(getCurrentRequestBase()); }

// A poll may be dropped because it only reads the table and a later one asks again.
bool TableService::canDropCurrentRequest() const { return getCurrentRequestBase() == GET_TABLE_REQUEST; }

// ---- the ways of sending -------------------------------------------------------------------

void TableService::stamp(Value& body) const {
    const TableModel& table = *c_.table;
    // Revision 0 leaves the body untouched, even if null. Revision -1 omits only "rev". With
    // revision 7 and table 42 the body gains rev 7, tableId 42 and the encoding.
    if (table.revision == 0) return;
    auto object = body.asObject();
    if (!object) {
        object = Object::make();
        body = Value(object);
    }
    if (table.revision != -1) object->set("rev", Value(table.revision));
    if (table.id > 0) object->set("tableId", Value(table.id));
    object->set("responseEncoding", Value(AMF));
}

void TableService::sendTableRule(std::string path, Value body, ServiceCallback success, ServiceCallback failure,
                                 int64_t loadTimeoutMs) {
    // A refused request is not kept: failure runs before this method returns, and without a
    // failure callback only the log line remains.
    if (isProcessing() && !canDropCurrentRequest()) {
        dependencies().log->logMessage("Suppressing " + path + ".  Currently processing " + currentRequest());
        if (failure) UncaughtErrors::runGuarded([&] { failure({Value(SURPRESSED)}); });
        return;
    }
    // Stamped only once the request is sure to go, so it carries the model's revision at sending
    // time.
    stamp(body);
    if (loadTimeoutMs > 0 && !halt) _maxLoadTimeOverride = loadTimeoutMs;
    // path isn't moved here because the action record below still needs it.
    BaseService::requestURL(path, std::move(body), HttpMethod::Post, Value(), std::move(success), std::move(failure));
    // Keeps the request as the base built it, so that a resend repeats the same action.
    if (isActionRequest() && currentRequestObject()) {
        lastActionRequest_.emplace(std::move(path), *currentRequestObject());
        armActionTimer();
    }
}

void TableService::sendDirect(std::string path, Value body, ServiceCallback success, ServiceCallback failure) {
    // The action dropped for the sit must not come back through its timer.
    stopActionTimer();
    BaseService::requestURL(std::move(path), std::move(body), HttpMethod::Post, Value(), std::move(success),
                            std::move(failure));
}

void TableService::sendOrQueue(std::string path, Value body) {
    // Makes the body an object even at revision 0, where stamp would leave a null one alone.
    if (body.isNullish()) body = Value(Object::make());
    if (isProcessing() && !canDropCurrentRequest()) {
        // Queued without a stamp, since the revision may change before its turn comes.
        deferred_.push_back({std::move(path), std::move(body)});
        return;
    }
    sendTableRule(std::move(path), std::move(body));
}

// Names the hand active now, so after a split the decision applies to the hand whose turn the
// model shows.
Value TableService::handBody() const { return fields({{"hand", Value(c_.table->activeHandNumber)}}); }

// ---- requests ------------------------------------------------------------------------------

void TableService::getTable() {
    // The poll has its own load timeout of 80 s, far above the 10 s allowed to an action.
    if (c_.table->id <= 0) return;
    sendTableRule(std::string(GET_TABLE_REQUEST), Value(), {}, {}, GET_TABLE_LOAD_TIMEOUT);
}

void TableService::sitAtTheme(const std::string& theme, ServiceCallback success, ServiceCallback failure) {
    // An empty theme sends no body, leaving the choice of table to the server.
    sendDirect(std::string(SIT_AT_TABLE_REQUEST), theme.empty() ? Value() : fields({{"theme", Value(theme)}}),
               std::move(success), std::move(failure));
}

void TableService::sitAtTable(int32_t tableId, int32_t specId) {
    sendDirect(std::string(SIT_AT_TABLE_REQUEST), fields({{"tableId", Value(tableId)}, {"specId", Value(specId)}}));
}

void TableService::sitAtTournament(bool resit) {
    sendDirect(std::string(SIT_AT_TOURNAMENT_REQUEST), fields({{"resit", Value(resit)}}));
}

void TableService::sitAtPremiumTournament(int32_t entryId) {
    sendDirect(std::string(SIT_AT_TOURNAMENT_REQUEST),
               fields({{"tournamentClass", Value("PREMIUM")}, {"entryId", Value(entryId)}}));
}

void TableService::sitAtTokenTournament() {
    sendDirect(std::string(SIT_AT_TOURNAMENT_REQUEST), fields({{"tournamentClass", Value("TOKEN")}, {"entryId", Value(-1)}}));
}

void TableService::sitAtSeat(int32_t seatNumber) {
    // Without a spec in the model the request carries spec id 0.
    const int32_t specId = c_.table->spec ? c_.table->spec->id() : 0;
    // Unlike the other sits, this one follows the table rule, so it is refused while another
    // request is in flight. Seat 0 names no seat or spec, though the stamp can still add its
    // fields.
    sendTableRule(std::string(SIT_AT_TABLE_REQUEST),
                  seatNumber == 0 ? Value() : fields({{"seatNumber", Value(seatNumber)}, {"specId", Value(specId)}}));
}

void TableService::sitWithFriend(const std::string& friendId, int32_t specId) {
    sendDirect(std::string(SIT_WITH_FRIEND_REQUEST),
               friendId.empty() ? Value() : fields({{"playerId", Value(friendId)}, {"specId", Value(specId)}}));
}

void TableService::tournamentRematch() { sendTableRule(std::string(TOURNAMENT_REMATCH_REQUEST), Value()); }

void TableService::readyForNextRound() {
    // Checked before queueing, so a call made away from a table leaves nothing behind in the
    // queue.
    if (c_.table->id <= 0) return;
    sendOrQueue(std::string(READY_FOR_NEXT_ROUND_REQUEST), Value());
}

void TableService::leaveTable(ServiceCallback success, ServiceCallback failure) {
    sendTableRule(std::string(LEAVE_TABLE_REQUEST), Value(), std::move(success), std::move(failure));
}

void TableService::bet(double amount, ServiceCallback success, ServiceCallback failure) {
    const TableSpec& rules = c_.table->rules();
    auto refuse = [&](const std::string& line, std::string_view word, bool error) {
        if (error) dependencies().log->logError(line);
        else dependencies().log->logMessage(line);
        if (failure) UncaughtErrors::runGuarded([&] { failure({Value(word)}); });
    };
    // The first failing check decides the word. With limits 5 to 100 and a balance of 50, a bet of
    // 3 or 120 gives INVALID_BET and 80 gives NOT_ENOUGH_CHIPS, while 5 and 50 both pass because
    // the bounds are inclusive.
    if (amount < rules.minBet) {
        refuse("Bet " + numberText(amount) + " is below min bet value " + numberText(rules.minBet), INVALID_BET, true);
    } else if (amount > rules.maxBet) {
        refuse("Bet " + numberText(amount) + " is above max bet value " + numberText(rules.maxBet), INVALID_BET, true);
    } else if (amount > c_.player->tableBalance()) {
        refuse("Bet " + numberText(amount) + " is above player table balance " + numberText(c_.player->tableBalance()),
               NOT_ENOUGH_CHIPS, true);
    } else if (isProcessing() && !canDropCurrentRequest()) {
        // sendTableRule would refuse this too, but only after the branch below had changed the
        // state and the last bet. Testing here leaves the model as it was.
        refuse("Suppressing bj/bet.  Currently processing " + currentRequest(), SURPRESSED, false);
    } else if (c_.table->state() == std::optional<std::string>(TableData::BET_STATE)) {
        // Leaving the bet state before sending means a second bet is refused: as SURPRESSED while
        // this one is in flight, and as INVALID_STATE afterwards if the state is still idle.
        c_.table->setState(std::string(TableData::IDLE_STATE));
        c_.player->lastBetAmount = amount;
        // Records the table's minimum, not the amount bet.
        c_.player->setHighestMinBetPlayed(static_cast<uint32_t>(rules.minBet));
        sendTableRule(std::string(BET_REQUEST), fields({{"amount", Value(amount)}}), std::move(success), std::move(failure));
    } else {
        refuse("Trying to bet when not in bet state.", INVALID_STATE, true);
    }
}

void TableService::insurance(bool accept) {
    sendTableRule(std::string(INSURANCE_REQUEST), fields({{"accept", Value(accept)}}));
}

void TableService::hit(ServiceCallback success, ServiceCallback failure) {
    sendTableRule(std::string(HIT_REQUEST), handBody(), std::move(success), std::move(failure));
}

void TableService::stand(ServiceCallback success, ServiceCallback failure) {
    sendTableRule(std::string(STAND_REQUEST), handBody(), std::move(success), std::move(failure));
}

void TableService::doubleDown(ServiceCallback success, ServiceCallback failure) {
    sendTableRule(std::string(DOUBLE_DOWN_REQUEST), handBody(), std::move(success), std::move(failure));
}

void TableService::split(ServiceCallback success, ServiceCallback failure) {
    sendTableRule(std::string(SPLIT_REQUEST), handBody(), std::move(success), std::move(failure));
}

void TableService::surrender() {
    // Identifies the player by seat, where the other decisions send the hand.
    sendTableRule(std::string(SURRENDER_REQUEST), fields({{"seat", Value(c_.table->activeSeatNumber)}}));
}

void TableService::tipDealer() { sendOrQueue(std::string(TIP_DEALER_REQUEST), Value()); }

void TableService::buyCount(uint32_t tableId) {
    // The double holds every uint32_t exactly, so an id above the int32 range keeps its value.
    sendTableRule(std::string(BUY_COUNT_REQUEST), fields({{"tableId", Value(static_cast<double>(tableId))}}));
}

void TableService::buyPlayAdvice(uint32_t tableId, int32_t hand) {
    sendTableRule(std::string(BUY_PLAY_ADVICE_REQUEST),
                  fields({{"tableId", Value(static_cast<double>(tableId))}, {"hand", Value(hand)}}));
}

void TableService::abort() {
    // Read before the base ends the request, so that listeners can still be told which path was
    // aborted.
    const std::string path = currentRequest();
    BaseService::abort();
    // An abort made while an answer is being handled stays silent here.
    if (!handling_) c_.response->dispatch(ValueList{Value(path), Value::null()});
}

void TableService::cancelPoll() {
    if (getCurrentRequestBase() != GET_TABLE_REQUEST) return;
    // Closing aborts, which announces the poll's end.
    close();
}

void TableService::retry(const HttpRequest& request) {
    // The request is copied so its revision can be brought up to date: an action first sent with
    // rev 7 goes again with rev 9 if the model has reached 9 meanwhile. Without a rev field one is
    // added.
    HttpRequest again = request;
    if (c_.table->revision != 0) {
        bool stamped = false;
        for (auto& [name, value] : again.form) {
            if (name == "rev") {
                value = std::to_string(c_.table->revision);
                stamped = true;
            }
        }
        if (!stamped) again.form.emplace_back("rev", std::to_string(c_.table->revision));
    }
    BaseService::retry(again);
    if (isActionRequest()) {
        // The updated copy replaces the remembered one and the timer starts afresh, so a resend
        // that also goes unanswered is caught in turn.
        lastActionRequest_.emplace(currentRequest(), again);
        armActionTimer();
    }
}

// ---- the action timer ----------------------------------------------------------------------

void TableService::armActionTimer() {
    // Only one action is watched at a time; arming for a new one cancels the old timer.
    stopActionTimer();
    const std::weak_ptr<char> alive = alive_;
    actionTimer_ = dependencies().timers->once(MAX_ACTION_REQUEST_TIME, [this, alive] {
        if (alive.expired()) return;
        // Cleared before the handler runs, because the retry can arm a new timer. Clearing it
        // afterwards would lose that timer's id.
        actionTimer_ = 0;
        actionTimedOut();
    });
}

void TableService::stopActionTimer() {
    if (actionTimer_ != 0) dependencies().timers->cancel(actionTimer_);
    // Id 0 means no timer, so stopping twice does nothing and actionTimerRunning answers false.
    actionTimer_ = 0;
}

void TableService::actionTimedOut() {
    dependencies().log->logDebug("last table action timedout");
    if (!lastActionRequest_) return;
    // The action answered "UNCHANGED" or "FAIL" (or not at all) goes again as an error retry.
    if (!isProcessing()) reinstateRequest(lastActionRequest_->first, lastActionRequest_->second);
    // If some other request is in flight by now, it is left alone and the old action isn't sent
    // again. Only the path is compared.
    if (currentRequest() != lastActionRequest_->first) return;
    tryRetry();
}

}  // namespace lumi
