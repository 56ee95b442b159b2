#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native/NativeTestSupport.h"
#include "platform/native/facebook/DesktopFacebookSdk.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

using namespace lumi;

namespace {

using FacebookSdkTest = lumi::testing::NativeTest;

// Joins the parts in a fixed order so that one string comparison covers the whole result: a
// cancelled result without an error reads "failure cancelled".
std::string describe(const FacebookResult& r) {
    return std::string(r.success ? "success" : "failure") + (r.cancelled ? " cancelled" : "") +
           (r.error.empty() ? "" : " " + r.error);
}

// A page of `count` friends numbered from `first`, with a next link when `next` is given.
Value friendsPage(int first, int count, const std::string& next) {
    // Ids are texts, not numbers: first 1000 and count 1000 give "1000" to "1999".
    auto data = Array::make();
    for (int i = 0; i < count; ++i) {
        auto f = Object::make();
        f->set("id", std::to_string(first + i));
        data->push(f);
    }
    auto page = Object::make();
    page->set("data", data);
    // The last page has no "paging" object at all, and that absence is what ends the paging loop
    // in the friend list test.
    if (!next.empty()) {
        auto paging = Object::make();
        paging->set("next", next);
        page->set("paging", paging);
    }
    return page;
}

TEST_F(FacebookSdkTest, desktop_is_ready_once_on_the_next_frame_and_never_logs_anyone_in) {
    DesktopFacebookSdk sdk(wiring());
    int ready = 0;
    std::vector<std::string> log;
    sdk.initialize("123", [&] { ++ready; });
    // The two empty answers differ: a missing app link comes as undefined, a graph request as
    // null.
    sdk.fetchDeferredAppLink([&](const Value& link) { log.push_back(link.isUndefined() ? "no link" : "a link"); });
    sdk.loginWithReadPermissions({"email", "user_friends"}, [&](const FacebookResult& r) { log.push_back(describe(r)); });
    sdk.loginWithPublishPermissions({"publish_actions"}, [&](const FacebookResult& r) { log.push_back(describe(r)); });
    sdk.graphRequest("/me", Value::null(), "GET", [&](const Value& v) { log.push_back(v.isNull() ? "null" : "value"); });
    sdk.shareLink("https://x/feeds/level_up", [&](const FacebookResult& r) { log.push_back("share " + describe(r)); });
    sdk.gameRequestDialog({}, [&](const FacebookResult& r) { log.push_back("request " + describe(r)); });
    sdk.logPurchaseEvent(4.99, "product", "101", 1, "USD");
    // Neither the ready callback nor an answer may run inside the calls above.
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(sdk.currentAccessToken());
    frames(1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"no link", "failure UNAVAILABLE", "failure UNAVAILABLE", "null",
                                             "share failure cancelled", "request failure cancelled"}));
    // More frames must not repeat anything. Six callbacks were given besides `ready`, so six
    // entries remain; the purchase event takes no callback.
    frames(5);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(FacebookSdkTest, a_graph_request_with_a_bad_method_or_parameters_is_reported_and_answered_null) {
    FakeFacebookSdk sdk(wiring());
    std::vector<std::string> answers;
    sdk.graphRequest("me/permissions", Value::null(), "PATCH", [&](const Value& v) { answers.push_back(v.kindName()); });
    expectOneProblem("graphRequest with a method other than GET, POST and DELETE");
    // A text where an object of parameters is expected. Like the bad method above, it is reported
    // and still answered, so a caller waiting for its callback isn't left hanging.
    sdk.graphRequest("/me", Value("fields=id"), "GET", [&](const Value& v) { answers.push_back(v.kindName()); });
    expectOneProblem("graphRequest with parameters that are not an object");
    frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"null", "null"}));
}

TEST_F(FacebookSdkTest, fake_pages_the_friend_list_by_path) {
    FakeFacebookSdk sdk(wiring());
    const std::string base = "https://graph.example/v2/me/friends";
    // Answers are scripted by path including the query. The first request passes its limit as
    // parameters, so it matches the bare path, while the later ones carry limit and cursor in the
    // path itself.
    sdk.scriptGraph("/me/friends", friendsPage(0, 1000, base + "?limit=1000&after=QVFIUk1"));
    sdk.scriptGraph("/me/friends?limit=1000&after=QVFIUk1", friendsPage(1000, 1000, base + "?limit=1000&after=QVFIUk2"));
    sdk.scriptGraph("/me/friends?limit=1000&after=QVFIUk2", friendsPage(2000, 350, ""));

    std::vector<std::string> ids;
    // A named std::function, because the callback has to pass itself on to the next request. It is
    // captured by reference, so it must stay alive until the last page has arrived.
    std::function<void(const Value&)> onPage = [&](const Value& page) {
        for (const Value& f : page["data"].asArray()->dense) ids.push_back(std::string(*f["id"].asString()));
        if (const auto next = page["paging"]["next"].asString()) {
            sdk.graphRequest("/me/friends" + std::string(next->substr(next->find('?'))), Value::null(), "GET", onPage);
        }
    };
    auto params = Object::make();
    params->set("fields", "id,name,picture,first_name,last_name");
    params->set("limit", 1000);
    sdk.graphRequest("/me/friends", params, "GET", onPage);
    // One frame for each page, as a request made inside a callback is answered on the next frame.
    // The pages hold 1000 + 1000 + 350 = 2350 friends, so the ids run from 0 to 2349.
    frames(3);
    ASSERT_EQ(ids.size(), 2350u);
    EXPECT_EQ(ids.front(), "0");
    EXPECT_EQ(ids[1000], "1000");
    EXPECT_EQ(ids.back(), "2349");
    const auto requests = sdk.calls().all("graphRequest");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].args,
              (std::vector<std::string>{"/me/friends", R"({"fields":"id,name,picture,first_name,last_name","limit":1000})", "GET"}));
    EXPECT_EQ(requests[2].args[0], "/me/friends?limit=1000&after=QVFIUk2");
}

