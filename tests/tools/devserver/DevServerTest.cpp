/*
 * Checks the local server from the outside: apart from the table of fault flags, the tests start a
 * RunningServer, send it HTTP requests and compare statuses, answers and log lines. A guest login
 * supplies the session that account requests pass along, and the user id from its answer addresses
 * the control paths under /_devserver. The small helpers turn a missing answer or field into a
 * value that no check expects, so a broken answer fails a comparison. State builds up within a
 * test, so the order of requests matters: balances add up, and tokens, upload keys and lobby
 * overrides are used up. Tests of saved state end one server before starting another on the same
 * file.
 */
#include "tools/devserver/DevServer.h"

#include <sys/stat.h>

#include <httplib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/amf3/Amf3Reader.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "support/TempFolder.h"
#include "tools/devserver/RunningServer.h"

using namespace lumi;
using namespace lumi::devserver;
using lumi::devserver::testing::RunningServer;

namespace {

// Gives null both for a request without a response and for a body that is not a JSON object. The
// helpers below accept null, so calls can be nested without a check at each step.
Ref<Object> parsed(const httplib::Result& res) {
    if (!res) return nullptr;
    return json::parse(res->body).value.asObject();
}

std::string text(const Ref<Object>& o, std::string_view key) {
    const auto v = o ? o->get(key).asString() : std::nullopt;
    return v ? std::string(*v) : "<none>";
}

// The numbers expected in these tests are zero or more, so -1 cannot match one by accident.
double number(const Ref<Object>& o, std::string_view key) {
    const auto v = o ? o->get(key).asNumber() : std::nullopt;
    return v ? *v : -1;
}

// Null also means that the answer holds no player, and the early free chips claim is tested by
// exactly that.
Ref<Object> playerOf(const Ref<Object>& answer) {
    return answer ? answer->get("player").asObject() : nullptr;
}

// The answer's lobby override as JSON text.
std::string lobbyOf(const Ref<Object>& answer) {
    // The text is compared whole, so the order of the fields counts as well as their values.
    return answer && answer->has("lobbyData") ? json::write(answer->get("lobbyData")) : "<none>";
}

}  // namespace

TEST(DevServerTest, the_probes_answer_the_versions_in_json_or_amf) {
    RunningServer s;
    const auto version = parsed(s.get("/mobileversion"));
    EXPECT_EQ(text(version, "version"), "1.12.33");
    EXPECT_EQ(text(version, "staticDataVersion"), "1");
    EXPECT_EQ(text(parsed(s.get("/latest_version")), "staticDataVersion"), "1");

    // The same path answers in AMF when the query asks for it, and the check below reads the body
    // back with the real reader instead of comparing bytes.
    const auto amf = s.get("/latest_version?responseEncoding=application/x-amf");
    ASSERT_TRUE(amf);
    EXPECT_EQ(amf->get_header_value("Content-Type"), "application/x-amf");
    const Amf3Result read = Amf3Reader().read(amf->body);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(text(read.value.asObject(), "staticDataVersion"), "1");

    const auto time = s.post("/time");
    // The body is a bare number of milliseconds and not a JSON object, so it is compared as text.
    // It is the harness's starting time, which the login below reports as sessionStartTime too.
    EXPECT_EQ(time->body, "1700000000000");
}

TEST(DevServerTest, a_guest_login_answers_the_login_record_and_one_device_keeps_one_account) {
    RunningServer s;
    const RunningServer::Login first = s.guest("device-a");
    const auto answer = first.answer.asObject();
    EXPECT_EQ(text(answer, "status"), "OK");
    EXPECT_FALSE(first.session.empty());
    EXPECT_NE(text(answer, "contextId"), "<none>");
    const std::string userId = text(answer, "userId");
    EXPECT_FALSE(userId.empty());
    // No character outside the digits means the id is all digits. An empty id would pass this as
    // well, which is why emptiness is checked first.
    EXPECT_EQ(userId.find_first_not_of("0123456789"), std::string::npos) << userId;
    EXPECT_EQ(number(answer, "sessionStartTime"), 1'700'000'000'000);
    EXPECT_TRUE(answer->get("tags").asArray());

    // What the client reads without testing once the player is logged in.
    const auto player = playerOf(answer);
    ASSERT_TRUE(player);
    const auto identity = player->get("identity").asObject();
    ASSERT_TRUE(identity);
    EXPECT_TRUE(identity->get("currentLogin").asObject());
    for (const char* key : {"settings", "lastSpecPlays", "slotsPlayer"}) EXPECT_TRUE(player->get(key).asObject()) << key;
    EXPECT_EQ(number(player, "chips"), 250000);
    EXPECT_EQ(number(player, "xp"), 0);
    // Through the first session the player is a first-time player sent to the demo machine.
    EXPECT_EQ(player->get("ftue").asBool(), true);
    EXPECT_EQ(number(player, "ftueSlotID"), 100);
    // A refresh within the first session must still carry the demo machine; the fields go away at
    // the next login and not at the next request.
    const auto refreshed = playerOf(parsed(s.post("/common/playerData", {{"r", "0.5"}}, first.session)));
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(number(refreshed, "ftueSlotID"), 100);

    // The second login from the same device is what ends the first-time state. isNullish accepts a
    // field that is absent as well as one that is null.
    const auto returning = s.guest("device-a").answer.asObject();
    EXPECT_EQ(text(returning, "userId"), userId);
    EXPECT_TRUE(playerOf(returning)->get("ftue").isNullish()) << "a returning player";
    EXPECT_TRUE(playerOf(returning)->get("ftueSlotID").isNullish());
    EXPECT_EQ(text(s.guest("device-a").answer.asObject(), "userId"), userId);
    EXPECT_NE(text(s.guest("device-b").answer.asObject(), "userId"), userId);
}

