// The local server's slot requests over HTTP, and the faults tests inject into them.

#include <httplib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/amf3/Amf3Reader.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "tools/devserver/DemoCompetition.h"
#include "tools/devserver/RunningServer.h"

using namespace lumi;
using namespace lumi::devserver;
using lumi::devserver::testing::RunningServer;

namespace {

// Reads JSON answers; a request that got no response gives a null Value. Answers in AMF go through
// Amf3Reader instead.
Value answerOf(const httplib::Result& res) { return res ? json::parse(res->body).value : Value(); }

std::string text(const Value& v) { return std::string(v.asString().value_or("<none>")); }

// A signed-in guest seated at the demo machine 100: the session and the game id.
struct Seated {
    std::string session;
    std::string gameId;
};

// The game id is cast to a whole number before it becomes text, because it is sent back as a form
// field and must not carry decimals. If sitting down fails, the id is "0".
Seated sitDown(RunningServer& s, const std::string& device) {
    const auto login = s.guest(device);
    const Value sat = answerOf(s.post("/slots/sit?specId=100", {{"d", "0"}}, login.session));
    return {login.session, std::to_string(static_cast<int64_t>(sat["game"]["id"].asNumber().value_or(0)))};
}

// Stakes 5 on each of two lines, 10 chips in all. The request id decides whether the server plays
// a new spin or answers from a booking, so tests pass a fresh id for a new spin and the same id
// for a repeat.
httplib::Result spin(RunningServer& s, const Seated& seat, const std::string& requestId, bool amf = false) {
    httplib::Params form{{"wager", "5"}, {"lines", "[[1,1,1,1,1],[0,0,0,0,0]]"}, {"bankId", seat.gameId},
                         {"requestId", requestId}, {"specId", "100"}, {"gameId", seat.gameId}};
    if (amf) form.emplace("responseEncoding", "application/x-amf");
    return s.post("/slots/dospin", form, seat.session);
}

}  // namespace

TEST(DevServerSlotsTest, slot_requests_need_a_session) {
    RunningServer s;
    // The requests carry neither a session nor form fields. The answer has to be 401 in every
    // case, so the session is checked before anything is said about missing fields.
    for (const char* path : {"/slots/sit?specId=100", "/slots/dospin", "/slots/get", "/slots/keepalive", "/slots/leave",
                             "/slots/progressives"}) {
        SCOPED_TRACE(path);
        const auto res = s.post(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 401);
    }
}

TEST(DevServerSlotsTest, a_spin_answers_in_amf_when_asked_and_is_booked_under_its_request_id) {
    RunningServer s;
    const Seated seat = sitDown(s, "slots-device-1");
    const auto amf = spin(s, seat, "4242", true);
    ASSERT_TRUE(amf);
    EXPECT_EQ(amf->get_header_value("Content-Type"), "application/x-amf");
    const Amf3Result read = Amf3Reader().read(amf->body);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(text(read.value["status"]), "OK");
    EXPECT_EQ(read.value["spin"]["specId"].asNumber(), 100);

    // The same request id again, this time without asking for AMF. The encoding follows the
    // request at hand, while the spin comes from the booking made by the first one.
    const Value again = answerOf(spin(s, seat, "4242"));
    // Both spins are written as JSON to compare them whole, whichever encoding they arrived in.
    EXPECT_EQ(json::write(again["spin"]), json::write(read.value["spin"]));
    EXPECT_EQ(s.server->slotBookings(), 1u);
    const auto lines = s.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "POST /slots/dospin 200 (booked 4242)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "POST /slots/dospin 200 (from booking 4242)"), lines.end());
    const auto requests = s.server->slotRequests();
    // The sit request and the two spins. The guest's login isn't a slot request and isn't recorded
    // here, and the repeat is recorded although it booked nothing.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "slots/sit");
    EXPECT_EQ(requests[1].requestId, "4242");
    EXPECT_FALSE(requests[1].free) << "a paid spin";
    EXPECT_EQ(requests[2].requestId, "4242");
}

