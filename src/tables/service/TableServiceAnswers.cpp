#include <cmath>

#include "core/error/ErrorManager.h"
#include "core/model/ConsoleModel.h"
#include "core/model/DelayedEventsModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/IPromotionsService.h"
#include "platform/error/Error.h"
#include "platform/value/Object.h"
#include "server/dataModel/BankData.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/LeaveResponse.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/serialization/Serialization.h"
#include "core/error/IClientErrorReporter.h"
#include "server/service/ServiceRegistry.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/model/TableModel.h"
#include "tables/service/TableService.h"
#include "tables/signals/TableServiceResponseSignal.h"

namespace lumi {
namespace {

constexpr std::string_view OK = "OK";
constexpr std::string_view RETRY = "RETRY";
constexpr std::string_view UNCHANGED = "UNCHANGED";
[[maybe_unused]] constexpr std::string_view FAIL_STATUS = "FAIL";  // clang 14 misreads its one use as none

bool isSitPath(std::string_view path) {
    return path == TableService::SIT_AT_TABLE_REQUEST || path == TableService::SIT_AT_TOURNAMENT_REQUEST ||
           path == TableService::SIT_WITH_FRIEND_REQUEST;
}

// Clears the handling flag however the handling ends.
struct HandlingFlag {
    explicit HandlingFlag(bool& flag) : flag(flag) { flag = true; }
    ~HandlingFlag() { flag = false; }
    bool& flag;
};

// What a sit's success receives: the snapshot, with its ids readable as plain fields.
Value sitResult(const std::shared_ptr<TableData>& record) {
    auto object = Object::make();
    object->set("specId", Value(record->specId));
    object->set("id", Value(record->id));
    object->set("game", Value(std::static_pointer_cast<HostObject>(record)));
    return Value(object);
}

}  // namespace

void TableService::handleLoadComplete(const Value& decoded) {
    if (c_.delayedEvents) c_.delayedEvents->processDelayedEvents(DelayedEventsModel::FLAG_BLACKJACK);
    HandlingFlag flag(handling_);
    const std::string path = getCurrentRequestBase();
    bool deferredMayFollow = false;
    try {
        std::shared_ptr<TableData> record;
        const auto answer = decoded.asObject();
        if (status() == OK || status() == RETRY) {
            stopActionTimer();
            const Value game = answer ? answer->get("game") : Value();
            if (!game.isNullish()) record = dependencies().registry->mapper().fromObjectAs<TableData>(game);
            if (record) {
                auto reference = std::make_shared<GameReference>(GameReference::TABLE_SPEC, static_cast<uint32_t>(record->id),
                                                                 static_cast<uint32_t>(record->specId));
                c_.player->inGame = reference;
                c_.player->lastGame = reference;
                c_.player->lastSpecPlays[std::to_string(record->specId)] =
                    static_cast<double>(dependencies().clock->wallClockMs());
            }
        }
        // A leave answer always leaves, whichever table it names: otherwise the player would
        // be held at a stopped table.
        const bool leaving = path == LEAVE_TABLE_REQUEST;
        if (!leaving && status() == OK && record && c_.table->id != 0 && c_.table->id != record->id) {
            dependencies().log->logDebug("TableService::HandleLoadComplete - Model.id:" + Coercion::toText(Value(c_.table->id)) +
                                         " TableData.id:" + std::to_string(record->id));
            switchingTables_ = true;
            switchAnswer_ = plainCopy_.fromObject(decoded);
            c_.table->stopTableUpdate();
            if (dependencies().signals.stopProcessingActions) dependencies().signals.stopProcessingActions->dispatch(ValueList{});
            return;
        }
        if (leaving) {
            try {
                processLeave(decoded);
            } catch (...) {
                dependencies().log->logWarning("processLeave error");
                throw;
            }
        } else {
            deferredMayFollow = handleResponse(decoded, path, record);
        }
        if (status() != RETRY) resetCurrentRequest();
    } catch (const Error& e) {
        reportHandlingError(path, e.errorId(), e.what(), e.stack());
        return;
    } catch (const std::exception& e) {
        reportHandlingError(path, 0, e.what(), "");
        return;
    }
    if (deferredMayFollow) sendDeferred();
}

void TableService::reportHandlingError(const std::string& path, int errorId, const std::string& message,
                                       const std::string& stack) {
    dependencies().log->logError("TableService::HandleLoadComplete - currentRequest \"" + path + "\", " +
                                 std::to_string(errorId) + ", " + message);
    auto details = Object::make();
    details->set("request", Value(path));
    dependencies().errors->reportClientError("Error in TableService::HandleLoadComplete", message, stack,
                                             ErrorManager::getConsoleTrace(dependencies().log.get()), Value(details));
}

bool TableService::handleResponse(const Value& answer, const std::string& path, const std::shared_ptr<TableData>& record) {
    const auto object = answer.asObject();
    if (!object) {
        dependencies().log->logError("data is null. Processing " + path);
        return false;
    }
    if (c_.promotions) {
        if (const auto promotions = c_.promotions()) promotions->processPromotions(answer);
    }
    const std::string& status = this->status();
    if (status == OK) {
        if (object->has("playerBank") && !object->get("playerBank").isNullish()) {
            if (auto bank = dependencies().registry->mapper().fromObjectAs<BankData>(object->get("playerBank"))) {
                c_.player->setChipBank(std::move(bank));
            }
        }
        if (!record) {
            dependencies().log->logError("tableData is null on an OK status. Processing " + path);
            return false;
        }
        if (c_.table->revision < record->revision) takeNewerSnapshot(answer, path, record);
    } else if (status == RETRY) {
        if (!record) {
            dependencies().log->logError("tableData is null on a RETRY. Processing " + path);
            return false;
        }
        if (!isSitPath(path)) queueActions(*record);
        c_.table->revision = record->revision;
        c_.table->round = record->round;
        if (c_.processManager && record->serverTime) c_.processManager->setServerTime(*record->serverTime);
        if (currentRequestObject()) retry(*currentRequestObject());
        return false;
    } else if (status == UNCHANGED) {
    } else if (status == FAIL_STATUS) {
        processFailStatus(path, object->get("message").isString() ? Coercion::toText(object->get("message")) : std::string());
    } else {
        throw Error("Unknown message status: " + status);
    }
    c_.response->dispatch(ValueList{Value(path), answer});
    return true;
}

void TableService::takeNewerSnapshot(const Value&, const std::string& path, const std::shared_ptr<TableData>& record) {
    TableModel& table = *c_.table;
    table.id = record->id;
    table.round = record->round;
    table.tournamentRoundsRemaining = record->tournamentRoundsRemaining;
    if (c_.processManager && record->serverTime) c_.processManager->setServerTime(*record->serverTime);
    lastTableData_ = record;

    if (isSitPath(path)) {
        updateModel(record);
        dispatchSuccess({sitResult(record)});
    } else if (path == GET_TABLE_REQUEST) {
        if (!recordSeatsPlayer(*record)) dispatchLeave();
        dispatchSuccess({Value(std::static_pointer_cast<HostObject>(record))});
    } else {
        dispatchSuccess({Value(Object::make())});
    }

    const int32_t seatNumber = c_.player->seatNumber();
    for (const auto& seat : record->seats) {
        if (!seat || seat->seatNumber != seatNumber) continue;
        if (const auto mine = table.getSeat(seatNumber)) mine->player = seat->player;
        break;
    }
    queueActions(*record);
    table.revision = record->revision;
}

void TableService::queueActions(const TableData& record) {
    if (!c_.actions) return;
    c_.actions->queueActions(record.actions, requestNumber_, c_.table->revision);
    ++requestNumber_;
}

bool TableService::recordSeatsPlayer(const TableData& record) const {
    const auto& identity = c_.player->identity();
    if (!identity) return false;
    return record.getSeatFromPlayerId(identity->userId()) != nullptr;
}

bool TableService::modelSeatsPlayer() const {
    const auto& playerId = c_.player->playerId();
    return playerId && c_.table->getSeatForPlayerId(*playerId).has_value();
}

void TableService::dispatchLeave() {
    if (c_.leave) c_.leave->dispatch(ValueList{});
}

void TableService::processFailStatus(const std::string& path, const std::string& message) {
    if (path == SIT_AT_TOURNAMENT_REQUEST) {
        const auto& inGame = c_.player->inGame;
        if (inGame && inGame->gameSpecClass == std::optional<std::string>(GameReference::TABLE_SPEC) && c_.specs) {
            const auto spec = c_.specs->getSpecAs<TableSpec>("TableSpec", static_cast<int32_t>(inGame->gameSpecId));
            if (spec && spec->tournament) {
                dispatchLeave();
                return;
            }
        }
    }
    if ((path == SIT_AT_TABLE_REQUEST || path == SIT_WITH_FRIEND_REQUEST) && modelSeatsPlayer()) {
        c_.player->setPendingSeatNumber(-1);
        return;
    }
    dependencies().log->logError("TableService::processFailStatus(): " + message);
    if (!modelSeatsPlayer()) dispatchLeave();
    dispatchFailure({Value(FAIL)});
}

void TableService::processLeave(const Value& answer) {
    const auto leave = dependencies().registry->mapper().fromObjectAs<LeaveResponse>(answer);
    dependencies().log->logDebug("REQUEST_LEAVE Response");
    if (leave) {
        for (const auto& [type, amount] : leave->currencies) c_.player->updateCurrency(type, amount);
    }
    dispatchSuccess();
    c_.player->inGame = nullptr;
}

void TableService::sendDeferred() {
    if (deferred_.empty()) return;
    Deferred next = std::move(deferred_.front());
    deferred_.pop_front();
    sendTableRule(std::move(next.path), std::move(next.body));
}

void TableService::updateModel(const std::shared_ptr<TableData>& snapshot) {
    if (!snapshot) return;
    TableModel& table = *c_.table;
    table.initGame(snapshot);
    table.spec = c_.specs ? c_.specs->getSpec("TableSpec", snapshot->specId) : nullptr;
    if (!table.spec && !reportedSpecs_.count(snapshot->specId)) {
        // The table still plays on the default rules; the missing spec is told once.
        reportedSpecs_.insert(snapshot->specId);
        auto details = Object::make();
        details->set("specId", Value(snapshot->specId));
        dependencies().errors->reportClientError("TableService::updateModel", "No TableSpec " + std::to_string(snapshot->specId),
                                                 captureStack(), ErrorManager::getConsoleTrace(dependencies().log.get()),
                                                 Value(details));
    }
    table.activeSeatNumber = snapshot->activeSeatNumber;
    table.activeHandNumber = snapshot->activeHandNumber;
    table.setShoeCardsRemaining(snapshot->shoeCardsRemaining);
    if (c_.actions) {
        c_.actions->lastActionRound = snapshot->round;
        if (!snapshot->actions.empty() && snapshot->actions.back()) c_.actions->lastActionRevision = snapshot->actions.back()->revision;
    }
    c_.player->atTable(static_cast<uint32_t>(snapshot->id));
    c_.player->tableCurrency = table.currency();

    table.removeAllSeats();
    table.addDealer();
    const auto dealer = table.getDealer();
    if (const auto hand = dealer->getHand(0)) {
        for (const auto& card : snapshot->dealerCards) hand->addCard(card);
    }
    table.addSeat(dealer);
    for (const auto& seat : snapshot->seats) table.addSeat(seat);

    const auto& playerId = c_.player->playerId();
    const auto mine = playerId ? table.getSeatDataForPlayerId(*playerId) : nullptr;
    if (!mine) return;
    c_.player->setSeatNumber(mine->seatNumber);
    c_.player->setTableBalance(mine->chips);
    const std::string state = snapshot->state.value_or("");
    const auto active = table.getSeat(table.activeSeatNumber);
    const auto first = mine->getHand(0);
    if (state == TableData::BET_STATE || state == TableData::WAIT_TOURNAMENT_START_STATE) {
        table.setState(state);
    } else if (state == TableData::PLAY_STATE && active == mine) {
        table.setState(state);
    } else if (first && !std::isnan(first->bet)) {
        table.setState(snapshot->state);
    } else {
        table.setState(std::string(TableData::OUT_STATE));
    }
}

}  // namespace lumi
