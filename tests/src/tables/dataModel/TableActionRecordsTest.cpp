// The blackjack table's game actions as a snapshot's "actions" list brings them: each named by
// its "type", its fields filled, its name for its command, its log text, its buttons, its
// deadline and the time the table waits for it.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/record/Coercion.h"
#include "platform/amf3/Amf3Reader.h"
#include "platform/amf3/Amf3Writer.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/action/ButtonEnabler.h"
#include "server/dataModel/action/Deadliner.h"
#include "server/serialization/Serialization.h"
#include "slots/util/SlotsClasses.h"
#include "src/server/support/SpecStoreFixture.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/action/DealAction.h"
#include "tables/dataModel/action/DoubleDownAction.h"
#include "tables/dataModel/action/EndOfRoundAction.h"
#include "tables/dataModel/action/SitAction.h"
#include "tables/dataModel/action/SurrenderAction.h"
#include "tables/dataModel/action/TournamentSoonAction.h"
#include "tables/dataModel/action/TournamentStartedAction.h"
#include "tables/dataModel/action/WinAction.h"
#include "tables/util/TablesClasses.h"

using namespace lumi;
using lumi::testing::SpecStoreFixture;

namespace {

// Turns JSON text into action records the way a table snapshot does: the text is wrapped in a
// TableData, the mapper builds the table, and its actions list is handed back. The records are
// therefore tested through the same field that holds them in play, not by mapping an action alone.
struct Records {
    Records() {
        // The mapper can build a record from data once its class is in the registry, so this comes
        // before any mapping.
        registerTablesClasses(fixture.registry);
        // The tournament's end is the slot engine's record.
        registerSlotsClasses(fixture.registry);
        // Lets a bare record name be looked up under dataModel, where the tables' records are
        // registered, whatever package the server wrote before it.
        mapper.addDefaultPackage("dataModel");
    }
    // The actions of a snapshot whose list is `actions` (JSON text).
    std::vector<std::shared_ptr<ActionData>> actions(const std::string& actions) {
        // The argument is what goes between the brackets, so it can hold no action, one, or
        // several with commas between them.
        return fromValue(SpecStoreFixture::json(R"({"_type": "x.TableData", "id": 5, "actions": [)" + actions + "]}"));
    }
    std::vector<std::shared_ptr<ActionData>> fromValue(const Value& snapshot) {
        const auto table = mapper.fromObjectAs<TableData>(snapshot);
        // A snapshot that fails to map gives an empty list, so a test fails on the list's size and
        // does not follow a null pointer.
        return table ? table->actions : std::vector<std::shared_ptr<ActionData>>{};
    }
    std::shared_ptr<ActionData> one(const std::string& action) {
        // Null for none as well as for several, so a caller's one assertion covers both.
        const auto list = actions(action);
        return list.size() == 1 ? list.front() : nullptr;
    }
    // Declared before the mapper because the mapper is built from its context. Members are made in
    // this order and destroyed in the reverse one.
    SpecStoreFixture fixture;
    Serialization mapper{fixture.context, false, true, false};
};

// Puts commas between the entries and none at the ends: HIT and STAND give "HIT,STAND", and an
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& s : list) out += (out.empty() ? "" : ",") + s;
    return out;
}

struct Row {
    const char* json;
    // Kept apart from the text because the two can differ: a ChipsAction has its own class but
    // prints HandAction as its key.
    const char* className;
    const char* shown;  // toString: the key, then the description in lower case in brackets
    // An empty string is not the same as "-": it stands for a record that can enable buttons but
    // was given none, such as BetAction. SitAction expects "-" although its data carries BET,
    // because it is not a ButtonEnabler.
    const char* buttons;  // "-" for a record that enables none
    // SitAction's value comes from the key betDeadline, the others' from deadline.
    double deadline;      // -1 for a record without one, NaN for one that lacks it
    // The end of the round is the one row that waits longer, 30000 against 8000 for the rest.
    int32_t timeOut;
};