TEST(DevServerSlotsTest, forced_stops_land_every_spin_of_the_machine_until_cleared) {
    RunningServer s;
    const Seated seat = sitDown(s, "slots-device-2");
    ASSERT_EQ(s.post("/_devserver/stops", {{"specId", "100"}, {"stops", "1,2,3,4,5"}})->status, 200);
    EXPECT_EQ(json::write(answerOf(spin(s, seat, "1"))["spin"]["stops"]), "[1,2,3,4,5]");
    // A second spin under a new id lands on the same stops: the setting stays in force and isn't
    // used up by one spin.
    EXPECT_EQ(json::write(answerOf(spin(s, seat, "2"))["spin"]["stops"]), "[1,2,3,4,5]");
    // An empty list of stops takes the setting away.
    s.post("/_devserver/stops", {{"specId", "100"}, {"stops", ""}});
    bool moved = false;
    // One free spin could land on 1,2,3,4,5 by chance, so up to ten are tried until one differs.
    // The ids run from 3 to 12, because 1 or 2 would be answered from their bookings with the
    // forced stops.
    for (int i = 3; i < 13 && !moved; ++i) moved = json::write(answerOf(spin(s, seat, std::to_string(i)))["spin"]["stops"]) != "[1,2,3,4,5]";
    EXPECT_TRUE(moved);
}

TEST(DevServerSlotsTest, an_injected_refusal_answers_fail_with_its_message_and_books_nothing) {
    RunningServer s;
    const Seated seat = sitDown(s, "slots-device-3");
    ASSERT_EQ(s.post("/_devserver/fault", {{"path", "slots/dospin"}, {"fail", "Too fast"}, {"times", "2"}})->status, 200);
    // Both refusals use the id that succeeds afterwards. A refusal leaves no booking behind, so
    // the third request with id 77 is played as a new spin.
    for (int i = 0; i < 2; ++i) {
        const Value refused = answerOf(spin(s, seat, "77"));
        EXPECT_EQ(text(refused["status"]), "FAIL");
        EXPECT_EQ(text(refused["message"]), "Too fast");
    }
    EXPECT_EQ(s.server->slotBookings(), 0u);
    EXPECT_EQ(text(answerOf(spin(s, seat, "77"))["status"]), "OK");
    EXPECT_EQ(s.server->slotBookings(), 1u);
    const auto lines = s.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "POST /slots/dospin 200 (injected FAIL Too fast)"), 2);
    // One sit, two refused spins and the one that was played.
    EXPECT_EQ(s.server->slotRequests().size(), 4u) << "refused requests are recorded too";
}

