/*
 * Checks which parts of a table action reach the table model and the player model. A parameter row
 * configures the action and the two skip flags, the command gets its collaborators from an
 * injector and runs, and the table's log is compared as a whole, so order and omissions count as
 * much as values. A second test runs an action that carries no table data, and then a full action
 * with no table bound.
 */
#include "server/command/BaseTableActionCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ConsoleModel.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/action/ButtonEnabler.h"
#include "server/dataModel/action/ChipsActionData.h"
#include "server/dataModel/action/Deadliner.h"
#include "server/dataModel/action/HandActionData.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/NullTableModel.h"
#include "src/server/support/PlayerModelFixture.h"

namespace lumi {
namespace {

// Writes each bookkeeping call as a line; the player "100" sits at seat 2 with two hands.
class TableLog : public NullTableModel {
public:
    void setActiveSeatNumber(int32_t seat) override { lines.push_back("active seat " + std::to_string(seat)); }
    void setActiveHandNumber(int32_t hand) override { lines.push_back("active hand " + std::to_string(hand)); }
    // The cast drops any fraction, so a difference below one chip would not show in the log.
    void setChips(int32_t seat, double chips) override {
        lines.push_back("chips " + std::to_string(seat) + " " + std::to_string(static_cast<int>(chips)));
    }
    void clearEnabledButtons() override { lines.push_back("clear buttons"); }
    // Writes the first button alone, which is enough here because the action below offers just
    // one.
    void setEnabledButtons(int32_t seat, int32_t hand, const std::vector<std::string>& b) override {
        lines.push_back("buttons " + std::to_string(seat) + "." + std::to_string(hand) + " " + (b.empty() ? "" : b[0]));
    }
    // Knows a single player, whose id and seat match those the test gives the player model. Seat 4
    // in the rows is therefore somebody else's.
    std::optional<int32_t> getSeatForPlayerId(const std::string& id) const override {
        return id == "100" ? std::optional<int32_t>(2) : std::nullopt;
    }
    int32_t handCount(int32_t seat) const override { return seat == 2 ? 2 : 0; }
    void startTimeRemainingToAct(Date d) override { lines.push_back("deadline " + std::to_string(static_cast<long long>(d.ms))); }
    std::vector<std::string> lines;
};

// A table action carrying whichever of the four kinds of data a row gives it.
class TableAction : public ActionData, public HandActionData, public ChipsActionData, public ButtonEnabler, public Deadliner {
public:
    // Reports ActionData's own class information, so the table data shows through the C++ base
    // classes and not through reflection.
    static const ClassInfo& classInfo() { return ActionData::classInfo(); }
    const ClassInfo& reflectedClass() const override { return ActionData::classInfo(); }
    int32_t seat() const override { return seat_; }
    int32_t hand() const override { return 1; }
    bool isBet() const override { return bet; }
    // Differs from the 10 chips the player starts with, so the final balance tells whether the
    // action's amount was copied to the player.
    double chips() const override { return 750; }
    std::vector<std::string> getEnabledButtons() const override { return {"hit"}; }
    std::optional<Date> getDeadline() const override { return deadline; }
    int32_t seat_ = 2;
    bool bet = false;
    std::optional<Date> deadline = Date{9000};
};

// Gives the test a way to set the skip flags. They are copied in execute, just before the base
// class does its work, so the test may change them until then.
class Bookkeeping : public BaseTableActionCommand {
public:
    bool skipButtons = false, skipDeadline = false;
    void execute() override {
        _skipEnabledButtons = skipButtons;
        _skipDeadline = skipDeadline;
        BaseTableActionCommand::execute();
    }
};

struct Row {
    const char* name;
    bool bet, skipButtons, skipDeadline;
    int32_t seat;
    std::vector<std::string> lines;
    // The player's chips after the command: 750 when the action's amount was taken over, 10 when
    // the balance was left alone.
    double tableBalance;
};

class BaseTableActionCommandTest : public ::testing::TestWithParam<Row> {};

TEST_P(BaseTableActionCommandTest, applies_what_the_action_carries) {
    const Row& row = GetParam();
    testing::PlayerModelFixture fx;
    auto player = fx.make<VTGSlotsPlayerModel>();
    player->setPlayerId("100");
    player->setSeatNumber(2);
    player->setChips(10);
    auto table = std::make_shared<TableLog>();
    auto action = std::make_shared<TableAction>();
    action->seat_ = row.seat;
    action->bet = row.bet;
    fx.in->mapInstance<PlayerModel>(player);
    fx.in->mapInstance<ITableModel>(table);
    // Wrapped as a pointer to ActionData, not to TableAction, so the binding has the type its name
    // announces; the command must find the further interfaces from there.
    fx.in->mapValue("ActionData", Value(std::static_pointer_cast<ActionData>(action)));
    auto command = std::make_shared<Bookkeeping>();
    command->skipButtons = row.skipButtons;
    command->skipDeadline = row.skipDeadline;
    // Injection has to come before execute, since the command takes the action, the player and the
    // table from these bindings.
    command->inject(*fx.in);
    command->execute();
    EXPECT_EQ(table->lines, row.lines);
    EXPECT_EQ(player->chips(), row.tableBalance);
}

// An action for seat 2 sets the player's balance to 750; one for seat 4 writes 750 to that seat of
// the table and leaves the player at 10. A bet drops the two "active" lines and keeps the rest.
// Skipping the buttons drops the clearing too, so the old buttons stay. The row names become test
// names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, BaseTableActionCommandTest,
    ::testing::Values(
        Row{"a_hand_of_the_players_seat", false, false, false, 2,
            {"active seat 2", "active hand 1", "chips 2 750", "clear buttons", "buttons 2.1 hit", "deadline 9000"}, 750},
        Row{"a_bet_moves_no_active_hand", true, false, false, 4,
            {"chips 4 750", "clear buttons", "buttons 4.1 hit", "deadline 9000"}, 10},
        Row{"skipped_buttons_and_deadline", false, true, true, 4, {"active seat 4", "active hand 1", "chips 4 750"}, 10}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// An action of none of the kinds (a tournament's end) changes nothing, and without a bound
// table the bookkeeping goes nowhere.
TEST(BaseTableActionCommandPlainTest, an_action_with_no_table_data_changes_nothing) {
    testing::PlayerModelFixture fx;
    auto table = std::make_shared<TableLog>();
    fx.in->mapInstance<ITableModel>(table);
    // A plain ActionData implements none of the table interfaces, so even the clearing of buttons
    // must not happen.
    fx.in->mapValue("ActionData", Value(std::make_shared<ActionData>()));
    Bookkeeping command;
    command.inject(*fx.in);
    command.execute();
    EXPECT_TRUE(table->lines.empty());

    // This injector knows neither a table nor a player, while the action carries everything. The
    // command has to get through without either of them.
    auto bare = Injector::create();
    bare->mapValue("ActionData", Value(std::static_pointer_cast<ActionData>(std::make_shared<TableAction>())));
    Bookkeeping unbound;
    unbound.inject(*bare);
    EXPECT_NO_THROW(unbound.execute());
}

}  // namespace
}  // namespace lumi
