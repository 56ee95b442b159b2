// The slots service's answers: sits, spins, game records and leaves.

#include <cmath>
#include <exception>

#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "core/record/ClassRegistry.h"
#include "core/record/Coercion.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/ActionCommandSignal.h"
#include "core/error/IClientErrorReporter.h"
#include "core/error/ErrorManager.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/json/JsonWriter.h"
#include "platform/time/IClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/BankData.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/LeaveResponse.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/serialization/Serialization.h"
#include "server/service/ServiceRegistry.h"
#include "slots/dataModel/SlotsBankData.h"
#include "slots/dataModel/slots/SlotMachineState.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/service/VTGSlotsService.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/signals/SlotsBetFailure.h"
#include "slots/util/SlotsUtil.h"

namespace lumi {
namespace {

// Sets the flag for as long as it lives.
class Flag {
public:
    // The value found is kept before the flag is raised, so holders of one flag can nest: an inner
    // one puts back true, and the outermost puts back what was there first.
    explicit Flag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Flag() { flag_ = was_; }
    // A copy would write the old value back a second time, at the end of its own life.
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& flag_;
    bool was_;
};

// The record class a machine's spec names for its state: looked up by its last name among the
// slot records first, then as written.
const ClassInfo* machineStateClass(const std::string& name) {
    // With no name there is no class, and processSit then leaves the machine state null.
    if (name.empty()) return nullptr;
    const ClassRegistry& registry = ClassRegistry::shared();
    // Cuts at the last dot: "a.b.FooState" is first sought as "dataModel.slots.FooState", and only
    // then under its full name. A name without a dot is used whole.
    const std::size_t dot = name.find_last_of('.');
    const std::string shortName = dot == std::string::npos ? name : name.substr(dot + 1);
    if (const ClassInfo* found = registry.find("dataModel.slots." + shortName)) return found;
    return registry.find(name);
}

// Turns a missing number into 0, so that NaN does not reach the player's balance or payout. Other
// values pass unchanged.
double orZero(double value) { return std::isnan(value) ? 0 : value; }

// Works only inside a catch block, since elsewhere there is no current exception to describe.
std::string currentStack() { return UncaughtErrors::describe(std::current_exception()).stackTrace(); }

}  // namespace

// Routes an answer by the path of the request it belongs to. The steps before the branches run for
// every path and status, so an answer whose path matches none of them still ends the timer where
// due and updates the bank and standing.
void VTGSlotsService::handleLoadComplete(const Value& decoded) {
    const std::string request = getCurrentRequestBase();
    const bool spin = request == REQUEST_SPIN;
    // Any answer ends the wait for the spin's; an "OK" or "RETRY" also that of a dropped one.
    if (status() == OK_STATUS || status() == RETRY_STATUS || spin) disarmSpinTimer();
    // Comes before the branches so that whoever hears success or failure already finds the new
    // chip bank and competition standing on the player.
    takeBankAndCompetition(decoded);

    if (isSitPath(request)) {
        handleSitAnswer(decoded);
    } else if (request == REQUEST_GET) {
        handleSlotsBankResponse(decoded);
    } else if (request == REQUEST_LEAVE) {
        processLeave(decoded);
    } else if (spin) {
        handleSpinAnswer(decoded);
    }
}

// Both parts are optional. An answer that is not an object, a missing field or a record that maps
// to null leaves what the player holds.
void VTGSlotsService::takeBankAndCompetition(const Value& answer) {
    const auto object = answer.asObject();
    if (!object) return;
    Serialization& mapper = dependencies().registry->mapper();
    if (object->has("playerBank")) {
        if (auto bank = mapper.fromObjectAs<BankData>(object->get("playerBank"))) c_.player->setChipBank(std::move(bank));
    }
    if (object->has("competition")) {
        if (auto standing = mapper.fromObjectAs<CompetitionSummary>(object->get("competition"))) {
            // The field is given the moment this answer was taken in, not a length of time.
            standing->age = Date{nowMs()};
            c_.player->setCompetition(std::move(standing));
        }
    }
}

// The promotions service is asked for at each call rather than kept, and both the provider and the
// service it returns may be absent.
void VTGSlotsService::processPromotions(const Value& answer) {
    const auto promotions = c_.promotions ? c_.promotions() : nullptr;
    if (promotions) promotions->processPromotions(answer);
}

void VTGSlotsService::recordStat(const Counter& counter) {
    if (c_.stats) c_.stats->event(counter);
}

// ---- sits ----------------------------------------------------------------------------------

void VTGSlotsService::handleSitAnswer(const Value& answer) {
    // Promotions are handed on first because processSit ends by dispatching the result of the sit.
    if (status() == OK_STATUS) {
        processPromotions(answer);
        processSit(answer);
    } else if (status() == FAIL_STATUS) {
        recordStat(SIT_ERROR_COUNTER);
        dispatchFailure();
    } else {
        // Any other status is only logged; neither success nor failure is dispatched from here.
        dependencies().log->logError(json::write(answer));
    }
}

// Fills the bank from the game record, then the player from the seat found in that bank, then the
// current game reference, and announces success last, when all of it is in place. An exception on
// the way turns the result into a failure; what was written before it stays written.
void VTGSlotsService::processSit(const Value& answer) {
    SlotsBankModel& bank = *c_.bank;
    VTGSlotsPlayerModel& player = *c_.player;
    // Declared outside the try so that the catch block can name the spec in its log line.
    std::shared_ptr<SlotsBankData> record;
    std::shared_ptr<SlotMachineSpec> spec;
    try {
        Serialization& mapper = dependencies().registry->mapper();
        const Value chips = answer["chips"];
        if (chips.isNumber()) player.setChips(*chips.asNumber());

        record = mapper.fromObjectAs<SlotsBankData>(answer["game"]);
        // Leaves through the catch block below, which logs the sit and dispatches failure. The
        // bank has not been touched by then.
        if (!record) throw Error("the sit answer carries no game");
        // The spec may be null. The sit still goes on, but without a machine state and without a
        // tournament start.
        spec = c_.specs ? SlotsUtil::getSlotsSpec(*c_.specs, record->specId) : nullptr;
        bank.id = record->id;
        bank.spec = spec;
        bank.revision = record->revision;
        bank.setState(record->state);
        bank.tournamentEndTime = record->tournamentEnd;
        const Value stops = answer["initialStop"];
        // A null or missing value clears the stops, while a value that is not an array leaves a
        // list that is present but empty.
        if (stops.isNullish()) {
            bank.BaseGameModel::initialStop.reset();
        } else {
            std::vector<int32_t> list;
            if (const auto array = stops.asArray()) {
                for (const Value& stop : array->dense) list.push_back(Coercion::toInt32(stop));
            }
            bank.BaseGameModel::initialStop = std::move(list);
        }
        // Cleared first, so the state of the machine played before does not remain when the spec
        // names no known class or the answer has no state.
        bank.machineState = nullptr;
        const ClassInfo* stateClass = spec ? machineStateClass(spec->slotMachineStateClass) : nullptr;
        if (stateClass && !answer["machineState"].isNullish()) {
            bank.machineState = mapper.fromObject(answer["machineState"], stateClass).asHost<SlotMachineState>();
        }

        player.tableCurrency = bank.currency();
        // Has to come before the lookup of the player's own seat, which searches the bank's
        // players.
        bank.syncPlayers(record->players);

        const std::string playerId = player.playerId().value_or("");
        if (const auto own = bank.getPlayerById(playerId)) {
            // A balance or payout of NaN becomes 0, but an xp of NaN leaves the player's xp as it
            // was.
            player.setTableBalance(orZero(own->chips));
            player.setTournamentPayout(orZero(own->payout));
            if (!std::isnan(own->xp)) player.setXp(own->xp);
            if (own->slotsState) {
                // An existing slotsPlayer is kept, so its last spin time and theme states outlive
                // a new sit; only the free spins are replaced.
                if (!player.slotsPlayer) player.slotsPlayer = std::make_shared<SlotsPlayer>();
                player.slotsPlayer->freeSpins = own->slotsState->cloneFreeSpinData();
                bank.syncFreeSpinsData();
            }
        } else {
            // This does not end the sit: balance, payout, xp and free spins keep their old values
            // and the rest is still filled in.
            dependencies().log->logError("Player is not in sit response!");
        }

        // Takes the revision of the last action in the list, not the highest: revisions 4, 5, 6
        // give 6. With an empty list or a null last entry the old value stays.
        if (!record->actions.empty() && record->actions.back() && c_.actions) {
            c_.actions->lastActionRevision = record->actions.back()->revision;
        }

        // Emptied before the answer is read, so an answer without an array leaves no bets from the
        // game before.
        player.validLineBets.clear();
        if (const auto bets = answer["validLineBets"].asArray()) {
            for (const Value& b : bets->dense) player.validLineBets.push_back(Coercion::toNumber(b));
        }
        player.hasFtueSpins = answer["hasFtueSpins"].asBool().value_or(false);
        const Value lineBet = answer["defaultLineBet"];
        // Anything but a proper number, NaN included, gives 0.
        player.defaultLineBet = lineBet.isNumber() && !std::isnan(*lineBet.asNumber()) ? *lineBet.asNumber() : 0;

        const auto gameId = Coercion::toUint32(Value(record->id));
        const auto specId = Coercion::toUint32(Value(record->specId));
        auto game = std::make_shared<GameReference>(SLOT_MACHINE_SPEC_CLASS, gameId, specId);
        // Both fields share one reference. processLeave clears only inGame, so lastGame still
        // tells which machine was played.
        player.inGame = game;
        player.lastGame = game;
        player.atTable(gameId);
        player.lastSpecPlays[std::to_string(record->specId)] = nowMs();

        // Runs after bank and player are filled, so that listeners of the tournament signal see
        // the new seat, and before success is announced.
        if (spec && spec->tournament) startTournament(record->actions);
        dispatchSuccess();
    } catch (const std::exception&) {
        // If the game record was never mapped, the spec id is taken from the raw answer instead.
        const std::string specId = record ? std::to_string(record->specId) : Coercion::toText(answer["game"]["specId"]);
        dependencies().log->logError("processSit error sitResponse.specId: " + specId +
                                     " machineSpec: " + (spec ? spec->describe() : std::string("null")) + " " +
                                     currentStack());
        dispatchFailure();
    }
}

// Sends the announcement of a coming tournament to its signal when the player sits down at a bank
// that is waiting for the start. An unset state does not count as waiting.
void VTGSlotsService::startTournament(const std::vector<std::shared_ptr<ActionData>>& actions) {
    if (c_.bank->state() != std::optional<std::string>(WAIT_TOURNAMENT_START)) return;
    std::shared_ptr<ActionData> soon;
    for (const auto& action : actions) {
        // Later matches overwrite earlier ones, so of two announcements the second is sent. Null
        // entries are passed over.
        if (action && action->action() == TOURNAMENT_SOON_ACTION) soon = action;
    }
    if (!soon || !c_.actionSignal) return;
    // The signal is looked up by the action's name, and nothing is sent when the lookup gives
    // none.
    if (const auto signal = c_.actionSignal(soon->action())) signal->dispatch(Value(soon));
}

// ---- spins ---------------------------------------------------------------------------------

void VTGSlotsService::handleSpinAnswer(const Value& answer) {
    // Built before the status is looked at: a failed answer that does carry a spin still has it
    // processed below.
    const std::shared_ptr<SlotsBetResponse> record = buildSpinRecord(answer["spin"]);
    if (status() == FAIL_STATUS) {
        const std::string message = response() && response()->message ? *response()->message : std::string();
        // The table of waits also limits the resends. With three waits, the first three refusals
        // use entries 0, 1 and 2, and a fourth falls through to the error report.
        if (message == TOO_FAST && tooFastResends_ < static_cast<int>(TOO_FAST_BACKOFF_MS.size()) &&
            currentRequestObject()) {
            // Nothing was booked: the same request goes again once the server lets it.
            retryAfter(HttpRequest(*currentRequestObject()), TOO_FAST_BACKOFF_MS[tooFastResends_++]);
            // Returning here keeps the refusal quiet: no statistic, no report and no failure
            // signal while the resend is pending.
            return;
        }
        // A failure is counted and reported here, but not dispatched; handleSlotsBankResponse does
        // that at the end of this method.
        recordStat(SPIN_ERROR_COUNTER);
        reportSpinError();
    }
    processPromotions(answer);
    if (record) {
        processSpinRecord(record);
    } else if (status() != FAIL_STATUS) {
        // An answer that claims a spin but carries none would leave the slot flow waiting.
        dependencies().log->logError("VTGSlotsService: the spin answer (" + status() + ") carries no spin record");
        // The status is not FAIL here, so handleSlotsBankResponse will not raise a spin failure
        // itself.
        failSpinLater(std::string(FAILED));
    }
    if (!c_.player->slotsPlayer) c_.player->slotsPlayer = std::make_shared<SlotsPlayer>();
    c_.player->slotsPlayer->lastSpinTime = Date{nowMs()};
    // Comes last because it dispatches the outcome of the request. The spin record's own signal
    // was put off to the next frame and so follows it.
    handleSlotsBankResponse(answer);
}

// Reports a refused spin with its status and message. A missing response or message is reported as
// empty text.
void VTGSlotsService::reportSpinError() {
    const std::string message = response() && response()->message ? *response()->message : std::string();
    auto details = Object::make();
    details->set("status", Value(status()));
    details->set("message", Value(message));
    const std::string name(SPIN_ERROR_NAME);
    // Distinct refusals are distinct reports: the error manager posts each stack text once.
    dependencies().errors->reportClientError(name, message, name + ": " + status() + " " + message,
                                             ErrorManager::getConsoleTrace(dependencies().log.get()), Value(details));
}

// Gives null both for a missing spin and for one that cannot be mapped, so the caller has a single
// case to handle. The mapping error is logged and goes no further.
std::shared_ptr<SlotsBetResponse> VTGSlotsService::buildSpinRecord(const Value& spin) {
    if (spin.isNullish()) return nullptr;
    try {
        return dependencies().registry->mapper().fromObject(spin, responseClass_).asHost<SlotsBetResponse>();
    } catch (const std::exception& e) {
        dependencies().log->logError(std::string("VTGSlotsService: the spin record could not be read: ") + e.what());
        return nullptr;
    }
}

// Updates the free spins of the record's spec, schedules the signal that carries the record, and
// merges the machine state into the player's theme state.
void VTGSlotsService::processSpinRecord(const std::shared_ptr<SlotsBetResponse>& record) {
    const std::shared_ptr<FreeSpins> freeSpins = c_.bank->getFreeSpins(record->specId);
    // An award adds to the count: 2 spins left and 10 awarded give 12. Without an award, a
    // remaining count of 0 or more replaces the held count, and a negative one leaves it alone.
    if (record->freeSpinsAwarded > 0) {
        FreeSpins::PayLines lines;
        // A null outcome still adds an empty entry, so that the positions match those of the
        // outcomes.
        for (const auto& outcome : record->outcomes) lines.push_back(outcome ? outcome->payline : std::nullopt);
        freeSpins->payLines = std::move(lines);
        freeSpins->wager = record->wager;
        // Added as doubles, so a large sum cannot overflow an integer before it is converted.
        freeSpins->spins = Coercion::toInt32(Value(static_cast<double>(freeSpins->spins) + record->freeSpinsAwarded));
    } else if (record->freeSpinsRemaining >= 0) {
        freeSpins->spins = record->freeSpinsRemaining;
    }

    // Heard on the next frame, when the rest of the answer is in.
    const std::weak_ptr<BetableSlotsBetResponseSignal> signal = c_.betResponse;
    dependencies().scheduler->delayCall(
        [signal, record] {
            // The call holds the record but not the signal: if the signal is gone by the next
            // frame, nothing is sent.
            if (const auto response = signal.lock()) response->dispatch(Value(record));
        },
        0);

    if (!record->machineState) return;
    if (!c_.player->slotsPlayer) c_.player->slotsPlayer = std::make_shared<SlotsPlayer>();
    Serialization& mapper = dependencies().registry->mapper();
    // A reference to the stored entry, so assigning to held below stores the state under this spec
    // id.
    Value& held = c_.player->slotsPlayer->themeState[std::to_string(record->specId)];
    if (!held.isNullish()) {
        // The held state is updated in place rather than replaced, so those who already hold it
        // see the new values.
        mapper.copyFields(Value(record->machineState), held);
    } else {
        held = mapper.fromObject(Value(record->machineState));
    }
}

// ---- game records --------------------------------------------------------------------------

void VTGSlotsService::handleSlotsBankResponse(const Value& answer) {
    // Stays raised through the dispatches and the catch block below, and drops on every way out.
    Flag handling(handlingGameAnswer_);
    SlotsBankModel& bank = *c_.bank;
    try {
        const auto record = dependencies().registry->mapper().fromObjectAs<SlotsBankData>(answer["game"]);
        if (status() == OK_STATUS) {
            // Only a strictly newer record is taken in. With the bank at revision 7, a record at 7
            // or 6 changes nothing, and one at 8 is applied; success is dispatched either way.
            if (record && bank.revision < record->revision) {
                bank.id = record->id;
                bank.lastUpdate = nowMs();
                bank.tournamentEndTime = record->tournamentEnd;
                bank.syncPlayers(record->players);
                // Needs the revision the bank had before this record, so it must run before the
                // new one is stored below. The batch gets the counter's present value, which then
                // moves on for the next.
                if (c_.actions) c_.actions->queueActions(record->actions, requestCounter_, bank.revision);
                ++requestCounter_;
                bank.revision = record->revision;
            }
            dispatchSuccess();
        } else if (status() == FAIL_STATUS) {
            const Value message = answer["message"];
            // Without a text message the whole answer, written as JSON, serves as the failure
            // text.
            const std::string text = message.isString() ? std::string(*message.asString()) : json::write(answer);
            // This one text is passed to failSpinLater and all others to failSpinNow; the request
            // itself fails at once in both cases.
            if (text == FAILED_TO_GENERATE_SPIN) failSpinLater(text);
            else failSpinNow(text);
            dispatchFailure();
        }
    } catch (const std::exception&) {
        // Stands in the log line when there is no action model.
        std::string actions = "null";
        if (c_.actions) {
            actions = "lastActionRevision:" + std::to_string(c_.actions->lastActionRevision) +
                      " queued:" + std::to_string(c_.actions->actionQueue().length());
        }
        dependencies().log->logError("handleSlotsBankResponse error.  status:" + status() +
                                     " _slotsBankModel:" + bank.describe() + " _actionModel:" + actions +
                                     " data:" + json::write(answer));
        dispatchFailure();
    }
}

// ---- leaving -------------------------------------------------------------------------------

void VTGSlotsService::processLeave(const Value& answer) {
    try {
        const auto leave = dependencies().registry->mapper().fromObjectAs<LeaveResponse>(answer);
        if (leave) {
            // An answer that maps to null updates no currency, and the leave still succeeds.
            for (const auto& [currency, amount] : leave->currencies) c_.player->updateCurrency(currency, amount);
        }
        dispatchSuccess();
        // Cleared after success is dispatched, so listeners can still read which game is being
        // left.
        c_.player->inGame = nullptr;
    } catch (const std::exception&) {
        dependencies().log->logWarning("processLeave error");
        // Unlike the sit and game handlers, this one passes the exception on to its caller,
        // without dispatching failure itself.
        throw;
    }
}

}  // namespace lumi
