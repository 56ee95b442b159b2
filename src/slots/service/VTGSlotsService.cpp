/*
 * Sends the slot game's requests and guards the spin until its answer arrives. Most operations end
 * in send, which decides whether the request may go now, adds the bank model's revision and game
 * id, and passes it to the base class; tournament sits bypass those rules. A spin that was really
 * sent is kept as a copy and starts a timer, and when that fires the spin is retried if it is
 * still the current request. Every path that drops a spin must disarm the timer, or it would later
 * fire for a spin nobody waits for. Load errors are sorted by request path into those for the
 * caller's failure function, those for the bet failure signal and those left to the base class.
 */
#include "slots/service/VTGSlotsService.h"

#include "core/model/ConsoleModel.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/json/JsonWriter.h"
#include "platform/time/IClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/signals/SlotsBetFailure.h"

namespace lumi {
namespace {

// The value of a form field of the request; none when it has none.
std::optional<std::string> formValue(const HttpRequest& request, std::string_view name) {
    // The first field of that name counts, and the value is returned as a copy, so it does not
    // depend on the request living on.
    for (const auto& [field, value] : request.form) {
        if (field == name) return value;
    }
    return std::nullopt;
}

// Packs the nested lists into one form field as JSON text: the paylines {1,1,1} and {0,2,0} become
// [[1,1,1],[0,2,0]], and no paylines become an empty array.
Value paylinesText(const std::vector<std::vector<int32_t>>& paylines) {
    auto lines = Array::make();
    for (const auto& payline : paylines) {
        auto rows = Array::make();
        for (int32_t row : payline) rows->push(Value(row));
        lines->push(Value(rows));
    }
    return Value(json::write(Value(lines)));
}

}  // namespace

VTGSlotsService::VTGSlotsService(ServiceDependencies dependencies, Collaborators collaborators)
    : BaseService(std::move(dependencies)), c_(std::move(collaborators)), responseClass_(&SlotsBetResponse::classInfo()) {
    // Both are demanded up front because the operations use the bank without a null check.
    if (!c_.bank || !c_.player) throw Error("the slots service needs a bank model and a player model", 0, "ArgumentError");
    // The signals are filled in when absent, so failSpinNow can dispatch without testing for null.
    if (!c_.betResponse) c_.betResponse = std::make_shared<BetableSlotsBetResponseSignal>();
    if (!c_.betFailure) c_.betFailure = std::make_shared<SlotsBetFailure>();
    // The answers are handed on (promotions, records read after the hook): they are not emptied.
    _disposeReponses = false;
    // A lost keep-alive is forgotten: the next one follows soon enough.
    addIgnoreLoadErrorEntry(std::string(REQUEST_KEEP_ALIVE));
}

VTGSlotsService::~VTGSlotsService() {
    // The timer and the scheduled call hold a plain pointer to this service, so both are withdrawn
    // before it goes.
    disarmSpinTimer();
    if (autoKeepAlive_) dependencies().scheduler->remove(autoKeepAlive_.get());
}

// A double holds present-day epoch milliseconds exactly, so the conversion to a whole request id
// loses nothing.
double VTGSlotsService::nowMs() const { return static_cast<double>(dependencies().clock->wallClockMs()); }

// Sits are set apart twice: send lets them go without a game id, since they are what obtains a
// seat, and onLoadError reports their failure to the caller instead of the bet signal.
bool VTGSlotsService::isSitPath(std::string_view path) {
    return path == REQUEST_SIT || path == REQUEST_SIT_WITH_FRIEND || path == REQUEST_SIT_AT_TOURNAMENT;
}

// ---- operations ----------------------------------------------------------------------------

void VTGSlotsService::getSlotsBank() {
    // The gap must be exceeded: with a last update at 10000 ms, a call at 16000 does nothing and
    // one at 16001 may poll.
    if (c_.bank->id <= 0 || nowMs() - c_.bank->lastUpdate <= MS_SINCE_LAST_UPDATE_FOR_NEW_POLL) return;
    send(std::string(REQUEST_GET), Value(), Value(), {}, {}, POLL_LOAD_TIMEOUT_MS);
}

void VTGSlotsService::sit(int32_t specId, ServiceCallback success, ServiceCallback failure) {
    auto query = Object::make();
    query->set("specId", Value(specId));
    send(std::string(REQUEST_SIT), Value(), Value(query), std::move(success), std::move(failure));
}

void VTGSlotsService::sitAtTournament(int32_t specId, ServiceCallback success, ServiceCallback failure) {
    // No game is named here, so -1 takes the place of the game id that sitAtGame passes.
    sitAt(specId, -1, std::move(success), std::move(failure));
}

void VTGSlotsService::sitAtGame(int32_t specId, int32_t gameId, ServiceCallback success, ServiceCallback failure) {
    sitAt(specId, gameId, std::move(success), std::move(failure));
}

void VTGSlotsService::sitAt(int32_t specId, int32_t gameId, ServiceCallback success, ServiceCallback failure) {
    auto query = Object::make();
    query->set("specId", Value(specId));
    query->set("gameId", Value(gameId));
    // Whatever is in flight is dropped; a spin among it is not sent again.
    if (isSpinRequest()) disarmSpinTimer();
    // Calls the base directly, because send would refuse the sit during a spin and would add the
    // current bank's game id to the fields, while this request names its own in the query.
    BaseService::requestURL(std::string(REQUEST_SIT_AT_TOURNAMENT), Value(), HttpMethod::Post, Value(query),
                            std::move(success), std::move(failure));
}

void VTGSlotsService::leave(ServiceCallback success, ServiceCallback failure) {
    if (c_.bank->id <= 0) {
        dependencies().log->logWarning("Trying to leave with invalid slot bankd id.");
        return;
    }
    send(std::string(REQUEST_LEAVE), Value(), Value(), std::move(success), std::move(failure));
}

void VTGSlotsService::bet(double lineBet, const std::vector<std::vector<int32_t>>& paylines, double bankId) {
    if (handlingGameAnswer_) throw Error("Request spin while handling get response.");
    const double now = nowMs();
    // A spin counts as a sign of life, so the next keep-alive is put off from here, even if send
    // then refuses the spin.
    lastKeepAliveMs_ = now;
    auto fields = Object::make();
    fields->set("wager", Value(lineBet));
    fields->set("lines", paylinesText(paylines));
    fields->set("bankId", Value(bankId));
    // The send time doubles as the spin's identity. Re-sends reuse the stored request with this
    // id, and spinTimedOut compares it to tell one spin from another.
    fields->set("requestId", Value(static_cast<int64_t>(now)));
    fields->set("specId", Value(c_.bank->specId()));
    fields->set("responseEncoding", Value(AMF));
    send(std::string(REQUEST_SPIN), Value(fields), Value(), {}, {});
}

void VTGSlotsService::freeSpin(double bankId) {
    const double now = nowMs();
    lastKeepAliveMs_ = now;
    // A free spin states no wager or lines. It uses the same path as a paid one, so the timer and
    // the failure signal cover it as well.
    auto fields = Object::make();
    fields->set("free", Value(true));
    fields->set("bankId", Value(bankId));
    fields->set("requestId", Value(static_cast<int64_t>(now)));
    send(std::string(REQUEST_SPIN), Value(fields), Value(), {}, {});
}

void VTGSlotsService::abort() {
    disarmSpinTimer();
    BaseService::abort();
}

void VTGSlotsService::setResponseClass(const ClassInfo* responseClass) {
    // Null restores the default record class.
    responseClass_ = responseClass ? responseClass : &SlotsBetResponse::classInfo();
}

void VTGSlotsService::keepAlive() {
    const double now = nowMs();
    // Exactly 30 s is enough: after a spin at 100000 ms, a call at 129999 sends nothing and one at
    // 130000 may send.
    if (now - lastKeepAliveMs_ < KEEP_ALIVE_GAP_MS || c_.bank->id <= 0) return;
    send(std::string(REQUEST_KEEP_ALIVE), Value(), Value(), {}, {});
    // Also when it was refused: a seat in use needs no keep-alive.
    lastKeepAliveMs_ = now;
}

void VTGSlotsService::startAutoKeepAlive() {
    // Starts are counted: the first creates the scheduled call and later ones only raise the
    // count, so two users share one call and it runs until both have stopped.
    if (autoKeepAliveCount_ == 0 && !autoKeepAlive_) {
        // The lambda holds a plain this, so it carries a weak pointer to a member that dies with
        // the service and checks it before touching anything.
        const std::weak_ptr<char> alive = alive_;
        autoKeepAlive_ = dependencies().scheduler->timedCall(
            [this, alive] {
                if (!alive.expired()) keepAlive();
            },
            AUTO_KEEP_ALIVE_SECONDS);
    }
    ++autoKeepAliveCount_;
}

void VTGSlotsService::stopAutoKeepAlive() {
    --autoKeepAliveCount_;
    // A stop without a start takes the count to -1, falls through here and is set back to 0, so
    // the next start works as usual.
    if (autoKeepAliveCount_ > 0) return;
    if (autoKeepAlive_) dependencies().scheduler->remove(autoKeepAlive_.get());
    autoKeepAlive_.reset();
    autoKeepAliveCount_ = 0;
}

// ---- sending -------------------------------------------------------------------------------

void VTGSlotsService::requestURL(std::string path, Value data, HttpMethod, Value getParams, ServiceCallback success,
                                 ServiceCallback failure) {
    // Requests made through the base's virtual method obey the same sending rules. The method
    // argument is ignored, as send posts everything.
    send(std::move(path), std::move(data), std::move(getParams), std::move(success), std::move(failure));
}

void VTGSlotsService::send(std::string path, Value fields, Value query, ServiceCallback success,
                           ServiceCallback failure, int64_t loadTimeoutMs) {
    const bool spin = path == REQUEST_SPIN;
    const std::string current = getCurrentRequestBase();
    // A sit during a spin is refused, for example, while a spin during a poll goes at once.
    const bool mayGo = path == REQUEST_LEAVE || !isProcessing() || current == REQUEST_GET || current == REQUEST_KEEP_ALIVE;
    if (!mayGo) {
        const std::string line = "Suppressing " + path + ".  Currently processing " + currentRequest();
        dependencies().log->logMessage(line);
        // The caller's function runs within this call, whereas the bet failure signal below waits
        // for the next frame.
        if (failure) UncaughtErrors::runGuarded([&] { failure({}); });
        if (spin) failSpinLater(line);
        return;
    }

    const SlotsBankModel& bank = *c_.bank;
    // With revision 7 and id 42 both are added; with revision -1 only the id is. With revision 7
    // and id 0 a sit goes out with the revision alone, and any other path stops with a warning.
    // Revision 0 adds nothing and skips the id check too.
    if (bank.revision != 0) {
        // Requests without fields, such as a sit or a leave, get an object here to carry the
        // revision and id.
        Ref<Object> object = fields.asObject();
        if (!object) {
            object = Object::make();
            fields = Value(object);
        }
        if (bank.revision != -1) object->set("rev", Value(bank.revision));
        if (bank.id > 0) object->set("gameId", Value(bank.id));
        if (bank.id <= 0 && !isSitPath(path)) {
            const std::string line = path + " did not contain a valid _slotBankModel.id";
            dependencies().log->logWarning(line);
            if (spin) failSpinLater(line);
            return;
        }
    }

    // A leave drops a spin in flight: the player is going, the spin is not sent again.
    if (current == REQUEST_SPIN) disarmSpinTimer();
    // Written also when it is 0, so that the poll's longer time-out does not carry over to the
    // next request.
    if (!halt) _maxLoadTimeOverride = loadTimeoutMs;
    BaseService::requestURL(std::move(path), std::move(fields), HttpMethod::Post, std::move(query), std::move(success),
                            std::move(failure));
    // Asks the base what is current now instead of trusting the path. The copy is taken after the
    // revision and id were added, so a re-send repeats them unchanged.
    if (isSpinRequest() && currentRequestObject()) {
        lastSpinRequest_ = *currentRequestObject();
        // Only a new spin resets this count. A retry leaves it alone, so the limit on "Too fast"
        // re-sends covers all attempts at one spin.
        tooFastResends_ = 0;
        armSpinTimer();
    }
}

void VTGSlotsService::retry(const HttpRequest& request) {
    // The base goes first, so that the check below sees the request being re-sent. Each re-send of
    // a spin then gets the full 10 s again.
    BaseService::retry(request);
    if (!isSpinRequest()) return;
    lastSpinRequest_ = request;
    armSpinTimer();
}

// ---- the spin timer ------------------------------------------------------------------------

void VTGSlotsService::armSpinTimer() {
    // At most one timer runs, so re-arming must cancel the former one, whose id would otherwise be
    // lost.
    disarmSpinTimer();
    const std::weak_ptr<char> alive = alive_;
    spinTimer_ = dependencies().timers->once(MAX_SPIN_REQUEST_TIME, [this, alive] {
        if (alive.expired()) return;
        // The id is spent once the timer has fired. It is cleared before the retry starts, so that
        // a timer armed as a result keeps its own id.
        spinTimer_ = 0;
        spinTimedOut();
    });
}

void VTGSlotsService::disarmSpinTimer() {
    // Id 0 means that no timer is running, which makes a repeated disarm harmless.
    if (spinTimer_ != 0) dependencies().timers->cancel(spinTimer_);
    spinTimer_ = 0;
}

void VTGSlotsService::spinTimedOut() {
    dependencies().log->logMessage(std::string(SPIN_TIMED_OUT));
    // Only the spin still waiting for its answer goes again; every other end disarms the timer.
    const auto& request = currentRequestObject();
    // If the copy has request id 1000 but the current spin has 2500, the timer belonged to an
    // older spin and nothing is re-sent.
    if (!isSpinRequest() || !request || !lastSpinRequest_ ||
        formValue(*request, "requestId") != formValue(*lastSpinRequest_, "requestId")) {
        return;
    }
    tryRetry();
}

void VTGSlotsService::failSpinLater(const std::string& message) {
    // The lambda holds the signal weakly and not the service, so it needs no check that the
    // service is alive. If the signal is gone by the next frame, the message is dropped.
    const std::weak_ptr<SlotsBetFailure> signal = c_.betFailure;
    // The delay lets bet or freeSpin return before the slot flow hears of the failure.
    dependencies().scheduler->delayCall(
        [signal, message] {
            if (const auto failure = signal.lock()) failure->dispatch(Value(message));
        },
        0);
}

void VTGSlotsService::failSpinNow(const std::string& message) { c_.betFailure->dispatch(Value(message)); }

// ---- transport errors ----------------------------------------------------------------------

void VTGSlotsService::onLoadError(const HttpErrorEvent& error) {
    // Taken as a copy up front, since the branches below clear the current request.
    const std::string request = getCurrentRequestBase();
    const bool sit = isSitPath(request);
    const bool spin = request == REQUEST_SPIN;
    if (!sit && !spin && request != REQUEST_GET) {
        // Keep-alives are forgotten, leaves retried, as the request layer does.
        BaseService::onLoadError(error);
        return;
    }
    dependencies().log->logError("VTGSlotsService load error: request \"" + currentRequest() + "\", " +
                                 std::to_string(error.number) + ", " + error.text);
    if (sit) {
        // Forgotten, so that no late re-send seats the player after the caller moved on.
        dispatchFailure();
        resetCurrentRequest();
    } else if (spin) {
        // The timer and the request are cleared before the failure is reported on the next frame,
        // so a listener that spins again is not refused because of the failed request.
        disarmSpinTimer();
        resetCurrentRequest();
        failSpinLater(std::string(FAILED));
    } else {
        // The poll stays current: its time-out sends it again.
        failSpinLater(std::string(FAILED));
    }
}

}  // namespace lumi