TEST(DevServerSlotsTest, a_held_answer_is_booked_first_and_sent_when_released) {
    RunningServer s;
    const Seated seat = sitDown(s, "slots-device-4");
    // The fields are given by position, so a change in the order of Fault's members can change
    // what this rule does and still compile.
    s.server->faults().add(Fault{"slots/dospin", 0, 0, false, 1, false, false, std::nullopt, true, false});
    std::optional<httplib::Result> held;
    // The request doesn't return until its answer is released, so it waits on a thread of its own.
    // That thread fills held, which is read here only after the join.
    std::thread waiting([&] { held.emplace(spin(s, seat, "88")); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until the server reports the answer as held, since the spin is booked by then. After
    // five seconds the loop gives up and the checks below fail instead of the test hanging here.
    while (s.server->heldAnswers("slots/dospin") == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(s.server->heldAnswers(), 1u);
    EXPECT_EQ(s.server->slotBookings(), 1u) << "booked while held";
    // Meanwhile the same spin again is answered from the booking.
    httplib::Client other("127.0.0.1", s.port);
    // Limits the wait if the repeat were held as well. The rule applies to one request, which the
    // waiting spin has used up, so this answer should come at once.
    other.set_read_timeout(5);
    // The repeat sends no wager, lines or machine: the request id is enough to find the booking
    // for this session's game.
    const auto repeat = other.Post("/slots/dospin", httplib::Headers{{"Cookie", "JSESSIONID=" + seat.session}},
                                   httplib::Params{{"bankId", seat.gameId}, {"requestId", "88"}});
    EXPECT_EQ(text(answerOf(repeat)["status"]), "OK");
    // Has to come before the join, because the waiting thread can't end until its answer is sent.
    s.server->releaseHeld("slots/dospin");
    waiting.join();
    // Checks two things: that the thread stored a result, and that the result holds a response and
    // not a connection error.
    ASSERT_TRUE(held && *held);
    EXPECT_EQ(json::write(answerOf(*held)["spin"]), json::write(answerOf(repeat)["spin"]));
    EXPECT_EQ(s.server->heldAnswers(), 0u);
}

TEST(DevServerSlotsTest, a_booked_answer_can_be_dropped_and_the_repeat_finds_the_booking) {
    RunningServer s;
    const Seated seat = sitDown(s, "slots-device-5");
    ASSERT_EQ(s.post("/_devserver/fault", {{"path", "slots/dospin"}, {"dropAnswer", "true"}, {"times", "1"}})->status, 200);
    const auto dropped = spin(s, seat, "99");
    // The spin was handled but its answer is lost, so the client sees no successful response. How
    // exactly the request fails is left open.
    EXPECT_FALSE(dropped && dropped->status == 200);
    EXPECT_EQ(s.server->slotBookings(), 1u);
    const Value repeat = answerOf(spin(s, seat, "99"));
    EXPECT_EQ(text(repeat["status"]), "OK");
    // The balance recorded in the booked spin is compared with the one reported on leaving the
    // machine. Had the repeat been played and charged again, the two would differ by the second
    // spin's stake and payout.
    const double chips = *repeat["spin"]["endingChips"].asNumber();
    const Value left = answerOf(s.post("/slots/leave", {{"gameId", seat.gameId}}, seat.session));
    EXPECT_EQ(left["currencies"]["CHIPS"].asNumber(), chips) << "charged once";
    const auto lines = s.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "POST /slots/dospin dropped after handling (booked 99)"), lines.end());
}

TEST(DevServerSlotsTest, fail_flags_are_read_as_the_command_line_gives_them) {
    struct Row {
        const char* flag;
        const char* path;
        const char* message;
        int times;
    };
    // The flag is split at its first equals sign, so a second one belongs to the message, and a
    // leading slash is dropped from the path. A star followed by a number at the end limits the
    // count, as *2 does; in a*b no number follows, so the star stays in the message. Without a
    // count, times is -1.
    const Row rows[] = {
        {"slots/dospin=Too fast", "slots/dospin", "Too fast", -1},
        {"/slots/dospin=Too fast*2", "slots/dospin", "Too fast", 2},
        {"slots/sit=a*b", "slots/sit", "a*b", -1},
        {"slots/sit==", "slots/sit", "=", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flag);
        Fault fault;
        // parseFail returns something that tests true when the flag is refused, so false means it
        // was read and fault is filled.
        ASSERT_FALSE(FaultRules::parseFail(row.flag, fault));
        EXPECT_EQ(fault.path, row.path);
        EXPECT_EQ(fault.failMessage, row.message);
        EXPECT_EQ(fault.times, row.times);
    }
    Fault fault;
    // Refused are a flag without an equals sign, one with an empty path, and one with a count of
    // zero.
    EXPECT_TRUE(FaultRules::parseFail("no message", fault));
    EXPECT_TRUE(FaultRules::parseFail("=x", fault));
    EXPECT_TRUE(FaultRules::parseFail("p=x*0", fault));
}

TEST(DevServerSlotsTest, the_script_control_gives_the_players_next_spin_its_answer) {
    RunningServer s;
    // Logs in and sits down step by step instead of calling sitDown, because the script control
    // needs the user id from the login answer, which Seated doesn't keep.
    const auto login = s.guest("slots-device-script");
    const std::string userId = text(login.answer["userId"]);
    const Value sat = answerOf(s.post("/slots/sit?specId=100", {{"d", "0"}}, login.session));
    const Seated seat{login.session, std::to_string(static_cast<int64_t>(sat["game"]["id"].asNumber().value_or(0)))};
    // The script is queued for this player at machine 100, and the next spin there takes both its
    // stops and its outcomes from it.
    const auto queued = s.post("/_devserver/script", {{"userId", userId}, {"specId", "100"}, {"stops", "10,2,0,0,0"},
                                                      {"outcomes", R"([{"outcome": "win", "payout": 7}])"}});
    ASSERT_TRUE(queued);
    EXPECT_EQ(answerOf(queued)["queued"].asNumber(), 1);
    const Value spun = answerOf(spin(s, seat, "31"));
    EXPECT_EQ(json::write(spun["spin"]["stops"]), "[10,2,0,0,0]");
    // The window follows the scripted stops, while the payout of 7 comes from the scripted outcome
    // and isn't worked out from the symbols.
    EXPECT_EQ(text(spun["spin"]["window"][0][0]), "Scatter");
    EXPECT_EQ(spun["spin"]["payout"].asNumber(), 7);
    const auto lines = s.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "POST /_devserver/script 200 (scripted 1)"), lines.end());
}

