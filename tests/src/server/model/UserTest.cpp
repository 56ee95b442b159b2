/*
 * Checks how User objects are built from JSON, alone or as a list, and what they derive from their
 * fields: roles, product, and last login. The last test covers the property change notices that
 * setters send to listeners.
 */
#include "server/model/User.h"

#include <gtest/gtest.h>

#include "platform/event/PropertyChangeEvent.h"
#include "server/serialization/SerializationContext.h"
#include "src/server/support/RecordMapping.h"

using namespace lumi;
using namespace lumi::testing;

TEST(UserTest, a_list_of_users_keeps_the_first_of_each_id) {
    // Id 2 occurs twice, and the later entry is dropped rather than overwriting the first, so Bo
    // stays and Cy is lost.
    auto users = User::createList(RecordMapping::json(
        R"([{"id": "1", "firstName": "Ann"}, {"id": "2", "firstName": "Bo"}, {"id": "2", "firstName": "Cy"}])"));
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]->firstName(), "Ann");
    EXPECT_EQ(users[1]->firstName(), "Bo");
    EXPECT_TRUE(User::createList(Value::null()).empty());
}

TEST(UserTest, create_reads_the_member_user_when_there_is_one) {
    // The inner object wins over its surroundings: the id is 5, not the outer 6. Without a user
    // member the object itself is read.
    auto nested = User::create(RecordMapping::json(R"({"user": {"id": "5", "roles": ["ADMIN"]}, "id": "6"})"));
    EXPECT_EQ(nested->id(), "5");
    EXPECT_TRUE(nested->hasRole(User::ADMIN));
    EXPECT_FALSE(nested->hasRole("CUSTOMER_SUPPORT"));
    auto flat = User::create(RecordMapping::json(R"({"id": "6", "networkMemberships": {"FACEBOOK": true}})"));
    EXPECT_EQ(flat->id(), "6");
    ASSERT_TRUE(flat->networkMemberships());
    EXPECT_EQ(flat->networkMemberships()->size(), 1u);
    EXPECT_FALSE(flat->hasRole("ADMIN"));
    EXPECT_EQ(User::CUSTOMER_SUPPORT, "CUSTOMER_SUPPORT");
    EXPECT_EQ(User::ADMIN, "ADMIN");
}

TEST(UserTest, the_product_is_the_key_whose_account_id_is_the_users) {
    // Each product is compared by its vantId with the user's id 9, which selects key b. No match,
    // or no products, gives an empty string.
    auto user = User::create(RecordMapping::json(R"({"id": "9", "products": {"a": {"vantId": "7"}, "b": {"vantId": "9"}}})"));
    EXPECT_EQ(user->product(), "b");
    auto other = User::create(RecordMapping::json(R"({"id": "8", "products": {"a": {"vantId": "7"}}})"));
    EXPECT_EQ(other->product(), "");
    EXPECT_EQ(User().product(), "");
}

TEST(UserTest, the_last_login_gives_its_date_and_network) {
    User user;
    EXPECT_EQ(user.lastLoginDate(), std::nullopt);
    EXPECT_EQ(user.lastNetwork(), std::nullopt);
    auto login = std::make_shared<Login>();
    login->time = Date{42};
    user.setLastLogin(login);
    EXPECT_EQ(user.lastLoginDate(), Date{42});
    // Nothing here sets a network, so this is the default of a new Login.
    EXPECT_EQ(user.lastNetwork(), "FACEBOOK");
}

TEST(UserTest, a_changed_field_sends_its_notice_and_the_same_value_none) {
    auto user = std::make_shared<User>();
    std::vector<std::string> notices;
    user->addEventListener<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE, [&](PropertyChangeEvent& e) {
        notices.push_back(e.property + ":" + Coercion::toText(e.oldValue) + ">" + Coercion::toText(e.newValue));
    });
    user->setLocale(std::string("pt_PT"));
    user->setLocale(std::string("pt_PT"));
    user->setNumSessions(3);
    user->setNumSessions(3);
    // The first notice shows each field's unset state: null for the locale and NaN for the session
    // count. Repeated values add nothing.
    EXPECT_EQ(notices, (std::vector<std::string>{"locale:null>pt_PT", "numSessions:NaN>3"}));
}