TEST(DevServerTest, a_creation_token_is_used_up_and_a_guest_needs_a_device) {
    RunningServer s;
    const std::string token = s.post("/user/requestcreate")->body;
    // The same form is posted twice below. Nothing differs between the two requests, so the second
    // can fail only because the first used up the token.
    const httplib::Params form{{"createToken", token}, {"firstName", "Guest"}, {"vtgDevice", "d"}};
    EXPECT_EQ(text(parsed(s.post("/user/createguest2", form)), "status"), "OK");
    EXPECT_EQ(text(parsed(s.post("/user/createguest2", form)), "status"), "FAIL");
    EXPECT_EQ(text(parsed(s.post("/user/createguest2", {{"createToken", "made-up"}, {"vtgDevice", "d"}})), "status"),
              "FAIL");
    // A new token, so the empty device is the one thing left to refuse.
    const std::string fresh = s.post("/user/requestcreate")->body;
    EXPECT_EQ(text(parsed(s.post("/user/createguest2", {{"createToken", fresh}, {"vtgDevice", ""}})), "status"), "FAIL");
}

TEST(DevServerTest, the_session_cookie_ties_requests_to_the_account_and_a_one_time_token_signs_in_once) {
    RunningServer s;
    const RunningServer::Login guest = s.guest("device-a");
    const std::string userId = text(guest.answer.asObject(), "userId");

    // These paths act on an account, so each must answer 401 both without a session and with one
    // the server did not issue.
    for (const char* path : {"/common/playerData", "/common/claimFreeChips", "/common/claimRewardTicket",
                             "/common/enterSweepstakes", "/common/saveSettings", "/user/requestotl"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(s.post(path)->status, 401);
        EXPECT_EQ(s.post(path, {{"r", "1"}}, "not-a-session")->status, 401);
    }
    EXPECT_EQ(number(playerOf(parsed(s.post("/common/playerData", {{"d", "0"}}, guest.session))), "chips"), 250000);

    const std::string otl = s.post("/user/requestotl", {{"r", "1"}}, guest.session)->body;
    ASSERT_FALSE(otl.empty());
    // Neither of these two failed logins may use up the token, because the login below succeeds
    // with the same one.
    EXPECT_EQ(text(parsed(s.post("/user/login", {{"vantId", userId}})), "status"), "FAIL") << "an id alone";
    EXPECT_EQ(text(parsed(s.post("/user/login", {{"vantId", "9999"}, {"vantOtl", otl}})), "status"), "FAIL")
        << "another account's token";
    const auto relogin = s.post("/user/login", {{"vantId", userId}, {"vantOtl", otl}});
    EXPECT_EQ(text(parsed(relogin), "status"), "OK");
    EXPECT_EQ(text(parsed(relogin), "userId"), userId);
    // Signing in with the token also hands out a session cookie of its own.
    EXPECT_FALSE(RunningServer::sessionOf(*relogin).empty());
    EXPECT_EQ(text(parsed(s.post("/user/login", {{"vantId", userId}, {"vantOtl", otl}})), "status"), "FAIL")
        << "the token is used up";
}

TEST(DevServerTest, a_social_login_takes_any_token_keeps_one_account_per_id_and_logs_no_token) {
    RunningServer s;
    const std::string token = "EAAB-devserver-token-7";
    const auto first = s.post("/user/login", {{"authToken", token}, {"facebookId", "10150"}, {"vtgDevice", "d"}});
    EXPECT_EQ(text(parsed(first), "status"), "OK");
    const std::string session = RunningServer::sessionOf(*first);
    ASSERT_FALSE(session.empty());
    const std::string userId = text(parsed(first), "userId");
    EXPECT_EQ(number(playerOf(parsed(s.post("/common/playerData", {{"d", "0"}}, session))), "chips"), 250000);

    // Another token with the same id reaches the same account, and the same token with another id
    // reaches a new one. The account hangs on facebookId alone, and the token just has to be
    // present.
    EXPECT_EQ(text(parsed(s.post("/user/login", {{"authToken", "other"}, {"facebookId", "10150"}})), "userId"), userId);
    EXPECT_NE(text(parsed(s.post("/user/login", {{"authToken", token}, {"facebookId", "10151"}})), "userId"), userId);
    // The first social login sent this device name too, and that must not tie the device's guest
    // account to it.
    EXPECT_NE(text(s.guest("d").answer.asObject(), "userId"), userId) << "the device's guest is another account";
    // An empty token and a missing id are each refused, so a login needs both.
    EXPECT_EQ(text(parsed(s.post("/user/login", {{"authToken", ""}, {"facebookId", "10150"}})), "status"), "FAIL");
    EXPECT_EQ(text(parsed(s.post("/user/login", {{"authToken", token}})), "status"), "FAIL");
    for (const std::string& line : s.lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST(DevServerTest, hourly_chips_reward_tickets_and_settings_change_the_player) {
    RunningServer s;
    const std::string session = s.guest("device-a").session;

    const auto claimed = parsed(s.post("/common/claimFreeChips", {{"d", "0"}}, session));
    EXPECT_EQ(text(claimed, "status"), "OK");
    // The steps share one balance: 250000 + 2500 = 252500 here, 255000 after the second claim and
    // 260000 after the ticket.
    EXPECT_EQ(number(playerOf(claimed), "lastFreeChipsClaimAmount"), 2500);
    EXPECT_EQ(number(playerOf(claimed), "chips"), 252500);
    // 59 minutes is 3540000 ms. The extra 60000 ms below make exactly one hour, so a claim on the
    // boundary is already allowed.
    s.nowMs += 59 * 60'000;
    const auto early = parsed(s.post("/common/claimFreeChips", {{"d", "0"}}, session));
    EXPECT_EQ(text(early, "status"), "FAIL");
    EXPECT_FALSE(playerOf(early)) << "no player object: the client's claim fails";
    s.nowMs += 60'000;
    EXPECT_EQ(text(parsed(s.post("/common/claimFreeChips", {{"d", "0"}}, session)), "status"), "OK");

    const auto ticket = parsed(s.post("/common/claimRewardTicket", {{"ticketId", "t1"}}, session));
    EXPECT_EQ(text(ticket, "ticketId"), "t1");
    EXPECT_EQ(number(ticket, "rewardAmount"), 5000);
    EXPECT_EQ(ticket->get("alreadyClaimed").asBool(), false);
    EXPECT_EQ(number(playerOf(ticket), "chips"), 260000);
    // A repeated ticket is not an error: the answer carries the player and sets alreadyClaimed,
    // and the balance stays at 260000.
    const auto again = parsed(s.post("/common/claimRewardTicket", {{"ticketId", "t1"}}, session));
    EXPECT_EQ(again->get("alreadyClaimed").asBool(), true);
    EXPECT_EQ(number(playerOf(again), "chips"), 260000);

    const std::string saved = R"({"soundVolume":0.2,"musicVolume":0,"seenHelp":["lobby"]})";
    EXPECT_EQ(text(parsed(s.post("/common/saveSettings", {{"settings", saved}}, session)), "status"), "OK");
    // The refused text must leave the saved settings alone; the volume read below is still the one
    // from the valid request.
    EXPECT_EQ(text(parsed(s.post("/common/saveSettings", {{"settings", "not json"}}, session)), "status"), "FAIL");
    const auto settings = playerOf(parsed(s.post("/common/playerData", {{"d", "0"}}, session)))->get("settings").asObject();
    // Exact comparison works here, as both sides are the double nearest to the same decimal text.
    EXPECT_EQ(number(settings, "soundVolume"), 0.2);

    const auto source = parsed(s.post("/common/setSessionSource", {{"kxSrc", "NetA|__|spring|__|X|__|X"}}, session));
    EXPECT_EQ(text(source, "status"), "OK");
    // Unlike the usual log line, this one also shows the value sent. It is read as the last line,
    // so no other request may come between.
    EXPECT_EQ(s.lines().back(), "POST /common/setSessionSource 200 (kxSrc=NetA|__|spring|__|X|__|X)");

    // Asks the server again on each call, so the check sees the stored flag and not the answer to
    // the request that set it.
    const auto eligible = [&] {
        return playerOf(parsed(s.post("/common/playerData", {{"d", "0"}}, session)))->get("elligibleForRatingPrompt").asBool();
    };
    EXPECT_EQ(eligible(), true);
    EXPECT_EQ(text(parsed(s.post("/common/setAppRatingPromptElligibility", {{"elligible", "false"}}, session)), "status"),
              "OK");
    EXPECT_EQ(eligible(), false);
}

TEST(DevServerTest, a_sweepstakes_entry_is_taken_only_with_an_address_holding_an_at_sign) {
    RunningServer s;
    const std::string session = s.guest("device-s").session;
    // The second address differs from the first in the at sign alone, so that is the character
    // that decides. An empty entry has none and fails in the same way.
    const std::pair<const char*, const char*> entries[] = {
        {"ann@example.com", "OK"}, {"ann.example.com", "FAIL"}, {"", "FAIL"}};
    for (const auto& [email, status] : entries) {
        SCOPED_TRACE(email);
        const auto answer = parsed(s.post("/common/enterSweepstakes", {{"email", email}, {"sweepstakes", "winter-draw"}}, session));
        EXPECT_EQ(text(answer, "status"), status);
    }
}

TEST(DevServerTest, the_state_file_keeps_the_accounts_between_runs) {
    lumi::testing::TempFolder folder;
    // The "data" folder is not created here, so the server has to make it when it saves.
    const auto stateFile = folder / "data" / "devserver-state.json";
    std::string userId;
    {
        // The inner scope destroys this server before the file is inspected and a second server
        // loads it.
        RunningServer s(stateFile);
        const std::string session = s.guest("device-a").session;
        // This is the device's second login. It returns the same account, and the id is kept
        // outside the scope to compare with the next run.
        userId = text(s.guest("device-a").answer.asObject(), "userId");
        s.post("/common/claimRewardTicket", {{"ticketId", "t1"}}, session);
        s.post("/_devserver/player", {{"userId", userId}, {"bigWins", "4"}});
    }
    struct stat st;
    ASSERT_EQ(::stat(stateFile.c_str(), &st), 0);
    // The mask removes the file type bits and leaves the permissions: the owner may read and
    // write, and nobody else has access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A ".tmp" file beside the state file would be the remains of an unfinished save.
    EXPECT_FALSE(std::filesystem::exists(stateFile.string() + ".tmp"));

    RunningServer again(stateFile);
    const RunningServer::Login login = again.guest("device-a");
    EXPECT_EQ(text(login.answer.asObject(), "userId"), userId);
    // 250000 at the start and 5000 from the ticket make 255000, so the balance came from the file.
    EXPECT_EQ(number(playerOf(login.answer.asObject()), "chips"), 255000);
    EXPECT_TRUE(playerOf(login.answer.asObject())->get("ftue").isNullish()) << "the logins are kept";
    EXPECT_EQ(number(playerOf(login.answer.asObject()), "bigWins"), 4);
    EXPECT_EQ(parsed(again.post("/common/claimRewardTicket", {{"ticketId", "t1"}}, login.session))
                  ->get("alreadyClaimed")
                  .asBool(),
              true);
    EXPECT_NE(text(again.guest("device-b").answer.asObject(), "userId"), userId) << "new ids continue after the old";

    // Replaces the whole content with text that does not parse. The temporary stream closes at the
    // end of the statement, before load opens the file.
    std::ofstream(stateFile) << "{ broken";
    DevServerSettings settings;
    settings.contentDir = LUMI_DEVSERVER_CONTENT;
    settings.assetsDir = LUMI_DEVSERVER_ASSETS;
    settings.stateFile = stateFile;
    // Built directly instead of through RunningServer, so that the test can look at what load
    // returns: a message when there is a problem, and nothing on success.
    DevServer broken(settings);
    const auto problem = broken.load();
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("not a JSON object"), std::string::npos) << *problem;
}

TEST(DevServerTest, assets_are_served_under_any_version_folder) {
    RunningServer s;
    struct Case {
        const char* path;
        int status;
    };
    // The version folder may be any version or be left out. The number after Uploaded or Data is
    // different: 1 is found and 2 is not.
    const Case cases[] = {
        {"/assets/1.12.33/Amf/Phone/Manifest.json", 200},
        {"/assets/Amf/Phone/Manifest.json", 200},
        {"/assets/9.9.9/Amf/Tablet/Manifest.json", 200},
        {"/assets/1.12.33/Amf/Uploaded/1/Phone/Manifest.json", 200},
        {"/assets/1.12.33/Amf/Uploaded/2/Phone/Manifest.json", 404},
        {"/assets/1.12.33/Amf/Watch/Manifest.json", 404},
        {"/assets/1.12.33/Amf/Data/1/Data.amf", 200},
        {"/assets/1.12.33/Amf/Data/2/Data.amf", 404},
        {"/assets/1.12.33/Splash.png", 404},
    };
    for (const Case& c : cases) {
        const auto res = s.get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
    }

    const Amf3Result bundle = Amf3Reader().read(s.get("/assets/1.12.33/Amf/Data/1/Data.amf")->body);
    ASSERT_TRUE(bundle.ok());
    const auto object = bundle.value.asObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->className, "DataBundle");
    const auto index = object->get("index").asObject();
    ASSERT_TRUE(index);
    for (const char* entry : {"GameSettings.json", "LevelSpec.json", "FreeChipSpec.json"}) {
        const auto spec = index->get(entry).asObject();
        ASSERT_TRUE(spec) << entry;
        EXPECT_EQ(number(spec, "id"), 1) << entry;
        // A dot anywhere in the name shows that the class carries its package and is not a bare
        // name.
        EXPECT_NE(spec->className.view().rfind('.'), std::string_view::npos) << "a full class name: " << spec->className.view();
    }
}

TEST(DevServerTest, the_log_has_one_line_per_request_and_no_secret) {
    RunningServer s;
    // The device name is distinctive, so the search through the log below cannot hit it by chance.
    const RunningServer::Login guest = s.guest("device-secret-id");
    const std::string otl = s.post("/user/requestotl", {{"r", "1"}}, guest.session)->body;
    s.post("/common/stats", {{"vantid", "1"}, {"samples", "[]"}});
    s.post("/common/reportError", {{"message", "boom"}});
    // The token goes into the query of an unknown path. The expected line shows the path without
    // its query, which keeps the token out of the log.
    s.get("/no/such/thing?token=" + otl);

    // The guest login makes the first two requests itself, one for the creation token and one for
    // the account, so six lines stand for the five calls above.
    const std::vector<std::string> expected{"POST /user/requestcreate 200", "POST /user/createguest2 200",
                                            "POST /user/requestotl 200",    "POST /common/stats 200",
                                            "POST /common/reportError 200", "GET /no/such/thing 404 (no such path)"};
    EXPECT_EQ(s.lines(), expected);
    for (const std::string& line : s.lines()) {
        for (const std::string& secret : {guest.session, otl, std::string("device-secret-id")}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST(DevServerTest, faults_answer_a_status_wait_or_drop_the_connection_and_a_new_context_reaches_logins) {
    RunningServer s;
    // The fields are the path, the status, the delay in milliseconds, whether to drop the
    // connection, and the number of uses. A count of -1 sets no limit, and 1 lets the second
    // request through.
    s.server->faults().add(Fault{"mobileversion", 503, 0, false, 1});
    s.server->faults().add(Fault{"nowhere", 0, 0, true, -1});
    // Without the fault this unknown path would answer 404. No response at all shows that faults
    // are looked up first.
    EXPECT_FALSE(s.get("/nowhere")) << "a fault comes before the routes";
    EXPECT_EQ(s.get("/mobileversion")->status, 503);
    EXPECT_EQ(s.get("/mobileversion")->status, 200) << "used once";

    // Through the control path, as a test drives a running server.
    EXPECT_EQ(s.post("/_devserver/fault", {{"path", "latest_version"}, {"drop", "true"}})->status, 200);
    // This fault was added without a number of times, so it stays in force. The later request to
    // the same path succeeds because of the clear in between.
    const auto dropped = s.get("/latest_version");
    EXPECT_FALSE(dropped) << "no answer at all";
    EXPECT_EQ(s.post("/_devserver/fault", {{"path", "time"}, {"delay", "200"}, {"times", "1"}})->status, 200);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(s.post("/time")->status, 200);
    // Just the lower bound is checked, so a slow machine cannot fail the test. steady_clock is not
    // moved by changes to the system time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(s.post("/_devserver/fault", {{"path", "time"}})->status, 400) << "a fault that does nothing";
    EXPECT_EQ(s.post("/_devserver/clear")->status, 200);
    EXPECT_TRUE(s.get("/latest_version"));

    const std::string before = text(s.guest("d").answer.asObject(), "contextId");
    const std::string context = s.post("/_devserver/context")->body;
    EXPECT_NE(context, before);
    // The body of the control request is the new context id, and the next login has to carry that
    // same id.
    EXPECT_EQ(text(s.guest("d").answer.asObject(), "contextId"), context);
    // A copy, so that begin and end below belong to the same vector.
    const auto lines = s.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GET /latest_version dropped"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GET /mobileversion 503 (injected)"), lines.end());
}

TEST(DevServerTest, fault_flags_are_read_as_the_command_line_gives_them) {
    struct Case {
        const char* text;
        // Picks the parser: true reads the text as PATH=STATUS, false as PATH=MS.
        bool status;
        const char* error;  // none when it parses
        const char* path;
        int value;
        // A text without "*N" must leave the count at -1, which means no limit.
        int times = -1;
    };
    // In "mobileversion=503*2" the status is 503 and the count 2, while a count of 0 is refused.
    // The leading slash of "/user/login" is dropped, as fault paths are stored without it. Rows
    // with an error leave the path empty and the value 0, as these are not compared.
    const Case cases[] = {
        {"mobileversion=503", true, nullptr, "mobileversion", 503},
        {"mobileversion=503*2", true, nullptr, "mobileversion", 503, 2},
        {"mobileversion=503*0", true, "not a number of requests: \"0\"", "", 0},
        {"/user/login=401", true, nullptr, "user/login", 401},
        {"time=250", false, nullptr, "time", 250},
        {"mobileversion=99", true, "not an HTTP status: 99", "", 0},
        {"mobileversion", true, "expected PATH=STATUS, got \"mobileversion\"", "", 0},
        {"time=soon", false, "not a MS: \"soon\"", "", 0},
    };
    for (const Case& c : cases) {
        Fault fault;
        const auto error = c.status ? FaultRules::parseStatus(c.text, fault) : FaultRules::parseDelay(c.text, fault);
        if (c.error) {
            // The replacement text makes a wrongly accepted flag fail with a readable difference
            // instead of reading an empty optional.
            EXPECT_EQ(error.value_or("<parsed>"), c.error) << c.text;
            continue;
        }
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(fault.path, c.path);
        EXPECT_EQ(c.status ? fault.status : fault.delayMs, c.value);
        EXPECT_EQ(fault.times, c.times) << c.text;
    }
}

namespace {

// A bucket form as the client builds it, the closing boundary without a line break after it.
std::string bucketBody(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& jpeg) {
    std::string body;
    // Each part is the boundary, a header, an empty line and the content. The boundary B has to
    // match the one named in the Content-Type of the requests that send this body.
    for (const auto& [name, value] : fields) {
        body += "--B\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    body += "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"p.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" +
            jpeg + "\r\n--B--";
    return body;
}

// The order is part of the form: the key comes first, and a form with the first two fields swapped
// is refused. The one-letter values differ from each other, so a check on one part's content also
// proves its position.
std::vector<std::pair<std::string, std::string>> bucketFields(const std::string& key) {
    return {{"key", key},
            {"Content-Type", "image/jpeg"},
            {"X-Amz-Credential", "c"},
            {"X-Amz-Algorithm", "a"},
            {"X-Amz-Date", "d"},
            {"x-amz-security-token", "t"},
            {"Policy", "p"},
            {"X-Amz-Signature", "s"}};
}

// Twelve bytes: a four-byte start, "pixels" and a two-byte end. A JPEG begins with FF D8 and ends
// with FF D9, so cutting the text after eight bytes keeps the start but loses the end marker.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "pixels" + std::string("\xFF\xD9", 2);

}  // namespace

TEST(DevServerTest, upload_credentials_name_a_bucket_on_the_server_that_keeps_a_whole_form_once) {
    RunningServer s;
    EXPECT_EQ(s.post("/getImageUploadCredentials")->status, 401) << "the account's upload needs its session";
    const RunningServer::Login login = s.guest("device-a");
    const std::string userId = text(login.answer.asObject(), "userId");
    const auto credentials = parsed(s.post("/getImageUploadCredentials", {{"r", "0.5"}}, login.session));
    EXPECT_EQ(text(credentials, "status"), "OK");
    EXPECT_EQ(text(credentials, "bucketURL"), "http://127.0.0.1:" + std::to_string(s.port) + "/bucket");
    const std::string key = text(credentials, "formKey");
    // rfind with position 0 looks at the beginning alone, so it tests for a prefix. The key lies
    // under the account's own id.
    EXPECT_EQ(key.rfind("profilepic/" + userId + "/", 0), 0u) << key;
    for (const char* field : {"formCredential", "formAlgorithm", "formDate", "securityToken", "encodedPolicy",
                              "signature", "filename"}) {
        EXPECT_NE(text(credentials, field), "<none>") << field;
    }
    // Handing out a second key does not cancel the first, because the first is the one uploaded
    // with below.
    EXPECT_NE(text(parsed(s.post("/getImageUploadCredentials", {{"r", "0.5"}}, login.session)), "formKey"), key)
        << "a fresh key each time";

    auto swapped = bucketFields(key);
    // Puts the content type in front of the key; the values themselves stay right, so the order is
    // the one thing wrong with the form.
    std::swap(swapped[0], swapped[1]);
    struct Case {
        const char* label;
        std::string body;
        int status;
    };
    // The order of the rows matters. Two refused forms carry the good key before the whole form
    // does, so its 204 also shows that a refusal does not use the key up. The last row repeats an
    // accepted form and must fail for the key alone.
    const std::vector<Case> cases{
        {"fields out of order", bucketBody(swapped, kJpeg), 400},
        {"a key never handed out", bucketBody(bucketFields("profilepic/x/forged.jpg"), kJpeg), 400},
        {"a cut picture", bucketBody(bucketFields(key), kJpeg.substr(0, 8)), 400},
        {"the whole form", bucketBody(bucketFields(key), kJpeg), 204},
        {"the same key again", bucketBody(bucketFields(key), kJpeg), 400},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        // Goes through the client directly, because the body is a ready-made multipart text with
        // its own boundary.
        const auto res = s.client->Post("/bucket", row.body, "multipart/form-data; boundary=B");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, row.status) << res->body;
    }
    const auto uploads = s.server->bucketUploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].key, key);
    // Eight fields and the file make nine parts. Policy is the seventh, at index 6, and the file
    // the last, at index 8.
    ASSERT_EQ(uploads[0].parts.size(), 9u);
    EXPECT_EQ(uploads[0].parts[6].content, "p");
    EXPECT_EQ(uploads[0].parts[8].filename, "p.jpg");
    EXPECT_EQ(uploads[0].parts[8].content, kJpeg);
}

