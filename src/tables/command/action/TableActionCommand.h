#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/command/BaseTableActionCommand.h"
#include "tables/model/CompletionSignal.h"

namespace lumi {

class HandData;
class SeatData;
class TableModel;
class VTGSlotsPlayerModel;

// What the blackjack table's action commands share beyond the bookkeeping: the table model
// as itself, the player's own seat, seats and hands that must be there, and the two ways a
// command ends its record.
//
// A command completes only its own record, and only while it is still the current one: once
// the table was reset, a late completion or answer ends nothing (the reset's record, say).
//
// A command that waits is kept alive by what it waits for, and by nothing else: the
// completion signal it hands to the model holds it through its listener, so it lives as long
// as the screen keeps that signal, and a one-shot listener on a long-lived signal holds it
// until the signal fires. The command itself holds neither signal, so no cycle keeps it.
class TableActionCommand : public BaseTableActionCommand {
public:
    void inject(Injector& injector) override;

protected:
    // The table model; a table command without one fails (the pump logs it and ends the
    // record).
    TableModel& table() const;
    VTGSlotsPlayerModel* player() const;
    std::string playerId() const;
    // The seat of the local player at the table; none when not seated.
    std::optional<int32_t> localSeat() const;
    // The occupied seat, or the hand it holds; a failure naming it when the table lacks it.
    SeatData& requireSeat(int32_t seat) const;
    HandData& requireHand(int32_t seat, int32_t hand) const;
    // Every present seat, the dealer's included, takes these chips.
    void setEverySeatsChips(double chips);
    // The record's list; a failure naming the field when the record lacks it.
    template <typename T>
    static const std::vector<T>& require(const std::optional<std::vector<T>>& list, const char* field) {
        if (!list) missing(field);
        return *list;
    }

    // The "status" of a table answer; "FAIL" for none (an aborted request).
    static std::string answerStatus(const Value& answer);

    // Whether this command's record is still the current action.
    bool ownsCurrentAction() const;
    // Completes the record, once, while it is still current.
    void complete();
    // A completion signal named `name` whose first dispatch runs `then`, while the record is
    // still current; the signal keeps this command alive.
    Completion completion(const std::string& name, std::function<void()> then);

private:
    [[noreturn]] static void missing(const char* field);

    std::shared_ptr<TableModel> table_;
};

}  // namespace lumi
