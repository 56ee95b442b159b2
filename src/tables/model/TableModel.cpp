/*
 * Holds the table's seats in fixed slots, where the index is the seat number, and announces
 * changes through signals that stay silent while enableSignals is off. Lookups by number pass
 * through getSeat, so a number out of range and an empty slot look the same to the methods built
 * on it. Setters store first and signal afterwards, which lets a listener read the new state back
 * from the model. Values that depend on the table's rules come from tableSpec, which yields none
 * for any other kind of spec, and each reader then has its own fallback.
 */
#include "tables/model/TableModel.h"

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/ProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "platform/inject/Injector.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/signals/ResetTableCommandSignal.h"

namespace lumi {

TableModel::TableModel() {
    // The timer's callback holds a raw this. The weak copy expires together with the model's
    // alive_, so a tick that outlasts the model does nothing.
    std::weak_ptr<char> alive = alive_;
    pollTimer_ = std::make_shared<TimedCall>(
        [this, alive] {
            if (!alive.expired()) updateTable();
        },
        TABLE_UPDATE_DELAY);
    // The slots must exist before addDealer, which writes its slot by index without a check.
    seats_.resize(MAX_SEATS);
    addDealer();
}

TableModel::~TableModel() {
    // The scheduler knows the timer by its raw pointer, so it is taken off before pollTimer_ is
    // released.
    if (_processManager) _processManager->remove(pollTimer_.get());
    // An id of 0 means that no watchdog is set.
    if (timers_ && watchdog_) timers_->cancel(watchdog_);
    if (_actionModel) {
        _actionModel->onSetCurrentActionSignal().remove(onSetCurrent_);
        _actionModel->onDoneCurrentActionSignal().remove(onDoneCurrent_);
    }
}

void TableModel::inject(Injector& injector) {
    BaseGameModel::inject(injector);
    injector.fill(timers_);
    injector.fill(resetSignal_);
    // Both poll signals have the plain type BaseSignal, so only the name tells the injector which
    // one is meant.
    injector.fill(pollSignal_, POLL_SIGNAL);
    injector.fill(cancelPollSignal_, CANCEL_POLL_SIGNAL);
}

void TableModel::log(const std::string& line) const {
    if (_consoleModel) _consoleModel->logDebug(line);
}

void TableModel::raise(BaseSignal& signal, const ValueList& values) {
    if (enableSignals) signal.dispatch(values);
}

// --- seats ------------------------------------------------------------------------------

void TableModel::addDealer() {
    auto dealer = std::make_shared<SeatData>();
    dealer->seatNumber = DEALER_SEAT_NUMBER;
    dealer->player = std::make_shared<TablePlayer>();
    dealer->player->firstName = "Dealer";
    dealer->player->setUserId("0");
    dealer->clear();
    seats_[DEALER_SEAT_NUMBER] = std::move(dealer);
}

// The table shares the caller's seat and does not copy it. An occupant of the slot is replaced
// without onRemoveSeat. Numbers such as -1 or 8 are ignored.
void TableModel::addSeat(const std::shared_ptr<SeatData>& seat) {
    if (!seat || seat->seatNumber < 0 || seat->seatNumber >= MAX_SEATS) return;
    seats_[static_cast<std::size_t>(seat->seatNumber)] = seat;
    raise(onAddSeat, {Value(seat->seatNumber)});
}

std::shared_ptr<SeatData> TableModel::getSeat(int32_t seatNumber) const {
    if (seatNumber < 0 || seatNumber >= MAX_SEATS) return nullptr;
    return seats_[static_cast<std::size_t>(seatNumber)];
}

// The pointer is not owning: it is good only while the slot keeps that seat, so don't hold it
// across a removal or a reset.
SeatData* TableModel::seatAt(int32_t seat) const { return getSeat(seat).get(); }

bool TableModel::inRange(int32_t seat, int32_t hand) {
    return seat >= 0 && seat < MAX_SEATS && hand >= 0 && hand < SeatData::MAX_HANDS;
}

HandData* TableModel::handAt(int32_t seat, int32_t hand) const {
    SeatData* s = seatAt(seat);
    // seatAt has already checked the seat; inRange adds the bound on the hand before getHand is
    // asked.
    if (!s || !inRange(seat, hand)) return nullptr;
    return s->getHand(hand).get();
}

// The dealer's slot counts too: a dealer and two players give 3.
int32_t TableModel::seatCount() const {
    int32_t count = 0;
    for (const auto& seat : seats_) count += seat ? 1 : 0;
    return count;
}

void TableModel::removeSeat(int32_t seatNumber) {
    if (!seatAt(seatNumber)) return;
    log("Removed seat " + std::to_string(seatNumber));
    // The slot is emptied before the signal, so a listener that asks for this seat gets none.
    seats_[static_cast<std::size_t>(seatNumber)] = nullptr;
    raise(onRemoveSeat, {Value(seatNumber)});
}

// This includes the dealer's slot; getDealer returns none until a seat is put there again.
void TableModel::removeAllSeats() {
    for (int32_t i = 0; i < MAX_SEATS; ++i) removeSeat(i);
}

// The search goes on after a match, so a player found in two slots loses both. Removal only nulls
// a slot and the indexes stay put, which keeps the loop valid.
void TableModel::removeSeatByPlayerId(std::string_view playerId) {
    for (int32_t i = 0; i < MAX_SEATS; ++i) {
        const SeatData* seat = seatAt(i);
        if (seat && seat->player && seat->player->userId() == playerId) removeSeat(i);
    }
}

std::shared_ptr<SeatData> TableModel::getSeatDataForPlayerId(std::string_view playerId) const {
    for (const auto& seat : seats_) {
        if (seat && seat->player && seat->player->userId() == playerId) return seat;
    }
    return nullptr;
}

// Slot 0 is a real answer, the one for the dealer's id "0", so not found has to be nullopt and not
// a number.
std::optional<int32_t> TableModel::getSeatForPlayerId(const std::string& playerId) const {
    for (int32_t i = 0; i < MAX_SEATS; ++i) {
        const SeatData* seat = seatAt(i);
        if (seat && seat->player && seat->player->userId() == playerId) return i;
    }
    return std::nullopt;
}

// Counts the hands present, not the highest number: a seat holding hands 0 and 2 gives 2. A seat
// without a hand list gives 0.
int32_t TableModel::handCount(int32_t seat) const {
    const SeatData* s = seatAt(seat);
    if (!s || !s->hands) return 0;
    int32_t count = 0;
    for (const auto& hand : *s->hands) count += hand ? 1 : 0;
    return count;
}

// --- seat values ------------------------------------------------------------------------

void TableModel::setChips(int32_t seat, double chips) {
    SeatData* s = seatAt(seat);
    if (!s) return;
    log("SeatNumber " + std::to_string(seat) + " $" + Coercion::toText(Value(chips)));
    s->chips = chips;
    // The flag is tested here and not in raise, so onChipsChange() is not even called while
    // signals are off.
    if (enableSignals) onChipsChange().dispatch(ValueList{Value(seat), Value(chips)});
}

void TableModel::setXp(int32_t seat, uint32_t xp) {
    SeatData* s = seatAt(seat);
    if (!s) return;
    s->xp = xp;
    // A double holds every uint32_t exactly, whereas an int32_t would end at 2147483647.
    if (enableSignals) onXpChange().dispatch(ValueList{Value(seat), Value(static_cast<double>(xp))});
}

void TableModel::setPlace(int32_t seat, int32_t place) {
    SeatData* s = seatAt(seat);
    if (!s || !isInTournament()) return;
    s->place = place;
    raise(onPlaceChange, {Value(seat), Value(place)});
}

// --- the game ---------------------------------------------------------------------------

void TableModel::setShoeCardsRemaining(int32_t cards) {
    shoeCardsRemaining_ = cards;
    raise(onShoeChange, {Value(cards)});
}

// Drops the seats without onRemoveSeat. Unlike the seat from addDealer, the new one has no player,
// so searches by user id pass over it.
void TableModel::emptySlots() {
    seats_.assign(MAX_SEATS, nullptr);
    auto first = std::make_shared<SeatData>();
    first->seatNumber = DEALER_SEAT_NUMBER;
    seats_[DEALER_SEAT_NUMBER] = std::move(first);
}

void TableModel::resetGame() {
    BaseGameModel::resetGame();
    log("Reset table.");
    clearActionAnimationTimer();
    stopTableUpdate();
    setState(std::string(TableData::IDLE_STATE));
    if (_actionModel) _actionModel->clearActionQueue();
    round = -1;
    emptySlots();
    shoeCardsRemaining_ = -1;
    // Not a seat number, so getSeat finds nothing for it; clearTable leaves -4 instead, which
    // keeps the two cases distinguishable.
    activeSeatNumber = -3;
    activeHandNumber = -1;
    playerBet = -1;
    timeRemainingToAct = 0;
    pendingBet = 0;
    pendingButton.reset();
}

// --- derived values ---------------------------------------------------------------------

std::shared_ptr<TableSpec> TableModel::tableSpec() const { return std::dynamic_pointer_cast<TableSpec>(spec); }

// The reference points either into the model's current spec or to one shared default object. Read
// from it at once, since replacing the spec can end the first kind.
const TableSpec& TableModel::rules() const {
    static const TableSpec defaults;
    const auto table = tableSpec();
    return table ? *table : defaults;
}

std::string TableModel::currency() const {
    const auto table = tableSpec();
    return table ? table->currency : "CHIPS";
}

bool TableModel::isInTournament() const {
    const auto table = tableSpec();
    return table && table->tournament;
}

bool TableModel::isTutorialTable() const {
    const auto table = tableSpec();
    return table && table->id() == TUTORIAL_TABLE_ID;
}

uint32_t TableModel::currentThemeId() const {
    const auto table = tableSpec();
    return table ? table->themeId : 0;
}

bool TableModel::isAtBlackjackTable() const { return tableSpec() && id > 0; }

// A player model of another type, a seat number outside 0 to 7, or an empty slot all give null.
std::shared_ptr<PlayerIdentity> TableModel::tablePlayer() const {
    const auto player = std::dynamic_pointer_cast<VTGSlotsPlayerModel>(_playerModel);
    if (!player) return nullptr;
    const auto seat = getSeat(player->seatNumber());
    return seat ? seat->player : nullptr;
}

std::string TableModel::specTheme() const {
    const auto table = tableSpec();
    return table ? table->theme() : std::string();
}

}  // namespace lumi