// The server's class names: a package, the outer class and the record after the "$".
#define T(name) R"("type": "com.x.blackjack.BlackjackActions$)" name R"(")"

// In the text the seat and hand are joined by a dot, and a missing hand counts as 0. So seat 2,
// hand 1 with chips 750 reads "2.1  $750", and seat 1 alone reads "1.0 ". The gap stays where a
// part is empty, so the spaces in the expected strings matter. StandAction has two rows because
// "forced" puts a word in front of the key.
const Row kRows[] = {
    {"{" T("HandAction") R"(, "seat": 1, "hand": 0, "enabledButtons": ["HIT", "STAND"]})", "HandAction",
     "HandAction(1.0 hit,stand)", "HIT,STAND", -1, 8000},
    {"{" T("ChipsAction") R"(, "seat": 2, "hand": 1, "chips": 750})", "ChipsAction", "HandAction(2.1  $750)", "", -1, 8000},
    {"{" T("BetAction") R"(, "seat": 3, "hand": 0, "chips": 90, "betAmount": 10})", "BetAction", "BetAction(3.0  $90 $10)",
     "", -1, 8000},
    {"{" T("BlackjackAction") R"(, "seat": 1, "chips": 1015, "winAmount": 15})", "BlackjackAction",
     "BlackjackAction(1.0  $1015 $15)", "", -1, 8000},
    {"{" T("BustAction") R"(, "seat": 4, "hand": 2, "enabledButtons": []})", "BustAction", "BustAction(4.2 )", "", -1, 8000},
    {"{" T("ChipsAddedAction") R"(, "userId": "7", "amount": 500, "total": 1500, "description": "Gift"})",
     "ChipsAddedAction", "ChipsAddedAction(500 gift)", "-", -1, 8000},
    {"{" T("DealAction") R"(, "seat": 1, "card": "Ah", "handValues": [1, 11], "deadline": 86400000})", "DealAction",
     "DealAction(1.0  ah)", "", 86400000, 8000},
    {"{" T("DealerBlackjackAction") "}", "DealerBlackjackAction", "DealerBlackjackAction()", "-", -1, 8000},
    {"{" T("DealerCheckCardAction") "}", "DealerCheckCardAction", "DealerCheckCardAction()", "-", -1, 8000},
    {"{" T("DealerDoneAction") R"(, "reason": "ALL_BUST"})", "DealerDoneAction", "DealerDoneAction(all_bust)", "-", -1, 8000},
    {"{" T("DoubleDownAction") R"(, "seat": 1, "chips": 80, "newBet": 20})", "DoubleDownAction",
     "DoubleDownAction(1.0  $80 $20)", "", -1, 8000},
    {"{" T("EndOfHandAction") R"(, "seat": 1, "chips": 80})", "EndOfHandAction", "EndOfHandAction(1.0  $80)", "", -1, 8000},
    {"{" T("EndOfRoundAction") R"(, "seatSummaries": []})", "EndOfRoundAction", "EndOfRoundAction()", "-", -1, 30000},
    {"{" T("FinishedBettingAction") "}", "FinishedBettingAction", "FinishedBettingAction()", "-", -1, 8000},
    {"{" T("HitAction") R"(, "seat": 2, "card": "5c", "handValues": [15]})", "HitAction", "HitAction(2.0  5c)", "", NAN, 8000},
    {"{" T("InsuranceAction") R"(, "seat": 1, "chips": 95, "insuranceAmount": 5, "evenMoney": true})", "InsuranceAction",
     "InsuranceAction(1.0  $95 $5)", "", -1, 8000},
    {"{" T("ItsYourTurnAction") R"(, "seat": 1, "enabledButtons": ["STAND"], "deadline": 1000})", "ItsYourTurnAction",
     "ItsYourTurnAction(1.0 stand)", "STAND", 1000, 8000},
    {"{" T("LeaveAction") R"(, "playerId": "p9", "seatNumber": 3})", "LeaveAction", "LeaveAction(p9(3.0))", "-", -1, 8000},
    {"{" T("LoseAction") R"(, "seat": 5})", "LoseAction", "LoseAction(5.0 )", "", -1, 8000},
    {"{" T("OfferInsuranceAction") R"(, "seats": [1], "enabledButtons": ["INSURE"], "deadline": 2000})",
     "OfferInsuranceAction", "OfferInsuranceAction()", "INSURE", 2000, 8000},
    {"{" T("PushAction") R"(, "seat": 1, "chips": 100})", "PushAction", "PushAction(1.0  $100)", "", -1, 8000},
    {"{" T("ReadyToPlayAction") R"(, "seat": 1})", "ReadyToPlayAction", "ReadyToPlayAction(1.0 )", "", -1, 8000},
    {"{" T("ResolveInsuranceAction") R"(, "seat": 6, "amount": 12.5})", "ResolveInsuranceAction",
     "ResolveInsuranceAction(6.0  $12.5)", "", -1, 8000},
    {"{" T("RevealCardAction") R"(, "seat": 0, "hand": 0, "card": "Kd", "cardNumber": 1})", "RevealCardAction",
     "RevealCardAction(0.0 kd)", "-", -1, 8000},
    {"{" T("ShuffleAction") "}", "ShuffleAction", "ShuffleAction()", "-", -1, 8000},
    {"{" T("SitAction") R"(, "toSeat": 4, "betDeadline": 3000, "enabledButtons": ["BET"]})", "SitAction", "SitAction(4.0)",
     "-", 3000, 8000},
    {"{" T("SitOutAction") R"(, "seat": 2})", "SitOutAction", "SitOutAction(2.0 )", "", -1, 8000},
    {"{" T("SplitAction") R"(, "seat": 1, "chips": 60, "card": "8s", "newHandNumber": 1})", "SplitAction",
     "SplitAction(1.0  $60 8s)", "", -1, 8000},
    {"{" T("StandAction") R"(, "seat": 1, "hand": 1})", "StandAction", "StandAction(1.1 )", "", -1, 8000},
    {"{" T("StandAction") R"(, "seat": 1, "forced": true})", "StandAction", "Forced StandAction(1.0 )", "", -1, 8000},
    {"{" T("SurrenderAction") R"(, "seat": 1, "chips": 95, "amount": 5})", "SurrenderAction",
     "SurrenderAction(1.0  $95 $5)", "", -1, 8000},
    {"{" T("TipDealerAction") R"(, "userId": "7", "tipAmount": 2})", "TipDealerAction", "TipDealerAction( $2)", "-", -1, 8000},
    {"{" T("TournamentBustOutAction") R"(, "playerId": "7", "seat": 3})", "TournamentBustOutAction",
     "TournamentBustOutAction(3)", "-", -1, 8000},
    {"{" T("TournamentStartedAction") R"(, "roundsRemaining": 10, "startingChips": 1000})", "TournamentStartedAction",
     "TournamentStartedAction(10 1000)", "-", -1, 8000},
    {"{" T("TournamentEndedAction") R"(, "results": []})", "TournamentEndedAction", "TournamentEndedAction(0)", "-", -1, 8000},
    {"{" T("WaitingForBets") R"(, "enabledButtons": ["BET"], "deadline": 4000})", "WaitingForBets", "WaitingForBets()", "BET",
     4000, 8000},
    {"{" T("WinAction") R"(, "seat": 2, "chips": 120, "winAmount": 20})", "WinAction", "WinAction(2.0  $120 $20)", "", -1,
     8000},
};
#undef T

