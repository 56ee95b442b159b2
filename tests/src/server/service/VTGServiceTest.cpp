/*
 * Exercises the account service from token requests and account creation through login, relogin
 * and clearing of stored credentials. A LoginServiceBed supplies injected values, storage, models
 * and a scripted transport; a test scripts its answers in the order the requests will go out,
 * calls the service and runs frames to deliver them. A successful login fills the models, stores a
 * numeric id and asks for a one-time token, which the next login sends as its secret. Form bodies
 * are decoded to check the fields, and the collected log and trace lines are searched for secrets.
 */
#include "server/service/VTGService.h"

#include <gtest/gtest.h>

#include "server/model/ExperimentModel.h"
#include "server/model/LoginModel.h"
#include "src/server/support/LoginServiceBed.h"
#include "src/server/support/SentForm.h"

namespace lumi {
namespace {

using testing::decodeForm;
using testing::formField;
using testing::formNames;
using testing::kCapabilities;
using testing::kDevice;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The query ends at flashInfo= so that a test can append kCapabilities to get the complete
// expected string.
constexpr const char* kQuery = "?vtg_source=android&subplatform=GOOGLE_PLAY&flashInfo=";
// An answer with a value for each model that a login fills. The numbers 5, 3 and 30 differ, so a
// value that landed in the wrong model would be noticed.
constexpr const char* kLoginOk =
    R"({"status":"OK","contextId":"ctx-9","userId":"4242","sessionStartTime":1699999990000,"tags":["exp.a.v1"],
        "lobbyData":{"featuredID":5},"superWheelSettings":{"productID":3},"segmentData":{"age":30}})";

class VTGServiceTest : public ::testing::Test {
protected:
    // Looks the service up through the bed on each call, so it follows bed.remake(). A reference
    // kept across a remake would not.
    VTGService& vtg() { return *bed.vtg; }
    std::string url(std::size_t i) const { return bed.sentUrl(i); }
    std::string body(std::size_t i) const { return bed.sentBody(i); }
    // Needs at least one sent request, as the index is the count less one.
    std::string last() const { return bed.sentBody(bed.sentCount() - 1); }

    testing::LoginServiceBed bed;
};

TEST_F(VTGServiceTest, the_platform_query_names_the_platform_the_store_and_the_devices_capabilities) {
    EXPECT_EQ(vtg().platformQuery(), std::string(kQuery) + kCapabilities);
    // The service is made again after the injected value is gone. The subplatform parameter then
    // drops out as a whole, rather than staying with an empty value.
    bed.values.erase("subPlatform");
    bed.remake();
    EXPECT_EQ(bed.vtg->platformQuery(), std::string("?vtg_source=android&flashInfo=") + kCapabilities);
}

TEST_F(VTGServiceTest, a_login_without_stored_credentials_fails_at_once_and_sends_nothing) {
    vtg().login(std::nullopt, std::nullopt, bed.success("login"), bed.failure("login"));
    // No frame has run yet, so this failure comes from inside the login call itself, unlike those
    // that follow a server answer.
    EXPECT_EQ(bed.events, std::vector<std::string>{"failure login"});
    EXPECT_EQ(bed.sentCount(), 0u);
}