TEST(DevServerSlotsTest, a_scripted_bonus_that_names_only_its_game_plays_the_demo_pick_game) {
    RunningServer s;
    const auto login = s.guest("slots-device-pick");
    const std::string userId = text(login.answer["userId"]);
    const Value sat = answerOf(s.post("/slots/sit?specId=100", {{"d", "0"}}, login.session));
    const Seated seat{login.session, std::to_string(static_cast<int64_t>(sat["game"]["id"].asNumber().value_or(0)))};
    const char* ownStages = R"({"name": "Own", "stages": [{"picked": [{"type": "CHIPS", "amount": 9}]}]})";
    // Two bonuses in one spin: the first gives just a name and has to be filled in by the server,
    // the second brings its own stages. The closing brackets are added after ownStages, so the
    // pieces form one JSON list.
    ASSERT_TRUE(s.post("/_devserver/script", {{"userId", userId}, {"specId", "100"},
                                               {"outcomes", std::string(R"([{"outcome": "bonus", "bonusResult": {"name": "Pick"}},
                                                                            {"outcome": "bonus", "payout": 9, "bonusResult": )") +
                                                                ownStages + "}]"}}));
    const Value spun = answerOf(spin(s, seat, "1"));
    const Value pick = spun["spin"]["outcomes"][0]["bonusResult"];
    EXPECT_EQ(text(pick["_type"]), "com.vantrelgames.slots.data.PickBonusGameOutcome");
    EXPECT_EQ(text(pick["name"]), "Pick");
    ASSERT_TRUE(pick["stages"].asArray());
    EXPECT_EQ(pick["stages"].asArray()->size(), 2u);
    EXPECT_EQ(pick["jackpotsWon"].asArray()->size(), 1u);
    // The script gave this outcome no payout. It is filled in from the prizes of the demo game,
    // 5000 and 25000.
    EXPECT_EQ(spun["spin"]["outcomes"][0]["payout"].asNumber(), 5000 + 25000) << "what the picked prizes win";
    EXPECT_EQ(text(spun["spin"]["outcomes"][1]["bonusResult"]["name"]), "Own") << "a result with stages is kept";
    // The spin pays the sum of its outcomes: 30000 from the demo game and the 9 stated for the
    // second bonus.
    EXPECT_EQ(spun["spin"]["payout"].asNumber(), 30000 + 9);
    // The stake of 10 comes off the win, leaving about 29999 more than before. The bound of 20000
    // leaves room and still fails if the bonus isn't booked.
    EXPECT_GT(spun["spin"]["endingChips"].asNumber().value_or(0), spun["spin"]["startingChips"].asNumber().value_or(0) + 20000)
        << "booked in the balance";
}

TEST(DevServerSlotsTest, the_demo_competition_follows_the_server_clock_and_places_the_player) {
    RunningServer s;
    const auto login = s.guest("competition-device-1");
    // Games follow one another without gaps, numbered by how many whole GAME_MS fit into the
    // clock. The division rounds down, so start is the beginning of the game that contains the
    // chosen moment.
    const int64_t game = 1'700'000'000'000 / DemoCompetition::GAME_MS;
    const int64_t start = game * DemoCompetition::GAME_MS;
    struct Row {
        int64_t at;
        const char* state;
        int64_t gameId;
    };
    // The rows sit on the boundaries: at exactly PLAY_MS play is already over and the game is
    // ENDING, and at exactly GAME_MS the next game has begun with the next id.
    const Row rows[] = {{start + 1000, "IN_PROGRESS", game},
                        {start + DemoCompetition::PLAY_MS, "ENDING", game},
                        {start + DemoCompetition::GAME_MS, "IN_PROGRESS", game + 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        // The server takes its time from here, so the clock jumps without any waiting. The session
        // opened before the jump stays usable.
        s.nowMs = row.at;
        const Value answer = answerOf(s.post("/slots/competition/get", {{"specId", "1"}, {"competitionId", "-1"}}, login.session));
        EXPECT_EQ(text(answer["status"]), "OK");
        const Value c = answer["competition"];
        // The id is above 2147483647, the largest signed 32-bit number, yet a double still holds
        // it exactly.
        EXPECT_EQ(c["id"].asNumber(), 3000000001.0) << "beyond the 32-bit range";
        EXPECT_EQ(c["gameId"].asNumber(), static_cast<double>(row.gameId));
        EXPECT_EQ(c["start"].asNumber(), static_cast<double>(row.gameId * DemoCompetition::GAME_MS));
        // The closing time is the end of play, not the end of the game, and it stays the same
        // while the game is ENDING.
        EXPECT_EQ(c["closed"].asNumber(), static_cast<double>(row.gameId * DemoCompetition::GAME_MS + DemoCompetition::PLAY_MS));
        EXPECT_EQ(text(c["state"]), row.state);
        ASSERT_TRUE(c["players"].asArray());
        EXPECT_EQ(c["players"].asArray()->size(), 4u);
        // A missing place and a place of -1 both count as not being on the board.
        EXPECT_NE(c["place"].asNumber().value_or(-1), -1) << "the player is on the board";
    }
    EXPECT_EQ(s.post("/slots/competition/get", {{"specId", "1"}})->status, 401) << "needs a session";
}

TEST(DevServerSlotsTest, behind_the_competition_switch_slot_answers_carry_the_summary_and_bookings_stay_as_booked) {
    RunningServer s;
    const Seated seat = sitDown(s, "competition-device-2");
    EXPECT_FALSE(answerOf(spin(s, seat, "1")).asObject()->has("competition")) << "off by default";
    // The switch takes 1 and 0. Another value is refused with 400 instead of being read as on or
    // off.
    EXPECT_EQ(s.post("/_devserver/competition", {{"inSlotAnswers", "yes"}})->status, 400);
    ASSERT_EQ(s.post("/_devserver/competition", {{"inSlotAnswers", "1"}})->status, 200);
    const Value spun = answerOf(spin(s, seat, "2"));
    EXPECT_EQ(text(spun["status"]), "OK");
    EXPECT_EQ(spun["competition"]["id"].asNumber(), 3000000001.0);
    EXPECT_NE(spun["competition"]["place"].asNumber().value_or(-1), -1);
    const Value kept = answerOf(s.post("/slots/keepalive", {{"gameId", seat.gameId}, {"specId", "100"}}, seat.session));
    EXPECT_EQ(text(kept["status"]), "OK");
    EXPECT_TRUE(kept.asObject()->has("competition"));
    ASSERT_EQ(s.post("/_devserver/competition", {{"inSlotAnswers", "0"}})->status, 200);
    EXPECT_FALSE(answerOf(spin(s, seat, "3")).asObject()->has("competition"));
    // Spin 2 was booked while the switch was on, and its first answer had the summary. The repeat
    // lacks it, so the summary is added when an answer is sent and follows the switch as it stands
    // then.
    EXPECT_FALSE(answerOf(spin(s, seat, "2")).asObject()->has("competition")) << "the booking holds no summary";
}

// A spin whose xp passes a level floor puts the level's award in the inbox and announces it.
TEST(DevServerSlotsTest, a_spin_that_passes_a_level_floor_brings_one_level_up_award_per_level) {
    // Level-up awards are turned on for this server through its settings before the guest signs
    // in.
    RunningServer s(std::nullopt, std::nullopt, [](DevServerSettings& settings) { settings.levelUpAwards = true; });
    const Seated seat = sitDown(s, "device-levels");
    const Value before = answerOf(s.post("/common/playerData", {{"d", "0"}}, seat.session))["player"];
    const std::string userId(before["identity"]["userId"].asString().value_or(""));
    // 5 short of the floor of level 3 (100 + 250); the spin's wager of 10 passes it.
    ASSERT_EQ(s.post("/_devserver/player", {{"userId", userId}, {"xp", "345"}})->status, 200);
    const Value spun = answerOf(spin(s, seat, "r-level"));
    const auto events = spun["playerEvents"].asArray();
    ASSERT_TRUE(events);
    // One floor was passed, so there is one event. The same award is then looked up in the inbox,
    // since the spin both announces it and stores it.
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ(text(spun["playerEvents"][0]["pendingReward"]["_type"]), "com.vantrelgames.common.LevelUpPendingAward");
    EXPECT_EQ(spun["playerEvents"][0]["pendingReward"]["level"].asNumber(), 3);
    const Value inbox = answerOf(s.post("/common/playerData", {{"d", "0"}}, seat.session))["player"]["pendingRewards"];
    ASSERT_EQ(inbox.asArray()->size(), 1u);
    EXPECT_EQ(inbox[0]["rewards"][0]["amount"].asNumber(), 3000);
    EXPECT_TRUE(inbox[0]["rewardTicketId"].isNullish()) << "tickets come with even levels";
    // The next spin stays within level 3: nothing new.
    const Value again = answerOf(spin(s, seat, "r-level-2"));
    // An answer without the list and one with an empty list both mean that nothing was announced.
    // With another 10 xp the player stands at 365.
    EXPECT_FALSE(again["playerEvents"].asArray() && again["playerEvents"].asArray()->size() > 0);
}
