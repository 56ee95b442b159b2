/*
 * Checks what the service reads from and deletes through the graph API: permissions, friends,
 * invitable friends and app requests. Answers are scripted per path and used up in turn, so
 * several answers for one path describe repeated reads. Frames deliver them, and moving the clock
 * releases delayed retries. The calls are recorded as text made of method, path and parameters,
 * and the tests compare that record with the lists the service holds afterwards.
 */
#include <gtest/gtest.h>

#include "src/social/support/FacebookServiceBed.h"

namespace lumi {
namespace {

using lumi::testing::FacebookServiceTest;
using lumi::testing::list;
using lumi::testing::parse;
using Texts = std::vector<std::string>;

// The recorded form of the first friend page request. It is compared as a whole, so a changed
// field list, limit or key order fails the tests that use it. Follow-up pages show null
// parameters, because their query is already part of the path.
constexpr const char* FRIENDS_FIRST_PAGE = R"(GET /me/friends {"fields":"id,name,picture,first_name,last_name","limit":1000})";

// A friend page of `count` friends numbered from `first`, with a next link when given.
Value friendPage(int first, int count, const char* next = nullptr) {
    // Ids are consecutive numbers written as text: first 1000 and count 1000 give 1000 to 1999. A
    // count of 0 gives a page with an empty list, which is different from a page without a list.
    auto entries = Array::make();
    for (int i = 0; i < count; ++i) {
        auto f = Object::make();
        f->set("id", Value(std::to_string(first + i)));
        entries->push(Value(f));
    }
    auto page = Object::make();
    page->set("data", Value(entries));
    if (next) {
        auto paging = Object::make();
        paging->set("next", Value(next));
        page->set("paging", Value(paging));
    }
    return Value(page);
}

// Needs a list whose entries have a text id. A null value or an entry without an id would be
// dereferenced here, so callers check for null separately.
std::vector<std::string> idsOf(const Value& friends) {
    std::vector<std::string> ids;
    for (const Value& f : friends.asArray()->dense) ids.emplace_back(*f["id"].asString());
    return ids;
}

class FacebookGraphReadsTest : public FacebookServiceTest {
protected:
    // A login whose permission read gets `answers` in turn.
    void loginGranting(std::vector<Value> answers) {
        sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, {true, false, ""}, FacebookAccessToken{"tok"});
        sdk->scriptGraph("/me", me());
        // Answers for the same path queue up, so the service's repeated permission reads receive
        // them in the order of the vector.
        for (Value& a : answers) sdk->scriptGraph("/me/permissions", std::move(a));
        facebook->login(success(), failure());
        // Twelve frames leave room for the login, up to four permission reads and the start of the
        // friend load.
        frames(12);
    }
    // The email grant is fixed and only the status of user_friends varies, so declined leaves just
    // email in the granted list.
    static Value grants(const char* friendsStatus) {
        return parse(std::string(R"({"data":[{"permission":"email","status":"granted"},{"permission":"user_friends","status":")") +
                     friendsStatus + R"("}]})");
    }
};