TEST(DevServerTest, an_injected_status_fails_the_bucket_and_ends_its_connection) {
    RunningServer s;
    const RunningServer::Login login = s.guest("device-a");
    const std::string key = text(parsed(s.post("/getImageUploadCredentials", {{"r", "0.5"}}, login.session)), "formKey");
    // Limited to one use, so the second upload on the same server reaches the real bucket.
    s.server->faults().add(Fault{"bucket", 403, 0, false, 1});
    const auto refused = s.client->Post("/bucket", bucketBody(bucketFields(key), kJpeg), "multipart/form-data; boundary=B");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    // On a connection kept open, the unread rest of the body would be taken for the start of the
    // next request, so the server has to close it.
    EXPECT_EQ(refused->get_header_value("Connection"), "close") << "its body was never read";
    EXPECT_TRUE(s.server->bucketUploads().empty());
    const auto kept = s.client->Post("/bucket", bucketBody(bucketFields(key), kJpeg), "multipart/form-data; boundary=B");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, 204) << "the key was not used up by the refused form";
}

TEST(DevServerTest, the_profile_picture_is_the_accounts_and_comes_back_in_its_identity) {
    lumi::testing::TempFolder folder;
    const auto stateFile = folder / "devserver-state.json";
    std::string userId;
    {
        RunningServer s(stateFile);
        const RunningServer::Login login = s.guest("device-a");
        userId = text(login.answer.asObject(), "userId");
        // An account without a picture gives an empty string, while an unknown account, tested
        // below, gives an empty optional.
        EXPECT_EQ(s.server->profileUrl(userId), "");
        EXPECT_EQ(s.post("/profilepic/upload", {{"profileUrl", "http://x/p.jpg"}})->status, 401);
        EXPECT_EQ(text(parsed(s.post("/profilepic/upload", {{"profileUrl", "http://x/p.jpg"}}, login.session)), "status"),
                  "OK");
        EXPECT_EQ(s.server->profileUrl(userId), "http://x/p.jpg");
        // A request without the profileUrl field is refused even though the session is valid.
        EXPECT_EQ(text(parsed(s.post("/profilepic/upload", {{"r", "0.5"}}, login.session)), "status"), "FAIL");
        EXPECT_FALSE(s.server->profileUrl("no-such-account"));
    }
    // The first server is gone by now, so the picture's address can come from the state file
    // alone.
    RunningServer again(stateFile);
    const auto player = playerOf(again.guest("device-a").answer.asObject());
    ASSERT_TRUE(player);
    EXPECT_EQ(text(player->get("identity").asObject(), "imageUrl"), "http://x/p.jpg");
}

