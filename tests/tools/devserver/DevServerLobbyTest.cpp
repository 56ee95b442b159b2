// The lobby test control: an override handed to a player's next "common/playerData" answer.
#include <httplib.h>
#include <gtest/gtest.h>

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Object.h"
#include "tools/devserver/LobbyOverrides.h"
#include "tools/devserver/RunningServer.h"

using namespace lumi;
using namespace lumi::devserver;
using lumi::devserver::testing::RunningServer;

namespace {

// A request that got no response gives null instead of reading a body that is not there.
Ref<Object> parsed(const httplib::Result& res) {
    if (!res) return nullptr;
    return json::parse(res->body).value.asObject();
}

std::string lobbyOf(const httplib::Result& res) {
    const auto answer = parsed(res);
    if (!answer || !answer->has("lobbyData")) return "<none>";
    return json::write(answer->get("lobbyData"));
}

}  // namespace

TEST(DevServerLobbyTest, the_override_rides_the_next_player_data_only) {
    RunningServer s;
    const auto guest = s.guest("device-lobby");
    // The control addresses a player by user id, while playerData goes by session, so the test
    // needs both from the same login.
    const std::string userId = std::string(guest.answer.asObject()->get("userId").asString().value_or(""));
    // Each call is a real request and uses up a waiting override, so the number and order of calls
    // matter.
    auto playerData = [&] { return lobbyOf(s.post("/common/playerData", {{"d", "0"}}, guest.session)); };

    // Nothing is waiting before the control is used.
    EXPECT_EQ(playerData(), "<none>");
    const auto set = s.post("/_devserver/lobby", {{"userId", userId},
                                                  {"featuredID", "101"},
                                                  {"slotIDs", "101,100"},
                                                  {"tournamentIDs", ""},
                                                  {"style", "Wides"}});
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 200);
    // The form's text comes back typed: "101,100" becomes an array of numbers, and the empty
    // tournamentIDs becomes an empty list rather than a missing field.
    const std::string expected = R"({"featuredID":101,"slotIDs":[101,100],"tournamentIDs":[],"style":"Wides"})";
    EXPECT_EQ(set->body, expected);
    EXPECT_EQ(playerData(), expected);
    EXPECT_EQ(playerData(), "<none>") << "handed out once";

    // Fields not given stay out, as a server may leave a list out; a later override replaces
    // one not handed out yet.
    s.post("/_devserver/lobby", {{"userId", userId}, {"slotIDs", "100"}});
    // The second override replaces the first as a whole. Were they merged, the answer would also
    // hold slotIDs with 100.
    s.post("/_devserver/lobby", {{"userId", userId}, {"featuredID", "100"}});
    EXPECT_EQ(playerData(), R"({"featuredID":100})");
}

TEST(DevServerLobbyTest, the_control_refuses_bad_ids_and_unknown_players) {
    RunningServer s;
    const auto guest = s.guest("device-lobby");
    const std::string userId = std::string(guest.answer.asObject()->get("userId").asString().value_or(""));
    // An empty entry is refused in the middle and at the end of a list, and so are a fraction and
    // a trailing space. An empty featuredID is refused too, although an empty list is accepted
    // above.
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
             {"featuredID", "x"}, {"featuredID", ""}, {"slotIDs", "100,,101"}, {"slotIDs", "100,"},
             {"tournamentIDs", "1.5"}, {"slotIDs", "100 "}}) {
        SCOPED_TRACE(field + "=" + value);
        const auto res = s.post("/_devserver/lobby", {{"userId", userId}, {field, value}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
    }
    // No refused request may leave an override behind, not even in part.
    EXPECT_EQ(lobbyOf(s.post("/common/playerData", {{"d", "0"}}, guest.session)), "<none>");
    // The ids are valid here, so the 404 comes from the user id alone.
    EXPECT_EQ(s.post("/_devserver/lobby", {{"userId", "4040"}, {"slotIDs", "100"}})->status, 404);
}
