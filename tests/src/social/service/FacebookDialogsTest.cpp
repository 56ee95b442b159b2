/*
 * Runs the mobile Facebook service against a scripted fake SDK and checks its feed shares, game
 * requests, app requests, purchase event and friend readers. A test scripts the SDK's answer,
 * calls the service and then runs frames, because dialog answers arrive on a later frame and not
 * inside the call. It then compares the arguments the SDK recorded with the signals gathered in
 * heard. The SDK, the bed and heard are members shared through the base fixture, so a test with
 * several steps clears heard between them.
 */
#include <gtest/gtest.h>

#include "src/social/support/FacebookServiceBed.h"

namespace lumi {
namespace {

using lumi::testing::FacebookServiceTest;
using lumi::testing::parse;
using Texts = std::vector<std::string>;

class FacebookDialogsTest : public FacebookServiceTest {
protected:
    // The login has to be on the facebook network for a dialog to open. The guest test further
    // down switches it away and shows that the same calls then reach no dialog.
    void SetUp() override {
        FacebookServiceTest::SetUp();
        bed.login->setSn(std::string("facebook"));
    }
    // Adds up both dialog kinds, so a single comparison with zero shows that neither a share nor a
    // game request opened.
    std::size_t dialogs() const {
        return sdk->calls().count(FakeFacebookSdk::SHARE_LINK) + sdk->calls().count(FakeFacebookSdk::GAME_REQUEST_DIALOG);
    }
};

// The three parts of a scripted result act as success, cancelled and error text. A success becomes
// fb_feed_posted, while a cancel and an error both become fb_feed_canceled, so listeners cannot
// tell those two apart.
TEST_F(FacebookDialogsTest, a_feed_post_opens_the_share_dialog_and_answers_with_its_spec_id) {
    struct Case {
        const char* what;
        const char* feed;
        FacebookResult result;
        const char* heard;
    };
    // The number in the signal is the feed's specId: 12 when the feed carries it, and 0 when the
    // feed has just a link.
    const Case cases[] = {
        {"posted", R"({"link":"https://l.test/1","specId":12})", {true, false, ""}, "fb_feed_posted 12"},
        {"cancelled", R"({"link":"https://l.test/1","specId":12})", {false, true, ""}, "fb_feed_canceled 12"},
        {"failed", R"({"link":"https://l.test/1","specId":12})", {false, false, "boom"}, "fb_feed_canceled 12"},
        {"only a link, posted", R"({"link":"https://l.test/2"})", {true, false, ""}, "fb_feed_posted 0"},
        {"only a link, cancelled", R"({"link":"https://l.test/2"})", {false, true, ""}, "fb_feed_canceled 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        sdk->scriptDialog(FakeFacebookSdk::SHARE_LINK, c.result);
        facebook->publishFeed(parse(c.feed));
        // Nothing may be heard before a frame has run. A listener that expects the answer inside
        // publishFeed would break this check.
        EXPECT_TRUE(heard.empty());
        frames(1);
        EXPECT_EQ(heard, (Texts{c.heard}));
        // The feed is parsed a second time so that the expected link comes from the case's own
        // text and not from the value already handed to the service.
        const Value feed = parse(c.feed);
        EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::SHARE_LINK)->args, (Texts{std::string(*feed["link"].asString())}));
        EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::SET_DEFAULT_SHARE_MODE)->args, (Texts{"automatic"}));
    }
    // A dialog opened without a callback answers nobody.
    sdk->scriptDialog(FakeFacebookSdk::SHARE_LINK, {true, false, ""});
    facebook->ui("feed", parse(R"({"link":"https://l.test/3"})"));
    frames(1);
    heard.clear();
    // A null feed is cancelled inside the call, with spec id 0 and no dialog, which is why no
    // frame runs before the check.
    facebook->publishFeed(Value::null());
    EXPECT_EQ(heard, (Texts{"fb_feed_canceled 0"}));
    // Five shares come from the table and one from the direct ui call; the null feed added none.
    EXPECT_EQ(sdk->calls().count(FakeFacebookSdk::SHARE_LINK), 6u);
}

// Checks how the request's data turns into the SDK's seven text arguments. The dialog's outcome
// plays no part here, so a cancelled result is scripted for both cases.
TEST_F(FacebookDialogsTest, a_game_request_opens_the_dialog_as_its_data_says) {
    struct Case {
        const char* what;
        const char* data;
        Texts args;  // action type, message, data, recipients, title, app non-users only, flag
    };
    // The action type send is passed on, but askfor arrives as an empty text. Missing data becomes
    // the text null and a missing actionPrompt an empty title. The sixth argument is true just
    // when the filters name app_non_users, so app_users gives false.
    const Case cases[] = {
        {"a send to two",
         R"({"action_type":"send","message":"Chips!","data":{"k":1},"to":["7","8"],"actionPrompt":"Send chips",
             "filters":["app_non_users"]})",
         {"send", "Chips!", R"({"k":1})", R"(["7","8"])", "Send chips", "true", "true"}},
        {"another action, no filter, no data",
         R"({"action_type":"askfor","message":"Help","to":["7"],"filters":["app_users"]})",
         {"", "Help", "null", R"(["7"])", "", "false", "true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdk->scriptDialog(FakeFacebookSdk::GAME_REQUEST_DIALOG, {false, true, ""});
        facebook->sendRequest(parse(c.data));
        frames(1);
        EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::GAME_REQUEST_DIALOG)->args, c.args);
    }
}

// A success signal carries the spec id and the recipients as one pair, here 3 with 7 and 8. A
// failed dialog gives fb_request_canceled with null, even though that request had a spec id.
TEST_F(FacebookDialogsTest, a_sent_request_carries_spec_id_and_recipients_and_no_recipient_cancels_at_once) {
    sdk->scriptDialog(FakeFacebookSdk::GAME_REQUEST_DIALOG, {true, false, ""});
    facebook->sendRequest(parse(R"({"to":["7","8"],"specId":3,"data":{}})"));
    frames(1);
    sdk->scriptDialog(FakeFacebookSdk::GAME_REQUEST_DIALOG, {false, false, "error"});
    facebook->sendRequest(parse(R"({"to":["7"],"specId":3})"));
    frames(1);
    // An empty recipient list and a missing one are both cancelled inside the call. No frame runs
    // after them, and the dialog count stays at the two earlier requests.
    facebook->sendRequest(parse(R"({"to":[],"specId":4})"));
    facebook->sendRequest(parse(R"({"specId":5})"));
    EXPECT_EQ(heard, (Texts{R"(fb_request_sent [3,["7","8"]])", "fb_request_canceled null", "fb_request_canceled null",
                            "fb_request_canceled null"}));
    EXPECT_EQ(sdk->calls().count(FakeFacebookSdk::GAME_REQUEST_DIALOG), 2u);
}

// The callback gets a recipient count and a failed flag instead of a signal. Two recipients and a
// success give 2 and false; a cancelled dialog gives 0 and true.
TEST_F(FacebookDialogsTest, an_app_request_sets_recipients_message_and_data_and_answers_count_and_failure) {
    std::vector<std::pair<int, bool>> answers;
    auto record = [&](int count, bool failed) { answers.emplace_back(count, failed); };
    sdk->scriptDialog(FakeFacebookSdk::GAME_REQUEST_DIALOG, {true, false, ""});
    facebook->appRequest({"7", "8"}, "c2VjcmV0", "Take these", Value::null(), record);
    frames(1);
    const Texts args = sdk->calls().last(FakeFacebookSdk::GAME_REQUEST_DIALOG)->args;
    EXPECT_EQ(args.at(1), "Take these");
    // The data text is written as JSON, so it reaches the SDK with its quotes around it.
    EXPECT_EQ(args.at(2), R"("c2VjcmV0")");
    EXPECT_EQ(args.at(3), R"(["7","8"])");
    sdk->scriptDialog(FakeFacebookSdk::GAME_REQUEST_DIALOG, {false, true, ""});
    facebook->appRequest({"7"}, "x", "m", parse(R"({"actionPrompt":"Pick"})"), record);
    frames(1);
    // The title, argument 4, is taken from actionPrompt in the extra parameters; the first request
    // passed null there.
    EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::GAME_REQUEST_DIALOG)->args.at(4), "Pick");
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{2, false}, {0, true}}));
}