TEST_F(VTGServiceTest, the_login_sends_the_first_credentials_that_apply_and_never_without_a_secret) {
    struct Case {
        const char* label;
        std::optional<std::string> storedId, storedToken, email, password;
        Pairs fields;  // empty: nothing is sent and the failure runs at once
    };
    const std::vector<Case> cases{
        {"stored id and token", "4242", "otl-1", {}, {}, {{"vantId", "4242"}, {"vantOtl", "otl-1"}}},
        {"e-mail and password win", "4242", "otl-1", "Ann@Example.COM", "pw-secret",
         {{"email", "ann@example.com"}, {"vantPw", "pw-secret"}}},
        {"id and password", "4242", "otl-1", {}, "pw-secret", {{"vantId", "4242"}, {"vantPw", "pw-secret"}}},
        {"e-mail and stored token before the id", "4242", "otl-1", "B@X.IO", {}, {{"email", "b@x.io"}, {"vantOtl", "otl-1"}}},
        {"an empty password counts as none", "4242", "otl-1", "B@X.IO", "", {{"email", "b@x.io"}, {"vantOtl", "otl-1"}}},
        {"the id alone carries no secret", "4242", {}, {}, {}, {}},
        {"an e-mail alone", {}, {}, "B@X.IO", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Storage is emptied first, since a row without a stored id or token would otherwise pick
        // up those of the row before.
        bed.bytes->values.clear();
        if (c.storedId) bed.store(LocalStorage::VANT_ID_KEY, *c.storedId);
        if (c.storedToken) bed.store(LocalStorage::LOGIN_TOKEN_KEY, *c.storedToken);
        // A stored password and e-mail are never used.
        bed.store(LocalStorage::PWD_KEY, "stored-pw");
        bed.store(LocalStorage::EMAIL_KEY, "stored@mail");
        bed.events.clear();
        const std::size_t before = bed.sentCount();
        bed.answerNever();
        vtg().login(c.email, c.password, bed.success("login"), bed.failure("login"));
        if (c.fields.empty()) {
            EXPECT_EQ(bed.sentCount(), before);
            EXPECT_EQ(bed.events, std::vector<std::string>{"failure login"});
            bed.transport->sent();  // the scripted answer waits for the next test row
            continue;
        }
        ASSERT_EQ(bed.sentCount(), before + 1);
        EXPECT_EQ(url(before), std::string("http://game.test/user/login") + kQuery + kCapabilities);
        EXPECT_EQ(decodeForm(body(before)), c.fields);
        EXPECT_TRUE(bed.events.empty());
        // The scripted answer does not come, so the request has to be ended here or it would still
        // be in flight in the next row.
        vtg().abort();
    }
    EXPECT_TRUE(bed.traced.contains("no one-time token"));
}

TEST_F(VTGServiceTest, handoff_fields_go_with_the_account_creation_and_the_login_only_when_a_ticket_is_set) {
    struct Case {
        std::optional<std::string> ticket;
        bool sent;
    };
    // The campaign is set in all three rows, yet it is expected just where the ticket is. An empty
    // ticket counts the same as none.
    for (const Case& c : {Case{std::nullopt, false}, Case{"", false}, Case{"hand-1", true}}) {
        SCOPED_TRACE(c.ticket.value_or("(unset)"));
        if (c.ticket) bed.values["handoffTicket"] = Value(*c.ticket);
        else bed.values.erase("handoffTicket");
        bed.values["crossPromoCampaign"] = Value("spring");
        // The service is made again for each row, after both values are in place, so that it works
        // with this row's ticket.
        bed.remake();
        bed.store(LocalStorage::VANT_ID_KEY, "4242");
        bed.store(LocalStorage::LOGIN_TOKEN_KEY, "otl-1");
        bed.answerNever();
        bed.vtg->createUserAccount("ct", "Ann", "Ann@X.io", "pw", true);
        bed.answerNever();
        bed.vtg->login();
        // The creation was sent first and the login after it, so they are the last two requests in
        // that order.
        for (std::size_t i : {bed.sentCount() - 2, bed.sentCount() - 1}) {
            EXPECT_EQ(formField(body(i), "handoff_ticket"), c.sent ? std::optional<std::string>("hand-1") : std::nullopt);
            EXPECT_EQ(formField(body(i), "cp_campaign"), c.sent ? std::optional<std::string>("spring") : std::nullopt);
        }
        bed.vtg->abort();
    }
    // The loop ended on the row with a ticket, so the creation sent there shows the full field
    // list and its order.
    EXPECT_EQ(formNames(body(bed.sentCount() - 2)),
              (std::vector<std::string>{"createToken", "name", "email", "password", "optIn", "handoff_ticket", "cp_campaign"}));
    EXPECT_EQ(formField(body(bed.sentCount() - 2), "email"), std::optional<std::string>("ann@x.io"));
}

TEST_F(VTGServiceTest, a_guest_account_is_bound_to_the_device_and_takes_the_source_as_it_stands) {
    struct Case {
        const char* label;
        std::optional<std::string> device;
        const char* sentDevice;
        std::optional<std::string> kxSrc, adid;
    };
    // An unset device id falls back to the injected one, but an empty string is a given value and
    // is sent as an empty vtgDevice. kxSrc must arrive unaltered, as "fb_SendTo_42" does.
    const Case cases[] = {
        {"the injected device id", std::nullopt, kDevice, std::nullopt, std::nullopt},
        {"an empty one as given", "", "", "fb_SendTo_42", std::nullopt},
        {"a given one", "other", "other", "push", "ad-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // No remake follows these changes, so the service has to look up kxSrc and adid when the
        // guest account is requested, not when it is constructed.
        if (c.kxSrc) bed.values["kxSrc"] = Value(*c.kxSrc);
        else bed.values.erase("kxSrc");
        if (c.adid) bed.values["adid"] = Value(*c.adid);
        else bed.values.erase("adid");
        bed.answerNever();
        vtg().createGuestUserAccount("ct-1", "Guest", c.device);
        const std::string sent = last();
        EXPECT_EQ(url(bed.sentCount() - 1), std::string("http://game.test/user/createguest2") + kQuery + kCapabilities);
        // The optional names are appended in the order of the form, and an unset value must leave
        // out its field altogether instead of sending it empty.
        std::vector<std::string> names{"createToken", "firstName", "vtgDevice"};
        if (c.kxSrc) names.push_back("kxSrc");
        if (c.adid) names.push_back("adid");
        EXPECT_EQ(formNames(sent), names);
        EXPECT_EQ(formField(sent, "vtgDevice"), std::optional<std::string>(c.sentDevice));
        EXPECT_EQ(formField(sent, "firstName"), std::optional<std::string>("Guest"));
        EXPECT_EQ(formField(sent, "kxSrc"), c.kxSrc);
        EXPECT_EQ(formField(sent, "adid"), c.adid);
        vtg().abort();
    }
}

TEST_F(VTGServiceTest, without_any_device_id_the_guest_creation_sends_none) {
    bed.values.erase("vtgDevice");
    bed.remake();
    bed.answerNever();
    bed.vtg->createGuestUserAccount("ct-1", "Guest", std::nullopt);
    // With neither a given nor an injected id, vtgDevice is missing from the form, which differs
    // from the empty field that an empty id produces.
    EXPECT_EQ(formNames(last()), (std::vector<std::string>{"createToken", "firstName"}));
}

TEST_F(VTGServiceTest, token_answers_are_the_whole_text_and_an_error_page_is_none) {
    bed.answerLogin("create-token-77");
    vtg().requestCreationToken(bed.success("create"), bed.failure("create"));
    bed.frame();
    ASSERT_EQ(bed.events, std::vector<std::string>{"success create"});
    EXPECT_EQ(bed.successArgs[0].at(0).asString(), "create-token-77");

    bed.answerLogin("otl-xyz");
    vtg().requestLoginToken(bed.success("otl"), bed.failure("otl"));
    bed.frame();
    EXPECT_EQ(bed.events.back(), "success otl");
    // A login token is stored by the service itself as soon as it arrives; the caller's callback
    // does not have to do it.
    EXPECT_EQ(bed.stored(LocalStorage::LOGIN_TOKEN_KEY), std::optional<std::string>("otl-xyz"));

    // The failed request comes after a good one so that the last check can tell whether an error
    // overwrites the stored token. It must stay "otl-xyz".
    bed.answerStatus(500);
    vtg().requestLoginToken(bed.success("otl"), bed.failure("otl"));
    bed.frame();
    EXPECT_EQ(bed.events.back(), "failure otl");
    EXPECT_EQ(bed.stored(LocalStorage::LOGIN_TOKEN_KEY), std::optional<std::string>("otl-xyz"));
}

TEST_F(VTGServiceTest, an_account_creation_keeps_the_new_id_and_stores_it_only_when_it_reads_as_a_number) {
    struct Case {
        const char* answer;
        std::optional<std::string> inMemory, stored;
    };
    // The rows share one service and one storage, so each expectation includes what earlier rows
    // left. "777" goes to both places, "abc" replaces the id in memory while storage keeps "777",
    // and the refused creation changes neither, although its answer carries "999".
    const Case cases[] = {
        {R"({"status":"OK","vantId":"777"})", "777", "777"},
        {R"({"status":"OK","vantId":"abc"})", "abc", "777"},
        {R"({"status":"FAIL","message":"taken","vantId":"999"})", "abc", "777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        bed.answerLogin(c.answer);
        vtg().createUserAccount("ct", "Ann", "a@x.io", "pw", false);
        bed.frame();
        EXPECT_EQ(vtg().accountId(), c.inMemory);
        EXPECT_EQ(bed.stored(LocalStorage::VANT_ID_KEY), c.stored);
    }
    EXPECT_TRUE(bed.log->has(R"(ERROR {"status":"FAIL","message":"taken","vantId":"999"})")) << "the whole answer";
    EXPECT_EQ(bed.sentCount(), 3u) << "no login follows";
}

TEST_F(VTGServiceTest, the_email_of_an_account_made_in_this_run_is_stored_by_its_first_successful_login) {
    bed.answerLogin(R"({"status":"OK","vantId":"777"})");
    vtg().createUserAccount("ct", "Ann", "Ann@X.io", "pw", false);
    bed.frame();
    EXPECT_EQ(bed.stored("email_0001"), std::nullopt) << "not by the creation";
    // The creation has already stored the id 777, so a token is all that the logins below still
    // lack.
    bed.store(LocalStorage::LOGIN_TOKEN_KEY, "otl-1");
    bed.answerLogin(R"({"status":"FAIL","userId":"777"})");
    vtg().login(std::nullopt, std::nullopt, bed.success("login"), bed.failure("login"));
    bed.frame();
    EXPECT_EQ(bed.stored("email_0001"), std::nullopt) << "not by a refused login";
    bed.answerLogin(kLoginOk);
    // This second answer is for the token request that a successful login sends by itself.
    bed.answerLogin("otl-next");
    vtg().login(std::nullopt, std::nullopt, bed.success("login"), bed.failure("login"));
    bed.frame();
    EXPECT_EQ(bed.events, (std::vector<std::string>{"failure login", "success login"}));
    EXPECT_EQ(bed.stored("email_0001"), std::optional<std::string>("ann@x.io"));
}

TEST_F(VTGServiceTest, a_successful_guest_login_signs_the_player_in_and_asks_for_the_next_logins_secret) {
    // The model starts with another network and the player with default lobby data, so the later
    // "guest" and featuredID 5 can have come just from this login.
    bed.login->setSn(std::string("facebook"));
    bed.player->setLobbyData(std::make_shared<LobbyData>());
    bed.answerLogin(kLoginOk);
    // Answers are used in order: the first goes to the guest creation, the second to the token
    // request that its success sets off.
    bed.answerLogin("otl-next");
    vtg().createGuestUserAccount("ct", "Guest", std::nullopt, bed.success("guest"), bed.failure("guest"));
    bed.frame();
    EXPECT_TRUE(vtg().isLoggedIn());
    EXPECT_TRUE(vtg().hasLoggedInThisGameLoad());
    EXPECT_EQ(vtg().accountId(), std::optional<std::string>("4242"));
    EXPECT_EQ(bed.stored(LocalStorage::VANT_ID_KEY), std::optional<std::string>("4242"));
    EXPECT_EQ(bed.player->playerId(), std::optional<std::string>("4242"));
    EXPECT_EQ(bed.login->userId, std::optional<std::string>("4242"));
    EXPECT_EQ(bed.login->sn(), std::optional<std::string>("guest"));
    EXPECT_EQ(bed.registry->contextId, "ctx-9");
    EXPECT_EQ(bed.models.experiments->tags(), std::vector<std::string>{"exp.a.v1"});
    ASSERT_TRUE(bed.player->lobbyData());
    EXPECT_EQ(bed.player->lobbyData()->featuredID, 5);
    EXPECT_EQ(bed.player->superWheelSettings()->productID, 3);
    EXPECT_EQ(bed.player->segmentData()->age, 30);
    EXPECT_EQ(bed.stats->startTime, 1699999990000);
    EXPECT_EQ(bed.events, std::vector<std::string>{"success guest"});

    ASSERT_EQ(bed.sentCount(), 2u);
    EXPECT_EQ(url(1), "http://game.test/user/requestotl");
    // The token request went out while the first answer was handled, so its own answer needs
    // another frame.
    bed.frame();
    EXPECT_EQ(bed.stored(LocalStorage::LOGIN_TOKEN_KEY), std::optional<std::string>("otl-next"));
    EXPECT_EQ(bed.events, std::vector<std::string>{"success guest"}) << "the token's answer calls nobody";

    bed.answerNever();
    // This closes the circle: a login without arguments takes the id from the guest answer and the
    // token that was fetched after it.
    vtg().login();
    EXPECT_EQ(decodeForm(last()), (Pairs{{"vantId", "4242"}, {"vantOtl", "otl-next"}})) << "the relogin has its secret";
}

TEST_F(VTGServiceTest, a_login_answer_without_lobby_data_clears_the_models_and_an_id_that_is_no_number_is_not_stored) {
    bed.store(LocalStorage::VANT_ID_KEY, "4242");
    bed.store(LocalStorage::LOGIN_TOKEN_KEY, "otl-1");
    // Old lobby data is put in first, because the check that it is gone would otherwise pass on a
    // model that had been empty all along.
    bed.player->setLobbyData(std::make_shared<LobbyData>());
    bed.answerLogin(R"({"status":"OK","userId":"guest-x"})");
    vtg().login(std::nullopt, std::nullopt, bed.success("login"));
    bed.frame();
    EXPECT_EQ(bed.events, std::vector<std::string>{"success login"});
    EXPECT_FALSE(bed.player->lobbyData());
    EXPECT_FALSE(bed.player->superWheelSettings());
    EXPECT_EQ(vtg().accountId(), std::optional<std::string>("guest-x"));
    // The account id in memory becomes "guest-x", but storage keeps the last numeric id, 4242.
    EXPECT_EQ(bed.stored(LocalStorage::VANT_ID_KEY), std::optional<std::string>("4242"));
    EXPECT_TRUE(std::isnan(bed.stats->startTime)) << "no session start time";
    EXPECT_EQ(bed.login->sn(), std::optional<std::string>("guest")) << "every login of this service";
}

TEST_F(VTGServiceTest, a_failed_login_applies_the_context_and_player_then_fails) {
    struct Case {
        const char* label;
        const char* answer;
    };
    const Case cases[] = {
        {"FAIL", R"({"status":"FAIL","contextId":"ctx-2","player":{"firstName":"Cy","xp":40}})"},
        {"no status", R"({"contextId":"ctx-2","player":{"firstName":"Cy","xp":40}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        bed.events.clear();
        // The flag is raised before each attempt, so reading false afterwards means that the
        // failed login lowered it.
        bed.vtg->setIsLoggedIn(true);
        bed.answerLogin(c.answer);
        // An answer without a status has to behave like an explicit FAIL: success is taken from
        // the status, not from the absence of an error.
        vtg().createGuestUserAccount("ct", "Guest", std::nullopt, bed.success("guest"), bed.failure("guest"));
        bed.frame();
        EXPECT_EQ(bed.events, std::vector<std::string>{"failure guest"});
        EXPECT_FALSE(vtg().isLoggedIn());
        EXPECT_EQ(bed.registry->contextId, "ctx-2") << "whatever the status";
        EXPECT_EQ(bed.player->firstName(), std::optional<std::string>("Cy"));
        EXPECT_EQ(bed.login->sn(), std::optional<std::string>("guest")) << "set before the answer is read";
    }
    EXPECT_EQ(bed.sentCount(), 2u) << "no token is asked for after a failed login";
}

TEST_F(VTGServiceTest, a_login_answer_that_is_not_json_is_reported_and_fails) {
    bed.store(LocalStorage::VANT_ID_KEY, "4242");
    bed.store(LocalStorage::LOGIN_TOKEN_KEY, "otl-1");
    bed.answerLogin("<html>oops</html>");
    vtg().login(std::nullopt, std::nullopt, bed.success("login"), bed.failure("login"));
    bed.frame();
    EXPECT_EQ(bed.events, std::vector<std::string>{"failure login"});
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_NE(bed.errors->reports[0].message.find("JSON parse error"), std::string::npos);
    // The report names the request path without host or query.
    EXPECT_EQ(bed.errors->reports[0].details["request"].asString(), "user/login");
}

TEST_F(VTGServiceTest, the_session_cookie_comes_from_the_first_set_cookie_header_that_names_it) {
    struct Case {
        const char* label;
        std::vector<HttpHeader> headers;
        std::optional<std::string> sessionId;
    };
    // Header names match in any letter case, and a cookie header without the session name, such as
    // theme=x, is passed over. In the third row JSessionId ends the search without yielding a
    // value, so the later JSESSIONID is not reached and "old" stays.
    const std::vector<Case> cases{
        {"plain", {{"Set-Cookie", "JSESSIONID=abc; Path=/; HttpOnly"}}, "abc"},
        {"lower case, last attribute", {{"set-cookie", "theme=x"}, {"SET-COOKIE", "jsessionid=def"}}, "def"},
        {"mixed case is found but not read", {{"Set-Cookie", "JSessionId=ghi"}, {"Set-Cookie", "JSESSIONID=later"}}, "old"},
        {"another header's name", {{"X-Cookie", "JSESSIONID=nope"}}, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The old id is put back before each row, so "old" afterwards means that the answer did
        // not touch the session.
        bed.login->sessionId = "old";
        bed.answerLogin("token", c.headers);
        vtg().requestCreationToken();
        bed.frame();
        EXPECT_EQ(bed.login->sessionId, c.sessionId);
    }
    EXPECT_FALSE(bed.login->addPlatformCookie()) << "the settings spec names no cookie platforms";
}

TEST_F(VTGServiceTest, clearing_the_stored_login_forgets_the_three_keys_and_the_logged_in_flag) {
    bed.store(LocalStorage::VANT_ID_KEY, "4242");
    bed.store(LocalStorage::LOGIN_TOKEN_KEY, "otl-1");
    bed.store(LocalStorage::PWD_KEY, "pw");
    // The device id serves as the control: clearing the login must leave it in storage, while the
    // id, token and password go.
    bed.store(LocalStorage::DEVICE_ID_KEY, "dev");
    vtg().setIsLoggedIn(true);
    EXPECT_TRUE(vtg().hasVantId());
    vtg().clearStoredLogin();
    EXPECT_FALSE(vtg().isLoggedIn());
    EXPECT_FALSE(vtg().accountId());
    for (auto key : {LocalStorage::VANT_ID_KEY, LocalStorage::LOGIN_TOKEN_KEY, LocalStorage::PWD_KEY}) {
        EXPECT_FALSE(bed.storage->hasKey(key)) << key;
    }
    EXPECT_TRUE(bed.storage->hasKey(LocalStorage::DEVICE_ID_KEY));
    EXPECT_FALSE(vtg().hasVantId());
    vtg().loginStatus();
    EXPECT_EQ(bed.sentCount(), 0u) << "no status request without a stored id";
    // Storing the id directly is enough for the status request to go out again; no login has to
    // come first.
    bed.store(LocalStorage::VANT_ID_KEY, "4242");
    bed.answerLogin(R"({"userStatus":"VERIFIED"})");
    vtg().loginStatus();
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(decodeForm(body(0)), (Pairs{{"vantId", "4242"}}));
    bed.frame();
    EXPECT_TRUE(bed.log->mentions("VERIFIED"));
}

TEST_F(VTGServiceTest, the_ignored_requests_send_their_fields_and_read_nothing) {
    struct Case {
        const char* path;
        std::function<void(VTGService&)> call;
        Pairs fields;
    };
    const std::vector<Case> cases{
        {"user/verify", [](VTGService& s) { s.verifyCode("7", "1234"); }, {{"vantId", "7"}, {"code", "1234"}}},
        {"user/reverify", [](VTGService& s) { s.resendVerifyCode("7"); }, {{"vantId", "7"}}},
        {"user/resetpassword", [](VTGService& s) { s.forgotPassword("Ann@X.IO"); }, {{"email", "ann@x.io"}}},
        {"user/setidentity", [](VTGService& s) { s.setIdentity("Ann", "https://p/1.png"); },
         {{"firstName", "Ann"}, {"profilePic", "https://p/1.png"}}},
        {"common/setSessionSource",
         [](VTGService& s) { s.reportSource(testing::object({{"kxSrc", Value("push")}})); }, {{"kxSrc", "push"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The answer looks like a successful login, with OK and a user id. The logged-in flag
        // staying false after all rows shows that these requests do not treat it as one.
        bed.answerLogin(R"({"status":"OK","userId":"1"})");
        c.call(vtg());
        EXPECT_EQ(url(bed.sentCount() - 1), std::string("http://game.test/") + c.path);
        EXPECT_EQ(decodeForm(last()), c.fields);
        // Delivers the answer before the next row starts, so that each request is finished and not
        // merely replaced by the following one.
        bed.frame();
    }
    EXPECT_FALSE(vtg().isLoggedIn());
    EXPECT_TRUE(bed.events.empty());
}

TEST_F(VTGServiceTest, a_new_request_replaces_the_one_in_flight_and_a_halt_never_blocks_the_next) {
    bed.answerNever();
    vtg().requestCreationToken(bed.success("first"), bed.failure("first"));
    bed.answerLogin("second-token");
    vtg().requestCreationToken(bed.success("second"), bed.failure("second"));
    // The second request does not wait behind the unanswered first. It takes its place at once,
    // and the first one's callbacks stay silent: neither its success nor its failure appears in
    // the events.
    EXPECT_TRUE(vtg().requestQueue().empty());
    bed.frame();
    EXPECT_EQ(bed.events, std::vector<std::string>{"success second"});

    vtg().halt = true;
    bed.answerLogin("third");
    vtg().requestCreationToken(bed.success("third"));
    // The flag is cleared within the request call, before any frame, so a halted service needs no
    // separate restart for its next request.
    EXPECT_FALSE(vtg().halt);
    bed.frame();
    EXPECT_EQ(bed.events.back(), "success third");
}

TEST_F(VTGServiceTest, a_transport_error_fails_on_the_next_frame_once_and_maintenance_is_remembered) {
    bed.answerTransportError();
    vtg().requestCreationToken(bed.success("token"), bed.failure("token"));
    // Polling hands over the network error alone. The failure callback is queued as a delayed
    // call, so the two steps are run separately here to see the gap between them.
    bed.http->poll();
    EXPECT_TRUE(bed.events.empty()) << "not inside the network event";
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, std::vector<std::string>{"failure token"});
    EXPECT_FALSE(vtg().isProcessing()) << "the request ended at the error";
    // The clock is moved well on so that a time-out left behind by the failed request would fire
    // and show up as a second request or a second failure.
    bed.advance(60'000);
    bed.frame();
    EXPECT_EQ(bed.sentCount(), 1u) << "its time-out does not send it again";
    EXPECT_EQ(bed.events.size(), 1u);

    bed.answerStatus(503);
    vtg().requestCreationToken(bed.success("token"), bed.failure("token"));
    bed.frame();
    // The 503 can still be read after the request has ended, so a caller can tell maintenance from
    // other failures.
    EXPECT_EQ(vtg().abortedStatusCode(), 503);
    EXPECT_EQ(bed.events.back(), "failure token");
}

// Secrets reach no log line and no trace line: every line of a whole guest creation, token
// request, relogin and cookie is collected.
TEST_F(VTGServiceTest, no_token_password_session_id_or_device_id_is_written_anywhere) {
    bed.answerLogin("create-secret-1");
    vtg().requestCreationToken();
    bed.frame();
    bed.answerLogin(R"({"status":"OK","userId":"4242","contextId":"c"})", {{"Set-Cookie", "JSESSIONID=sess-secret-2"}});
    // This answers the token request that follows the guest login, which is why two frames are run
    // below: one for the login and one for the token.
    bed.answerLogin("otl-secret-3");
    vtg().createGuestUserAccount("create-secret-1", "Guest", std::nullopt);
    bed.frame();
    bed.frame();
    bed.answerLogin(R"({"status":"FAIL"})");
    // The e-mail and password go out here, so the password also passes through the code that
    // builds and traces a request.
    vtg().login(std::string("a@x.io"), std::string("pw-secret-4"));
    bed.frame();
    vtg().login();
    bed.frame();
    // Confirms that the cookie really was read. Without this, the search below could pass because
    // the secret had not reached the service at all.
    ASSERT_EQ(bed.login->sessionId, std::optional<std::string>("sess-secret-2"));
    // The log, the two trace collectors and the mapper's trace are merged into one list, so a
    // secret is looked for in all four.
    std::vector<std::string> lines = bed.log->lines;
    lines.insert(lines.end(), bed.traced.lines().begin(), bed.traced.lines().end());
    lines.insert(lines.end(), bed.trace.lines().begin(), bed.trace.lines().end());
    lines.insert(lines.end(), bed.mapperTrace.lines.begin(), bed.mapperTrace.lines.end());
    // An empty list would let the search succeed without testing anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        for (const char* secret : {"create-secret-1", "sess-secret-2", "otl-secret-3", "pw-secret-4", kDevice}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace lumi
