/*
 * Covers the friends list of a player model: lookup, sorting, merging of partial lists and online
 * status. setFriends replaces the list, while the online, offline and non-app setters merge into
 * it, matching by user id or network id and appending whoever is unknown. Changes are announced by
 * a signal that can be suppressed, in which case one announcement is held back until suppression
 * ends. Known friends keep their objects through a merge, so the tests hold on to the pointers and
 * read the results from them.
 */
#include "server/model/PlayerModel.h"

#include <gtest/gtest.h>

#include "src/server/support/PlayerModelFixture.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Leaves network id and status empty unless given, so each test spells out just the fields it
// depends on.
std::shared_ptr<PlayerSummary> summary(std::string userId, std::optional<std::string> networkId = std::nullopt,
                                       std::optional<std::string> status = std::nullopt, double chips = 0) {
    auto s = std::make_shared<PlayerSummary>();
    s->setUserId(std::move(userId));
    s->setNetworkUserId(std::move(networkId));
    s->status = std::move(status);
    s->chips = chips;
    return s;
}

// Renders the friends in list order as "id/status", with "-" for no status, so one comparison
// covers both order and status.
std::vector<std::string> ids(const PlayerModel& m) {
    std::vector<std::string> out;
    for (const auto& f : m.friends()) out.push_back(f->userId() + "/" + f->status.value_or("-"));
    return out;
}

class PlayerModelFriendsTest : public ::testing::Test {
protected:
    PlayerModelFixture fixture;
    std::shared_ptr<PlayerModel> model = fixture.make<PlayerModel>();
};

}  // namespace

TEST_F(PlayerModelFriendsTest, friends_are_found_by_user_id_or_network_id) {
    model->setFriends({summary("1", "fb1"), summary("2", "fb2")});
    EXPECT_EQ(model->getFriendById("2")->networkUserId(), "fb2");
    EXPECT_EQ(model->getFriendByNetworkId("fb1")->userId(), "1");
    EXPECT_EQ(model->getFriendById("3"), nullptr);
    EXPECT_EQ(model->getFriendByNetworkId("fb3"), nullptr);
}

TEST_F(PlayerModelFriendsTest, a_set_list_is_sorted_and_announced_unless_suppressed) {
    SignalLog log;
    log.listen(model->onFriendsChanged(), "friends");
    model->setFriends({summary("i10", {}, "invite", 10), summary("on", {}, "online"), summary("off", {}, "offline"),
                       summary("i50", {}, "invite", 50)});
    // Online friends come first, then offline, then invites, and among the invites more chips come
    // first: 50 before 10.
    EXPECT_EQ(ids(*model), (std::vector<std::string>{"on/online", "off/offline", "i50/invite", "i10/invite"}));
    EXPECT_EQ(log.lines.size(), 1u);

    model->setSuppressFriendsChangedSignal(true);
    // Two changes fall into the suppressed span. What is kept is that something changed, not how
    // often, so ending the suppression raises the count from 1 to 2 and not to 3.
    model->setFriends({});
    model->setOnlineFriends({summary("5")});
    EXPECT_EQ(log.lines.size(), 1u);
    model->setSuppressFriendsChangedSignal(false);
    EXPECT_EQ(log.lines.size(), 2u) << "the queued changes are announced once";
    model->setSuppressFriendsChangedSignal(true);
    model->setSuppressFriendsChangedSignal(false);
    EXPECT_EQ(log.lines.size(), 2u) << "nothing queued, nothing announced";
}

TEST_F(PlayerModelFriendsTest, merging_copies_the_seven_fields_and_sets_the_status) {
    auto known = summary("1", "fb1", "offline");
    known->firstName = "Ann";
    model->setFriends({known});

    auto given = summary("1", "fb1");
    given->chips = 900;
    given->xp = 40;
    given->level = 6;
    given->setNetwork(std::string("FACEBOOK"));
    given->viralsSent = {{"gift", Date{3}}};
    // 1 h 59 min 59 s ago on the server's clock, which runs 5 s behind: 2 h 0 min 4 s on the client's.
    given->setLastLogin(Date{PlayerModelFixture::CLIENT_NOW - PlayerModelFixture::SERVER_BEHIND - 7'199'000});
    // Deliberately different from the known "Ann", to show that the merge leaves this field alone.
    given->firstName = "Other";
    model->setOnlineFriends({given});

    // The user id "1" matches, so the list still has one entry, and it is the known object updated
    // in place rather than the given one.
    ASSERT_EQ(model->friends().size(), 1u);
    const auto& f = model->friends()[0];
    EXPECT_EQ(f, known);
    EXPECT_EQ(f->status, "online");
    EXPECT_EQ(f->chips, 900);
    EXPECT_EQ(f->xp, 40);
    EXPECT_EQ(f->level, 6u);
    EXPECT_EQ(f->network(), "FACEBOOK");
    EXPECT_EQ(f->getViralSentTime("gift"), Date{3});
    EXPECT_EQ(f->firstName, "Ann") << "names are not merged";
    EXPECT_EQ(f->hoursSinceLogin, 1) << "hours counted on the server's clock, not the client's";
}