// The first five calls run while still on facebook and open nothing, because neither pay nor send
// leads to a dialog here. The feed and the request after them would open one, but the switch to
// guest drops them without a cancel signal.
TEST_F(FacebookDialogsTest, dialogs_are_dropped_while_guest_and_other_methods_open_nothing) {
    bool called = false;
    facebook->ui("pay", parse(R"({"action":"purchaseitem"})"), [&](const FacebookResult&) { called = true; });
    facebook->ui("send", parse(R"({"to":"7"})"), [&](const FacebookResult&) { called = true; });
    facebook->purchase(42);
    facebook->redeemGiftCard();
    facebook->sendMessage(42, "7");
    bed.login->setSn(std::string("guest"));
    facebook->publishFeed(parse(R"({"link":"https://l.test/1"})"));
    facebook->sendRequest(parse(R"({"to":["7"]})"));
    // Two frames give a late answer the chance to show up before the checks for silence.
    frames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(dialogs(), 0u);
    EXPECT_TRUE(heard.empty());
    // Stricter than the dialog count: no SDK call of another kind may be recorded either, such as
    // setting the share mode.
    EXPECT_TRUE(sdk->calls().calls().empty());
    EXPECT_EQ(bed.sentCount(), 0u);
}

// The caller gives an id, a price and a currency; the service adds the texts product and 1 and
// turns the price into text.
TEST_F(FacebookDialogsTest, a_tracked_purchase_is_the_standard_purchase_event) {
    facebook->trackPurchase("chips_500", 4.99, "USD");
    EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::LOG_PURCHASE_EVENT)->args,
              (Texts{"4.99", "product", "chips_500", "1", "USD"}));
}