namespace lumi::devserver {
namespace {

TEST(DevServerTest, the_player_control_sets_chips_experience_or_a_level_for_the_next_player_data) {
    RunningServer s;
    const auto guest = s.guest("device-hud");
    const std::string userId = text(guest.answer.asObject(), "userId");
    // Makes a new request each time, so the checks see what a client would receive next and not
    // the control's own answer.
    auto playerData = [&] { return playerOf(parsed(s.post("/common/playerData", {{"d", "0"}}, guest.session))); };

    EXPECT_EQ(s.post("/_devserver/player", {{"userId", userId}, {"chips", "1234567"}, {"xp", "150"}})->status, 200);
    EXPECT_EQ(number(playerData(), "chips"), 1234567);
    EXPECT_EQ(number(playerData(), "xp"), 150);
    // The level table's steps are 100, 250, 500: level 4 begins at 850.
    struct Row {
        const char* level;
        double xp;
    };
    // Setting a level sets the experience at which it begins. Level 1 begins at 0, level 2 at 100,
    // and level 4 at 100 + 250 + 500 = 850.
    for (const Row& row : {Row{"1", 0}, Row{"2", 100}, Row{"4", 850}}) {
        EXPECT_EQ(s.post("/_devserver/player", {{"userId", userId}, {"level", row.level}})->status, 200);
        EXPECT_EQ(number(playerData(), "xp"), row.xp) << row.level;
    }
    EXPECT_EQ(number(playerData(), "chips"), 1234567) << "what is not given stays";
    EXPECT_EQ(number(playerData(), "bigWins"), 0);
    EXPECT_EQ(s.post("/_devserver/player", {{"userId", userId}, {"bigWins", "2"}})->status, 200);
    EXPECT_EQ(number(playerData(), "bigWins"), 2);
    // Levels 0 and 99 lie outside the range and give 400. An unknown player gives 404, so a caller
    // can tell a bad value from a bad id.
    EXPECT_EQ(s.post("/_devserver/player", {{"userId", userId}, {"level", "0"}})->status, 400);
    EXPECT_EQ(s.post("/_devserver/player", {{"userId", userId}, {"level", "99"}})->status, 400);
    EXPECT_EQ(s.post("/_devserver/player", {{"userId", "4040"}, {"chips", "1"}})->status, 404);
}

}  // namespace
}  // namespace lumi::devserver