// The granted list must reach both the service and the player, and the friend load follows only if
// user_friends is in it.
TEST_F(FacebookGraphReadsTest, the_permission_answer_gives_the_granted_list_and_the_friend_load_only_with_friends) {
    struct Case {
        const char* what;
        std::vector<Value> answers;
        Texts granted;
        bool friendLoad;
    };
    // A null answer is read again, an unusable one is not. Two nulls and then a list make three
    // reads, and four nulls make four reads and an empty list. The text x in place of a list ends
    // after a single read with nothing granted.
    const Case cases[] = {
        {"friends declined", {grants("declined")}, {"email"}, false},
        {"friends granted", {grants("granted")}, {"email", "user_friends"}, true},
        {"a bare list, entries lacking a member skipped",
         {parse(R"([{"permission":"user_friends"},{"status":"granted"},{"permission":"email","status":"granted"}])")},
         {"email"},
         false},
        {"an answer without a list", {parse(R"({"data":"x"})")}, {}, false},
        {"null twice, then an answer", {Value::null(), Value::null(), grants("granted")}, {"email", "user_friends"}, true},
        {"null four times", {Value::null(), Value::null(), Value::null(), Value::null()}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make();
        // The recorded calls may include those of earlier cases, so the case is judged by what was
        // added after this point.
        const std::size_t before = graph().size();
        if (c.friendLoad) sdk->scriptGraph("/me/friends", friendPage(1, 2));
        loginGranting(c.answers);
        const Texts all = graph();
        const Texts sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        std::size_t permissionReads = 0;
        for (const std::string& s : sent) permissionReads += s == "GET /me/permissions null";
        // The limit of 4 stands for the first read plus three repeats.
        EXPECT_EQ(permissionReads, std::min<std::size_t>(c.answers.size(), 4));
        EXPECT_EQ(facebook->permissions(), c.granted);
        EXPECT_EQ(player->permissions(), c.granted);
        EXPECT_EQ(sent.back() == FRIENDS_FIRST_PAGE, c.friendLoad);
        // Each non-empty list in the table contains email, so emptiness is enough to predict this
        // answer.
        EXPECT_EQ(facebook->hasPermission("email"), !c.granted.empty());
    }
}

// Follows three pages of 1000, 1000 and 350 friends, 2350 together. The server and version in
// front of /me are cut from the next link before it is requested, and the third page ends the load
// because it has no next link.
TEST_F(FacebookGraphReadsTest, friends_arrive_in_pages_appended_in_order_along_the_next_links) {
    loginWith("tok");
    sdk->scriptGraph("/me/friends", friendPage(0, 1000, "https://graph.test/v2/me/friends?limit=1000&after=QQ"));
    sdk->scriptGraph("/me/friends?limit=1000&after=QQ",
                     friendPage(1000, 1000, "https://graph.test/v2/me/friends?limit=1000&after=RR"));
    sdk->scriptGraph("/me/friends?limit=1000&after=RR", friendPage(2000, 350));
    facebook->loadFriends();
    frames(6);
    const Texts sent = graph();
    ASSERT_GE(sent.size(), 3u);
    // The login made graph calls of its own, so only the last three are compared.
    EXPECT_EQ(Texts(sent.end() - 3, sent.end()),
              (Texts{FRIENDS_FIRST_PAGE, "GET /me/friends?limit=1000&after=QQ null",
                     "GET /me/friends?limit=1000&after=RR null"}));
    const auto ids = idsOf(facebook->friends());
    ASSERT_EQ(ids.size(), 2350u);
    EXPECT_EQ(ids.front(), "0");
    // Index 1000 is the first friend of the second page, which shows that pages are appended and
    // not put in front.
    EXPECT_EQ(ids[1000], "1000");
    EXPECT_EQ(ids.back(), "2349");
}

TEST_F(FacebookGraphReadsTest, a_page_without_a_list_restarts_the_load_a_second_later_at_most_three_times) {
    loginWith("tok");
    // The first attempt fails on its second page; the retry loads both pages.
    sdk->scriptGraph("/me/friends", friendPage(0, 2, "https://g/me/friends?after=A"));
    // An object without a data list counts as a failed page, not as the end of the paging.
    sdk->scriptGraph("/me/friends?after=A", parse(R"({"paging":{}})"));
    sdk->scriptGraph("/me/friends", friendPage(0, 2, "https://g/me/friends?after=A"));
    sdk->scriptGraph("/me/friends?after=A", friendPage(2, 1));
    facebook->loadFriends();
    frames(4);
    // The friends of the first page stay readable while the retry is waiting.
    EXPECT_EQ(idsOf(facebook->friends()), (Texts{"0", "1"}));
    const std::size_t sent = graph().size();
    bed.advance(999);
    frames(2);
    EXPECT_EQ(graph().size(), sent) << "not before 1000 ms";
    bed.advance(1);
    // The retry is sent by the clock step itself; no frame has run since the last millisecond was
    // added.
    EXPECT_EQ(graph().back(), FRIENDS_FIRST_PAGE);
    EXPECT_TRUE(idsOf(facebook->friends()).empty()) << "the list starts again";
    frames(4);
    EXPECT_EQ(idsOf(facebook->friends()), (Texts{"0", "1", "2"}));

    // Always failing: the first load and three retries, then the load stops.
    for (int i = 0; i < 5; ++i) sdk->scriptGraph("/me/friends", parse(R"({"data":{}})"));
    const std::size_t start = graph().size();
    facebook->loadFriends();
    // Each round delivers one answer and then passes the retry delay. Five rounds and five
    // scripted answers leave room for a fifth attempt, so a count of 4 shows that the service
    // stopped by itself.
    for (int i = 0; i < 5; ++i) {
        frames(2);
        bed.advance(1000);
    }
    frames(2);
    EXPECT_EQ(graph().size() - start, 4u);
}

// A null or an empty second page ends the paging and keeps the friends collected so far, unlike a
// page whose data is not a list.
TEST_F(FacebookGraphReadsTest, paging_stops_at_a_null_page_an_empty_page_or_a_next_link_without_a_query) {
    const std::pair<const char*, Value> seconds[] = {
        {"null", Value::null()},
        {"empty", friendPage(5, 0)},
    };
    for (const auto& [what, second] : seconds) {
        SCOPED_TRACE(what);
        make();
        loginWith("tok");
        sdk->scriptGraph("/me/friends", friendPage(0, 2, "https://g/me/friends?after=B"));
        sdk->scriptGraph("/me/friends?after=B", second);
        facebook->loadFriends();
        frames(6);
        EXPECT_EQ(idsOf(facebook->friends()), (Texts{"0", "1"}));
        EXPECT_EQ(graph().back(), "GET /me/friends?after=B null");
    }
    // Without a question mark the next link is not followed, so the last call is still the first
    // page. The ids are again just 0 and 1, because a new load replaces the earlier list instead
    // of adding to it.
    sdk->scriptGraph("/me/friends", friendPage(0, 2, "https://g/me/friends/cursor-without-query"));
    facebook->loadFriends();
    frames(4);
    EXPECT_EQ(graph().back(), FRIENDS_FIRST_PAGE);
    EXPECT_EQ(idsOf(facebook->friends()), (Texts{"0", "1"}));
}

TEST_F(FacebookGraphReadsTest, app_requests_replace_the_cache_from_a_list_and_nothing_else_does) {
    loginWith("tok");
    struct Case {
        const char* what;
        Value answer;
        Texts ids;  // what pendingRequests holds afterwards
        bool loaded;
    };
    // The order of the cases matters, since the cache carries over. The null and the object
    // without a list must leave 1_2 and 3_4 from the first case in place, and the bare list then
    // replaces them with 5_6. The loaded signal is heard just for the two answers that contain a
    // list.
    const Case cases[] = {
        {"a data list", parse(R"({"data":[{"id":"1_2"},{"id":"3_4"}]})"), {"1_2", "3_4"}, true},
        {"null", Value::null(), {"1_2", "3_4"}, false},
        {"an object without a list", parse(R"({"data":{"id":"9"}})"), {"1_2", "3_4"}, false},
        {"a bare list", parse(R"([{"id":"5_6"}])"), {"5_6"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        sdk->scriptGraph("/me/apprequests", c.answer);
        facebook->loadAppRequests();
        frames(2);
        EXPECT_EQ(graph().back(), R"(GET /me/apprequests {"limit":1000})");
        EXPECT_EQ(idsOf(facebook->pendingRequests()), c.ids);
        EXPECT_EQ(heard, c.loaded ? Texts{"fb_app_requests_loaded null"} : Texts{});
    }
}

TEST_F(FacebookGraphReadsTest, deleting_a_request_drops_it_from_the_cache_and_sends_only_a_request_id) {
    loginWith("tok");
    sdk->scriptGraph("/me/apprequests", parse(R"({"data":[{"id":"123_456"},{"id":"123_456"},{"id":"9"}]})"));
    facebook->loadAppRequests();
    frames(2);
    struct Case {
        std::string id;
        bool sent;
    };
    // An id is sent if it is a run of digits or two such runs joined by one underscore. Being
    // cached is not required: 77 is not in the cache and still goes out, while not_cached_1 is
    // refused for its form. This keeps slashes, colons and query parts out of the request path.
    const Case cases[] = {
        {"123_456", true}, {"77", true}, {"90_109", true}, {"not_cached_1", false}, {"/0", false}, {"9:", false},
        {"123_456/likes", false},
        {"me?method=delete", false}, {"1_2_3", false}, {"", false}, {"_5", false}, {"5_", false},
    };
    // Switched after the load, because loading is dropped for a guest. Deleting still works for
    // one.
    bed.login->setSn(std::string("guest"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.sent) sdk->scriptGraph(c.id, Value::null());
        const std::size_t sent = graph().size();
        bed.log->lines.clear();
        facebook->deleteRequest(c.id);
        frames(2);
        if (c.sent) {
            ASSERT_EQ(graph().size(), sent + 1);
            EXPECT_EQ(graph().back(), "DELETE " + c.id + " null");
            EXPECT_TRUE(bed.log->lines.empty());
        } else {
            EXPECT_EQ(graph().size(), sent);
            EXPECT_TRUE(bed.log->mentions("WARNING Not deleting an app request"));
        }
    }
    // The cache held 123_456 twice, and one delete removed one of them.
    EXPECT_EQ(idsOf(facebook->pendingRequests()), (Texts{"123_456", "9"})) << "the first entry only";
    // A long id is cut in the warning.
    facebook->deleteRequest(std::string(200, 'x'));
    // The id alone has 200 characters, so a line under 150 can only come from cutting it.
    EXPECT_LT(bed.log->lines.back().size(), 150u);
}

// As a guest, the calls are dropped without a graph request, a callback or a signal. Back on
// facebook, the same service sends them again.
TEST_F(FacebookGraphReadsTest, graph_calls_are_dropped_unless_on_facebook_and_booleans_go_as_text) {
    bed.login->setSn(std::string("guest"));
    bool called = false;
    facebook->api("/me/likes", [&](const Value&) { called = true; });
    facebook->loadAppRequests();
    facebook->loadFriends();
    frames(2);
    EXPECT_TRUE(graph().empty());
    EXPECT_FALSE(called);
    EXPECT_TRUE(heard.empty());

    bed.login->setSn(std::string("facebook"));
    // Without a callback the answer goes nowhere.
    sdk->scriptGraph("/me/likes", parse(R"({"data":[]})"));
    facebook->api("/me/likes");
    frames(1);
    auto params = Object::make();
    params->set("explicitly_shared", Value(true));
    params->set("hidden", Value(false));
    params->set("count", Value(3));
    sdk->scriptGraph("/me/feed", parse(R"({"id":"post"})"));
    // Booleans are sent as the texts true and false, while the number 3 stays a number.
    facebook->api("/me/feed", [&](const Value& answer) { called = answer["id"].asString() == "post"; }, Value(params),
                  "POST");
    // The conversion changes the caller's own object, so code that reuses its parameters
    // afterwards finds text where it had put booleans.
    EXPECT_EQ(params->get("explicitly_shared").asString(), "true") << "in place";
    frames(2);
    EXPECT_TRUE(called);
    EXPECT_EQ(graph().back(), R"(POST /me/feed {"explicitly_shared":"true","hidden":"false","count":3})");
}

TEST_F(FacebookGraphReadsTest, invitable_friends_are_paged_skip_entries_without_an_id_and_stop_at_an_error) {
    loginWith("tok");
    // Null means that nothing has been loaded yet. After a load the value is a list, even if that
    // list is empty.
    EXPECT_TRUE(facebook->invitableFriends().isNull());
    sdk->scriptGraph("/me/invitable_friends", parse(R"({"data":[{"id":"a"},{"name":"no id"}],
                                                        "paging":{"next":"https://g/me/invitable_friends?after=Z"}})"));
    sdk->scriptGraph("/me/invitable_friends?after=Z", parse(R"({"data":[{"id":"b"}]})"));
    facebook->loadInvitableFriends();
    frames(4);
    // The first page is the second-to-last call, because the follow-up page came after it.
    EXPECT_EQ(graph()[graph().size() - 2],
              R"(GET /me/invitable_friends {"fields":"id,name,picture,first_name,last_name","limit":1000})");
    EXPECT_EQ(graph().back(), "GET /me/invitable_friends?after=Z null");
    EXPECT_EQ(idsOf(facebook->invitableFriends()), (Texts{"a", "b"}));

    // An error answer is reported with its message and leaves an empty list, so a and b from the
    // load before are gone.
    sdk->scriptGraph("/me/invitable_friends", parse(R"({"error":{"message":"not allowed","code":200}})"));
    facebook->loadInvitableFriends();
    frames(2);
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_EQ(bed.errors->reports[0].name, "Mobile Facebook Service");
    EXPECT_EQ(bed.errors->reports[0].message, "not allowed");
    EXPECT_TRUE(idsOf(facebook->invitableFriends()).empty());
}

}  // namespace
}  // namespace lumi