TEST_F(FacebookDialogsTest, the_friend_readers_answer_from_the_raw_list_or_the_given_object) {
    loginWith("tok");
    // The repeated ids are deliberate. Friend 2 has two pictures, and the first one is the answer.
    // Friend 3 comes first with an empty picture, so the picture search has to go on to the later
    // entry with the same id.
    sdk->scriptGraph("/me/friends", parse(R"({"data":[
        {"id":"1","first_name":"Ann","last_name":"Lee"},
        {"id":"2","picture":{"data":{"url":"https://p/2a"}}},
        {"id":"2","picture":{"data":{"url":"https://p/2b"}}},
        {"id":"3","picture":{}},
        {"id":"3","picture":{"data":{"url":"https://p/3"}}}]})"));
    facebook->loadFriends();
    frames(2);
    struct Case {
        const char* id;
        std::optional<std::string> friendId;  // the id of getFriend's answer
        std::optional<std::string> picture;
    };
    const Case cases[] = {
        {"1", "1", std::nullopt},
        {"2", "2", "https://p/2a"},
        {"3", "3", "https://p/3"},
        {"4", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Value found = facebook->getFriend(c.id);
        // A null friend is turned into an empty optional, so the unknown id 4 can share the table
        // with the found ones.
        EXPECT_EQ(found.isNull() ? std::nullopt : std::optional<std::string>(*found["id"].asString()), c.friendId);
        EXPECT_EQ(facebook->getFriendPicture(c.id), c.picture);
    }
    const Value named = parse(R"({"id":"9","first_name":"Ann","last_name":"Lee","picture":{"data":{"url":"u"}}})");
    // Without an id the picture is refused even though its address is present, and the absent
    // names come back empty.
    const Value anonymous = parse(R"({"picture":{"data":{"url":"u"}}})");
    EXPECT_EQ(facebook->getFriendPictureFromObject(named), "u");
    EXPECT_EQ(facebook->getFriendPictureFromObject(anonymous), std::nullopt) << "only with an id";
    EXPECT_EQ(facebook->getFriendFirstNameFromObject(named), "Ann");
    EXPECT_EQ(facebook->getFriendLastNameFromObject(named), "Lee");
    EXPECT_EQ(facebook->getFriendFirstNameFromObject(anonymous), std::nullopt);
    EXPECT_EQ(facebook->getFriendLastNameFromObject(Value::null()), std::nullopt);
}

}  // namespace
}  // namespace lumi