TEST_F(PlayerModelFriendsTest, a_summary_with_user_id_0_is_matched_by_network_id_only) {
    // Shares the user id "0" with the summary merged below but not its network id, so matching by
    // user id would update this friend by mistake.
    auto zero = summary("0", "fb9", "invite");
    auto networkFriend = summary("7", "fb1", "invite");
    model->setFriends({zero, networkFriend});
    model->setNonAppFriends({summary("0", "fb1", {}, 30)});
    EXPECT_EQ(networkFriend->chips, 30) << "the network id found it, not the id 0";
    // The merge copies the user id as well, so the friend found through "fb1" changes from "7" to
    // "0".
    EXPECT_EQ(networkFriend->userId(), "0");
    EXPECT_EQ(zero->chips, 0);

    SignalLog log;
    log.listen(model->onFriendsChanged(), "friends");
    // No friend has the network id "fb5", so the summary is added and takes the status of the list
    // it came in.
    model->setOfflineFriends({summary("0", "fb5")});
    EXPECT_EQ(model->friends().size(), 3u) << "an unknown one is appended";
    EXPECT_EQ(model->getFriendByNetworkId("fb5")->status, "offline");
    model->setOfflineFriends({});
    EXPECT_EQ(log.lines.size(), 1u) << "an empty merge announces nothing";
}

TEST_F(PlayerModelFriendsTest, online_status_follows_the_list_of_online_players) {
    // The three friends stand for the three outcomes: online but missing from the list, online at
    // another table, and offline but back in the list.
    auto gone = summary("1", {}, "online");
    gone->tableSpecId = 4;
    gone->gameSpecClass = "x";
    auto moved = summary("2", {}, "online");
    moved->tableSpecId = 4;
    auto back = summary("3", {}, "offline");
    model->setFriends({gone, moved, back});

    // The gameSpecId of an entry becomes the friend's tableSpecId. Player 3 is listed twice, and
    // player 99 is no friend, so that entry has nothing to update.
    model->updateOnlineFriendsStatus(RecordMapping::json(R"([
        {"userId": "2", "gameSpecId": 8, "gameSpecClass": "com.vantrelgames.slots.data.SlotMachineSpec"},
        {"userId": "3", "gameSpecId": 1, "gameSpecClass": null},
        {"userId": "3", "gameSpecId": 5, "gameSpecClass": "t"},
        {"userId": "99", "gameSpecId": 5}
    ])"));
    EXPECT_EQ(gone->status, "offline");
    // Going offline also clears the table, to -1, and the game class, so no stale location
    // remains.
    EXPECT_EQ(gone->tableSpecId, -1);
    EXPECT_EQ(gone->gameSpecClass, std::nullopt);
    EXPECT_EQ(moved->tableSpecId, 8);
    EXPECT_EQ(moved->gameSpecClass, "com.vantrelgames.slots.data.SlotMachineSpec");
    EXPECT_EQ(back->status, "online");
    EXPECT_EQ(back->tableSpecId, 5) << "a later entry for the same player wins";
    // One update is announced for the whole list, although three friends changed.
    EXPECT_EQ(fixture.friendsStatusUpdates, 1);

    // The same two players are at the same tables. These entries carry no gameSpecClass, and that
    // alone does not count as a change.
    model->updateOnlineFriendsStatus(RecordMapping::json(R"([{"userId": "2", "gameSpecId": 8}, {"userId": "3", "gameSpecId": 5}])"));
    EXPECT_EQ(fixture.friendsStatusUpdates, 1) << "nothing changed";

    SignalLog log;
    log.listen(model->onFriendsChanged(), "friends");
    model->setSuppressFriendsChangedSignal(true);
    // An empty list takes both remaining online friends offline. While suppressed, the status
    // update count stays at 1, and the change comes out as a single friends signal on release.
    model->updateOnlineFriendsStatus(RecordMapping::json("[]"));
    EXPECT_EQ(fixture.friendsStatusUpdates, 1);
    model->setSuppressFriendsChangedSignal(false);
    EXPECT_EQ(log.lines.size(), 1u) << "a suppressed change is queued";
}