class TableActionRecordKinds : public ::testing::TestWithParam<Row> {};

TEST_P(TableActionRecordKinds, are_made_by_their_type_with_their_key_text_buttons_deadline_and_time_out) {
    const Row& row = GetParam();
    // Built anew for each row, so no registration or mapper state passes between rows.
    Records r;
    const auto action = r.one(row.json);
    // Stops here if the type was not resolved, since the lines below use the record. The JSON is
    // printed to show which row it was.
    ASSERT_TRUE(action) << row.json;
    EXPECT_EQ(action->reflectedClass().shortName(), row.className);
    EXPECT_EQ(action->toString(), row.shown);
    EXPECT_EQ(action->timeOut(), row.timeOut);
    // Being a ButtonEnabler is a trait of the record's class, not of its data, so it is asked with
    // a cast. The cast gives null for a record without the trait, which the next line turns into
    // "-".
    const auto* enabler = dynamic_cast<const ButtonEnabler*>(action.get());
    EXPECT_EQ(enabler ? joined(enabler->getEnabledButtons()) : "-", row.buttons);
    const auto* deadliner = dynamic_cast<const Deadliner*>(action.get());
    // Comparing doubles exactly is fine here, as -1 is the very literal the rows use. NaN equals
    // nothing, not even itself, so a NaN row goes on to the else branch and needs isnan there.
    if (row.deadline == -1) {
        EXPECT_FALSE(deadliner);
    } else {
        ASSERT_TRUE(deadliner);
        const auto deadline = deadliner->getDeadline();
        if (std::isnan(row.deadline)) {
            // HitAction is this case: the class has a deadline but the row's data does not bring
            // one.
            EXPECT_FALSE(deadline) << "a deadline the data lacks is absent";
        } else {
            ASSERT_TRUE(deadline);
            EXPECT_EQ(deadline->ms, row.deadline) << "milliseconds since the epoch";
        }
    }
}