// The lobby test control: an override handed to a player's next "common/playerData" answer.
TEST(DevServerTest, the_lobby_control_hands_an_override_to_the_next_player_data_only) {
    RunningServer s;
    const auto guest = s.guest("device-lobby");
    const std::string userId = text(guest.answer.asObject(), "userId");
    // Each call takes the pending override with it, so a further call between setting and checking
    // would change the result.
    auto playerData = [&] { return lobbyOf(parsed(s.post("/common/playerData", {{"d", "0"}}, guest.session))); };

    EXPECT_EQ(playerData(), "<none>");
    // tournamentIDs is given but empty, which yields an empty list in the override and not a
    // missing field.
    const auto set = s.post("/_devserver/lobby", {{"userId", userId},
                                                  {"featuredID", "101"},
                                                  {"slotIDs", "101,100"},
                                                  {"tournamentIDs", ""},
                                                  {"style", "Wides"}});
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 200);
    const std::string expected = R"({"featuredID":101,"slotIDs":[101,100],"tournamentIDs":[],"style":"Wides"})";
    // The control answers with the override it stored, in the same text that the player's next
    // answer will carry.
    EXPECT_EQ(set->body, expected);
    EXPECT_EQ(playerData(), expected);
    EXPECT_EQ(playerData(), "<none>") << "handed out once";

    // Fields not given stay out, as a server may leave a list out; a later override replaces
    // one not handed out yet.
    s.post("/_devserver/lobby", {{"userId", userId}, {"slotIDs", "100"}});
    s.post("/_devserver/lobby", {{"userId", userId}, {"featuredID", "100"}});
    // The later override replaces the earlier one whole. The two are not merged, so slotIDs from
    // the first request does not appear.
    EXPECT_EQ(playerData(), R"({"featuredID":100})");
}

TEST(DevServerTest, the_lobby_control_refuses_bad_ids_and_unknown_players) {
    RunningServer s;
    const auto guest = s.guest("device-lobby");
    const std::string userId = text(guest.answer.asObject(), "userId");
    // A list may be empty, but it may not hold an empty entry, a trailing comma, a fraction or a
    // stray space. A single id may not be empty either.
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
             {"featuredID", "x"}, {"featuredID", ""}, {"slotIDs", "100,,101"}, {"slotIDs", "100,"},
             {"tournamentIDs", "1.5"}, {"slotIDs", "100 "}}) {
        SCOPED_TRACE(field + "=" + value);
        const auto res = s.post("/_devserver/lobby", {{"userId", userId}, {field, value}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
    }
    // None of the refused requests may leave an override behind, not even one made of the valid
    // ids before the bad entry.
    EXPECT_EQ(lobbyOf(parsed(s.post("/common/playerData", {{"d", "0"}}, guest.session))), "<none>");
    EXPECT_EQ(s.post("/_devserver/lobby", {{"userId", "4040"}, {"slotIDs", "100"}})->status, 404);
}