TEST_F(FacebookSdkTest, fake_answers_what_it_was_given_and_names_an_unscripted_path) {
    FakeFacebookSdk sdk(wiring());
    auto withoutList = Object::make();
    withoutList->set("summary", Object::make());
    sdk.scriptGraph("/me/apprequests", withoutList, Timing::after(3));
    // Starts out undefined, which tells "not answered yet" apart from a null answer.
    Value answer;
    sdk.graphRequest("/me/apprequests", Value::null(), "GET", [&](const Value& v) { answer = v; });
    frames(2);
    EXPECT_TRUE(answer.isUndefined());
    frames(1);
    // The scripted value has no "data" list and arrives just like that, so code under test can be
    // shown an incomplete reply.
    EXPECT_TRUE(answer.sameAs(Value(withoutList)));

    // A null callback is accepted here; the unscripted call is still reported, with its method and
    // path, and recorded.
    sdk.graphRequest("123_456", Value::null(), "DELETE", nullptr);
    expectOneProblem("facebook: unscripted call graphRequest DELETE 123_456");
    EXPECT_EQ(sdk.calls().last("graphRequest")->args[2], "DELETE");
}

TEST_F(FacebookSdkTest, fake_login_gives_its_token_and_logout_forgets_it) {
    FakeFacebookSdk sdk(wiring());
    // Two answers for the same call queue up: the first login gets the failure, the second the
    // success with its token.
    sdk.scriptLogin(FakeFacebookSdk::LOGIN_READ, {false, false, "APPLICATION_TURNED_OFF"});
    sdk.scriptLogin(FakeFacebookSdk::LOGIN_READ, {true, false, ""}, FacebookAccessToken{"EAAB-token"});
    std::vector<std::string> results;
    auto record = [&](const FacebookResult& r) {
        // Reads the token inside the callback, so "with token" proves that it is already set when
        // the listener hears of the login.
        results.push_back(describe(r) + (sdk.currentAccessToken() ? " with token" : ""));
    };
    sdk.loginWithReadPermissions({"email", "user_friends"}, record);
    sdk.loginWithReadPermissions({"email", "user_friends"}, record);
    frames(1);
    EXPECT_EQ(results, (std::vector<std::string>{"failure APPLICATION_TURNED_OFF", "success with token"}));
    EXPECT_EQ(sdk.calls().last("loginWithReadPermissions")->args, std::vector<std::string>{R"(["email","user_friends"])"});
    EXPECT_EQ(sdk.currentAccessToken()->token, "EAAB-token");
    sdk.logout();
    EXPECT_FALSE(sdk.currentAccessToken());
}

TEST_F(FacebookSdkTest, fake_dialog_can_hold_its_answer_for_ever) {
    FakeFacebookSdk sdk(wiring());
    sdk.scriptDialog(FakeFacebookSdk::SHARE_LINK, {}, Timing::neverAnswers());
    sdk.scriptDialog(FakeFacebookSdk::GAME_REQUEST_DIALOG, {true, false, ""}, Timing::after(2));
    int answers = 0;
    sdk.shareLink("https://x/feeds/level_up?kxSrc=level_up_clicker_42", [&](const FacebookResult&) { ++answers; });
    // The weights keep the outcomes apart: a share answer adds 1, a successful request 10, a
    // failed one 100. A total of 10 after 100 frames means one successful request and silence from
    // the share dialog; an answer from both would give 11.
    sdk.gameRequestDialog({"send", "Here are chips", "e1", {"10", "11"}, "Send chips", true, true},
                          [&](const FacebookResult& r) { answers += r.success ? 10 : 100; });
    frames(100);
    EXPECT_EQ(answers, 10);
    EXPECT_EQ(sdk.calls().last("gameRequestDialog")->args,
              (std::vector<std::string>{"send", "Here are chips", "e1", R"(["10","11"])", "Send chips", "true", "true"}));
}

TEST_F(FacebookSdkTest, after_dispose_nothing_answers_and_calls_are_reported) {
    DesktopFacebookSdk sdk(wiring());
    int ready = 0;
    sdk.initialize("123", [&] { ++ready; });
    // The ready callback is already queued at this point, so dispose must drop it.
    sdk.dispose();
    frames(1);
    EXPECT_EQ(ready, 0);
    sdk.logout();
    expectOneProblem("facebook: logout called after dispose");
}

}  // namespace