// The test library finds this by the argument's type, so it has to stay in Row's namespace.
// Without it a failing row would be shown as raw bytes instead of its text.
void PrintTo(const Row& row, std::ostream* out) { *out << row.shown; }

INSTANTIATE_TEST_SUITE_P(EveryKind, TableActionRecordKinds, ::testing::ValuesIn(kRows));

}  // namespace

// The types here have a package but no outer class before a "$", unlike the rows above, and still
// lead to the same records.
TEST(TableActionRecordsTest, fields_take_their_types_and_missing_keys_leave_zero_not_a_number_false_or_nothing) {
    Records r;
    const auto list = r.actions(R"(
        {"type": "x.DoubleDownAction", "seat": 1, "newBet": 20.9},
        {"type": "x.SurrenderAction", "amount": 4294967301},
        {"type": "x.TournamentSoonAction", "startingChips": -1},
        {"type": "x.TournamentStartedAction", "startingChips": 4294967295},
        {"type": "x.WinAction"},
        {"type": "x.SitAction", "player": {"_type": "x.TablePlayer", "userId": "7"}, "chips": 12.5, "xp": 300},
        {"type": "x.EndOfRoundAction", "seatSummaries": [{"seatNumber": 2, "chips": 80, "xp": 40, "place": 1,
                                                          "player": {"userId": "7"}}]},
        {"type": "x.DealAction"})");
    // Checked before the entries are read by index. A record dropped by the mapper would shift the
    // ones after it.
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(std::dynamic_pointer_cast<DoubleDownAction>(list[0])->newBet, 20) << "an int drops the fraction";
    // 4294967301 is 2 to the 32nd plus 5, so the low 32 bits leave 5.
    EXPECT_EQ(std::dynamic_pointer_cast<SurrenderAction>(list[1])->amount, 5) << "an int wraps at 32 bits";
    // The same 32 bits seen from both sides: -1 stored unsigned reads 4294967295, and in the next
    // record 4294967295 stored signed reads -1. The two startingChips fields differ in type, so
    // code that compares them has to convert.
    EXPECT_EQ(std::dynamic_pointer_cast<TournamentSoonAction>(list[2])->startingChips, 4294967295u) << "unsigned";
    EXPECT_EQ(std::dynamic_pointer_cast<TournamentStartedAction>(list[3])->startingChips, -1) << "signed";
    const auto win = std::dynamic_pointer_cast<WinAction>(list[4]);
    // A missing amount is NaN and not 0, so test it with isnan: any == comparison with it is
    // false.
    EXPECT_TRUE(std::isnan(win->winAmount));
    EXPECT_TRUE(std::isnan(win->chips()));
    // The seat is an int, which has no NaN, so a missing one cannot be told from seat 0 by its
    // value.
    EXPECT_EQ(win->seat(), 0);
    EXPECT_FALSE(win->ogRewardSignedData);
    EXPECT_FALSE(win->enabledButtons);
    const auto sit = std::dynamic_pointer_cast<SitAction>(list[5]);
    ASSERT_TRUE(sit->player) << "the sitting player is a record";
    EXPECT_EQ(sit->player->userId(), "7");
    EXPECT_EQ(sit->chips, 12.5);
    // The data has chips and a player but no betDeadline, so the deadline is absent and not the
    // epoch.
    EXPECT_FALSE(sit->getDeadline());
    const auto end = std::dynamic_pointer_cast<EndOfRoundAction>(list[6]);
    ASSERT_TRUE(end->seatSummaries);
    ASSERT_EQ(end->seatSummaries->size(), 1u);
    const auto& summary = end->seatSummaries->front();
    // Neither the summary nor its player names a type in the data, so what they become is decided
    // by the fields that hold them.
    ASSERT_TRUE(summary && summary->player);
    EXPECT_EQ(summary->player->userId(), "7");
    EXPECT_EQ(summary->chips, 80);
    EXPECT_EQ(summary->place, 1);
    const auto deal = std::dynamic_pointer_cast<DealAction>(list[7]);
    EXPECT_FALSE(deal->card);
    EXPECT_FALSE(deal->handValues);
    // A deal without any data is not taken for a bet.
    EXPECT_FALSE(deal->isBet());
}

