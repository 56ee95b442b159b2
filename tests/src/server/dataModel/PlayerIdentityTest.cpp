/*
 * Covers the identity record shared by players: its defaults, values computed from its fields,
 * cloning and change notices. Some fields are plain members that are assigned directly, while
 * others go through setters that can announce a change. Most cases fill an identity by hand; the
 * notice test maps JSON into an existing one, since that is how repeated server data reaches it.
 */
#include "server/dataModel/PlayerIdentity.h"

#include <gtest/gtest.h>

#include "platform/event/PropertyChangeEvent.h"
#include "src/server/support/RecordMapping.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Records each property change of a dispatcher as "name:old>new" text, in the order it arrives.
// The listener captures this, so the object must stay at its address for as long as the source can
// still dispatch.
struct Notices {
    explicit Notices(EventDispatcher& source) {
        source.addEventListener<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE, [this](PropertyChangeEvent& e) {
            seen.push_back(e.property + ":" + Coercion::toText(e.oldValue) + ">" + Coercion::toText(e.newValue));
        });
    }
    std::vector<std::string> seen;
};

}  // namespace

TEST(PlayerIdentityTest, a_new_identity_is_player_zero_without_names_or_image) {
    PlayerIdentity identity;
    EXPECT_EQ(identity.userId(), "0");
    EXPECT_EQ(identity.firstName, "");
    EXPECT_EQ(identity.fullName, "");
    EXPECT_EQ(identity.lastName(), "");
    EXPECT_EQ(identity.facebookId(), "");
    EXPECT_FALSE(identity.isBot());
    EXPECT_FALSE(identity.hasImageUrl());
    identity.firstName = "Ann";
    identity.setUserId("42");
    EXPECT_EQ(identity.toString(), "Ann:42");
    // The class information must list IDataModel as an ancestor, which C++ inheritance alone does
    // not show to code that works from classInfo().
    EXPECT_TRUE(PlayerIdentity::classInfo().isSubtypeOf(IDataModel::classInfo()));
}

TEST(PlayerIdentityTest, hours_since_login_are_whole_hours_of_server_time) {
    PlayerIdentity identity;
    // Without a last login the answer is a fixed 999, however large the server time is.
    EXPECT_EQ(identity.computeHoursSinceLogin(1e12), 999);
    identity.setLastLogin(Date{1'000'000});
    // An hour is 3,600,000 ms, and 5,399,999 ms is just under one and a half, so the result is cut
    // down to 1. The same value is also stored in hoursSinceLogin.
    EXPECT_EQ(identity.computeHoursSinceLogin(1'000'000 + 5'399'999), 1);
    EXPECT_EQ(identity.hoursSinceLogin, 1);
    EXPECT_EQ(identity.computeHoursSinceLogin(1'000'000 + 3'599'999), 0);
}

TEST(PlayerIdentityTest, guests_are_told_by_name_and_network) {
    struct Row {
        const char* firstName;
        const char* network;
        bool guest;
    };
    // The name has to begin with "guest" in any letter case, so "gUeSt 123" counts and the shorter
    // "Gue" does not. The network must fit as well: the same name on FACEBOOK is no guest.
    const Row rows[] = {{"Guest", "VANTREL_GAMES", true},  {"Guest", "FACEBOOK", false},
                        {"gUeSt 123", "VANTREL_GAMES", true}, {"Gue", "VANTREL_GAMES", false},
                        {"Ann", "VANTREL_GAMES", false},    {"", "VANTREL_GAMES", false}};
    for (const Row& row : rows) {
        PlayerIdentity identity;
        identity.firstName = row.firstName;
        identity.setNetwork(std::string(row.network));
        EXPECT_EQ(identity.isLoggedInAsGuest(), row.guest) << row.firstName << " " << row.network;
    }
    PlayerIdentity noNetwork;
    noNetwork.firstName = "Guest";
    // An unset network is not treated as the guest network, so the name alone is not enough.
    EXPECT_FALSE(noNetwork.isLoggedInAsGuest());
}

TEST(PlayerIdentityTest, abbreviated_names_keep_the_initial_and_mark_people_with_a_stop) {
    struct Row {
        const char* userId;
        const char* lastName;
        const char* expected;
    };
    // A positive id gives "Ann B." and a negative one "Ann B" without the stop. With no last name
    // the first name stands alone, with no trailing space or stop.
    const Row rows[] = {{"7", "Brown", "Ann B."}, {"-5", "Brown", "Ann B"}, {"7", "", "Ann"}, {"-5", "", "Ann"}};
    for (const Row& row : rows) {
        PlayerIdentity identity;
        identity.firstName = "Ann";
        identity.setUserId(row.userId);
        identity.setLastName(row.lastName);
        EXPECT_EQ(identity.abbreviatedName(), row.expected) << row.userId << " " << row.lastName;
    }
}

TEST(PlayerIdentityTest, a_clone_copies_the_listed_fields_and_shares_the_login_record) {
    PlayerIdentity identity;
    identity.setUserId("9");
    identity.firstName = "Ann";
    identity.setLastName("Brown");
    identity.fullName = "Ann Brown";
    identity.setImageUrl(std::string("https://pics/9"));
    identity.setNetwork(std::string("FACEBOOK"));
    identity.setPlatform(std::string("ANDROID"));
    identity.setNetworkUserId(std::string("fb9"));
    identity.setLastLogin(Date{5});
    identity.setLocale(std::string("en_US"));
    identity.setCurrentLogin(std::make_shared<Login>());
    identity.setHouseSuit(std::string("hearts"));
    // This field and hoursSinceLogin below are set so the test can show that a clone leaves them
    // at their defaults.
    identity.setFacebookId("fb9");
    identity.hoursSinceLogin = 12;

    auto copy = identity.clone();
    EXPECT_EQ(copy->userId(), "9");
    EXPECT_EQ(copy->firstName, "Ann");
    EXPECT_EQ(copy->lastName(), "Brown");
    EXPECT_EQ(copy->fullName, "Ann Brown");
    EXPECT_EQ(copy->imageUrl(), "https://pics/9");
    EXPECT_EQ(copy->network(), "FACEBOOK");
    EXPECT_EQ(copy->platform(), "ANDROID");
    EXPECT_EQ(copy->networkUserId(), "fb9");
    EXPECT_EQ(copy->lastLogin(), Date{5});
    EXPECT_EQ(copy->locale(), "en_US");
    // Compares pointers, not contents: both identities refer to one Login, so a change made
    // through either is seen by the other.
    EXPECT_EQ(copy->currentLogin(), identity.currentLogin());
    EXPECT_EQ(copy->houseSuit(), "hearts");
    EXPECT_EQ(copy->facebookId(), "");
    EXPECT_EQ(copy->hoursSinceLogin, 0);
}

TEST(PlayerIdentityTest, notifying_fields_announce_a_new_value_and_nothing_for_the_same_one) {
    RecordMapping mapping;
    auto identity = std::make_shared<PlayerIdentity>();
    Notices notices(*identity);
    // lastName is already empty, so setting it again is silent. firstName does change but is a
    // plain field, which leaves userId as the only notice.
    mapping.copyInto(R"({"userId": "7", "firstName": "Ann", "lastName": ""})", identity);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"userId:0>7"}));
    EXPECT_EQ(identity->firstName, "Ann");
    mapping.copyInto(R"({"userId": "7", "network": "WEB"})", identity);
    // The list keeps growing across both copies, so the unchanged userId shows as no second entry.
    // A network that was never set appears as "null" for the old value.
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"userId:0>7", "network:null>WEB"}));
}
