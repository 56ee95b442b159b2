/*
 * Keeps the client's state of the slot game being played and runs the timer that asks for updates.
 * Players are replaced as a whole by syncPlayers, and the seat and id lookups search that list.
 * Machine questions go through slotSpec, which answers null when the base's spec is not a slot
 * machine. Free spins live in a separate copy, loaded on first need and left alone by resetGame.
 * Call inject before starting the poll, since it supplies the scheduler and the signal.
 */
#include "slots/model/SlotsBankModel.h"

#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "core/record/Coercion.h"
#include "platform/inject/Injector.h"
#include "platform/value/Array.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/TournamentResult.h"
#include "slots/dataModel/slots/SlotMachineState.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsUtil.h"

namespace lumi {

// The signal's types stand in the order in which spinOutcome dispatches: seat, payout, symbol,
// result. Change both together.
SlotsBankModel::SlotsBankModel()
    : spinOutcome_(std::make_shared<BaseSignal>(ValueType::uint32(), ValueType::number(), ValueType::string(),
                                                ValueType::uint32())) {
    // The timer is shared with the scheduler and may outlive the model. The function holds only a
    // weak reference, since a strong one would keep alive_ from ever expiring, and checks it
    // before touching this.
    std::weak_ptr<char> alive = alive_;
    pollTimer_ = std::make_shared<TimedCall>(
        [this, alive] {
            if (!alive.expired()) updateSlotsBank();
        },
        SLOTS_BANK_UPDATE_DELAY);
}

SlotsBankModel::~SlotsBankModel() {
    if (_processManager) _processManager->remove(pollTimer_.get());
}

void SlotsBankModel::inject(Injector& injector) {
    BaseGameModel::inject(injector);
    const std::string name(POLL_SIGNAL);
    // The signal is optional, so its mapping is checked first; without one pollSignal_ stays null
    // and updateSlotsBank returns early.
    if (injector.hasMapping<BaseSignal>(name)) pollSignal_ = injector.get<BaseSignal>(name);
}

void SlotsBankModel::log(const std::string& line) const {
    if (_consoleModel) _consoleModel->logDebug(line);
}

// ---- the game ------------------------------------------------------------------------------

void SlotsBankModel::resetGame() {
    BaseGameModel::resetGame();
    players_.clear();
    tournamentResults.reset();
}

Value SlotsBankModel::initialStop() const {
    // The qualified name reaches the base's data member, which this method hides. No stops give
    // null, while an empty list gives an empty array.
    if (!BaseGameModel::initialStop) return Value::null();
    auto stops = Array::make();
    for (int32_t stop : *BaseGameModel::initialStop) stops->push(Value(stop));
    return Value(stops);
}

void SlotsBankModel::syncPlayers(const std::map<std::string, std::shared_ptr<SlotMachinePlayer>>& players) {
    players_.clear();
    for (const auto& [key, player] : players) {
        // Null players are dropped here because the lookups and describe dereference each entry
        // unchecked.
        if (player) players_.push_back(player);
    }
    SlotsUtil::sortPlayersByPlace(players_);
}

void SlotsBankModel::spinOutcome(uint32_t seatNumber, double endingChips, double payout, const std::string& symbol,
                                 uint32_t resultId) {
    // The chips are updated before the dispatch, so listeners that read the player already see the
    // new balance.
    if (auto player = getSeatPlayer(static_cast<int32_t>(seatNumber))) player->chips = endingChips;
    spinOutcome_->dispatch(Value(seatNumber), Value(payout), Value(symbol), Value(resultId));
}

std::shared_ptr<SlotMachinePlayer> SlotsBankModel::getSeatPlayer(int32_t seat) const {
    for (const auto& player : players_) {
        if (player->seatNumber == seat) return player;
    }
    return nullptr;
}

int32_t SlotsBankModel::getPlayerSeatNumber(std::string_view playerId) const {
    const auto player = getPlayerById(playerId);
    return player ? player->seatNumber : -1;
}

std::shared_ptr<SlotMachinePlayer> SlotsBankModel::getPlayerById(std::string_view playerId) const {
    for (const auto& player : players_) {
        if (player->userId() == playerId) return player;
    }
    return nullptr;
}

// ---- the machine ---------------------------------------------------------------------------

std::shared_ptr<SlotMachineSpec> SlotsBankModel::slotSpec() const {
    return std::dynamic_pointer_cast<SlotMachineSpec>(spec);
}

bool SlotsBankModel::isInTournament() const {
    const auto machine = slotSpec();
    return machine && machine->tournament;
}

std::string SlotsBankModel::currency() const {
    const auto machine = slotSpec();
    return machine ? machine->currency : std::string(VTGSlotsPlayerModel::CHIPS);
}

int32_t SlotsBankModel::specId() const {
    const auto machine = slotSpec();
    return machine ? machine->id() : 0;
}

// ---- free spins ----------------------------------------------------------------------------

void SlotsBankModel::syncFreeSpinsData() {
    const auto player = std::dynamic_pointer_cast<VTGSlotsPlayerModel>(_playerModel);
    // Leaves the copy loaded even when there is no player data, so getFreeSpins does not try again
    // by itself; call this again once the data is there.
    freeSpins_ = player && player->slotsPlayer ? player->slotsPlayer->cloneFreeSpinData() : FreeSpinMap{};
}

void SlotsBankModel::clearFreeSpins(int32_t specId) {
    // The map itself stays loaded, so the next getFreeSpins for this machine makes an empty record
    // instead of fetching the player's again.
    if (freeSpins_) freeSpins_->erase(std::to_string(specId));
}

std::shared_ptr<FreeSpins> SlotsBankModel::getFreeSpins(int32_t specId) {
    if (!freeSpins_) syncFreeSpinsData();
    // Indexing inserts a null entry for an unknown machine, and the reference lets the next line
    // fill it in place. Later calls return the same record, so changes made to it persist.
    std::shared_ptr<FreeSpins>& record = (*freeSpins_)[std::to_string(specId)];
    if (!record) record = std::make_shared<FreeSpins>();
    return record;
}

// ---- the poll ------------------------------------------------------------------------------

void SlotsBankModel::startSlotsBankUpdate() {
    log("Start polling slots chipBank.");
    pollTimer_->reset();
    if (!_processManager) return;
    // Clears whatever runs under this name before adding the timer, so repeated starts do not
    // leave two polls ticking.
    _processManager->removeByName(UPDATE_NAME);
    _processManager->addNamed(pollTimer_, UPDATE_NAME);
}

void SlotsBankModel::stopSlotsBankUpdate() {
    log("Stop polling slots chipBank.");
    // Removes this model's own timer, not whatever carries the name, so a poll that another model
    // started under it keeps running.
    if (_processManager) _processManager->remove(pollTimer_.get());
}

bool SlotsBankModel::isPolling() const { return _processManager && _processManager->contains(pollTimer_.get()); }

void SlotsBankModel::updateSlotsBank() {
    if (!pollSignal_) return;
    // Once a second while seated: its lines would flood the log.
    pollSignal_->setSupressLog(true);
    if (enableSignals) pollSignal_->dispatch(ValueList{});
}

std::string SlotsBankModel::describe() const {
    std::string text = "id:" + Coercion::toText(Value(id)) + " revision:" + std::to_string(revision) +
                       " state:" + state().value_or("null") + " specId:" + std::to_string(specId()) + " players:";
    // User ids are joined in place order, as in "players:7,9"; with no players the text ends at
    // the colon.
    for (std::size_t i = 0; i < players_.size(); ++i) text += (i ? "," : "") + players_[i]->userId();
    return text;
}

}  // namespace lumi