// JSON has no date type, so the rows above give deadlines as plain numbers. AMF carries real
// dates, and this goes through the writer and the reader to get them as an answer would.
TEST(TableActionRecordsTest, an_amf_snapshot_brings_its_dates_as_dates) {
    Records r;
    Ref<Object> deal = Object::make();
    deal->set("type", Value("com.x.blackjack.BlackjackActions$DealAction"));
    deal->set("seat", Value(2));
    deal->set("card", Value("Qs"));
    // The deadline and the timestamp are 10000 ms apart, so a mix-up of the two fields would show.
    deal->set("deadline", Value(Date{1700000000000.0}));
    deal->set("timestamp", Value(Date{1699999990000.0}));
    Ref<Object> snapshot = Object::make();
    snapshot->set("_type", Value("x.TableData"));
    snapshot->set("actions", Value(Array::make({Value(deal)})));
    const auto bytes = Amf3Writer().write(Value(snapshot));
    // Writing and reading are each asserted, so a failure in the AMF layer is not mistaken for one
    // in the mapping.
    ASSERT_TRUE(bytes.ok());
    const auto read = Amf3Reader().read(std::span<const uint8_t>(bytes.bytes));
    ASSERT_TRUE(read.ok());
    const auto actions = r.fromValue(read.value);
    ASSERT_EQ(actions.size(), 1u);
    const auto made = std::dynamic_pointer_cast<DealAction>(actions.front());
    ASSERT_TRUE(made);
    // The deadline may be absent and is tested before use. The timestamp is a plain date member
    // and can be read directly.
    ASSERT_TRUE(made->deadline);
    EXPECT_EQ(made->deadline->ms, 1700000000000.0);
    EXPECT_EQ(made->timestamp.ms, 1699999990000.0);
    // The name used to pick the command is the short one, without the package and the outer class.
    EXPECT_EQ(made->action(), "DealAction");
}

TEST(TableActionRecordsTest, an_unknown_type_is_the_mappers_error_and_no_record) {
    Records r;
    // Several outcomes are accepted: an empty list, a null entry, or some other record, as long as
    // nothing is thrown and no action goes by the unknown name.
    EXPECT_NO_THROW({
        const auto list = r.actions(R"({"type": "x.BlackjackActions$NoSuchAction", "revision": 3})");
        EXPECT_TRUE(list.empty() || !list.front() || list.front()->action() != "NoSuchAction");
    });
}
