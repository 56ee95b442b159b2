/*
 * Checks how ServerUrlBuilder turns a path, data, method and query parameters into an HttpRequest,
 * without sending anything. The fixture's builders share one LoginModel, which supplies the server
 * address and the session cookie, and one recording log; the versions, random source and session
 * id suffix come from Settings. Where the final headers or body matter, the request is passed on
 * to prepareRequest. Header lists are compared as ordered vectors, so the tests fix the order of
 * the headers too.
 */
#include "server/service/ServerUrlBuilder.h"

#include <gtest/gtest.h>

#include "platform/http/HttpWireRequest.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceRandomSource.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "server/model/LoginModel.h"
#include "src/server/support/RecordingConsoleLog.h"

using namespace lumi;
using lumi::testing::RecordingConsoleLog;

namespace {

// An empty list gives an object with no members, which is not the same as an undefined or null
// Value. The query tests below depend on that difference.
Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = Object::make();
    for (const auto& [name, value] : members) o->set(name, value);
    return Value(o);
}

class ServerUrlBuilderTest : public ::testing::Test {
protected:
    ServerUrlBuilderTest() {
        // The address ends in a slash and the paths have none in front, so the two are simply
        // joined.
        login->serverUrl = "https://game.example/";
    }

    // Makes a new builder on each call while login and log stay shared, so a test can change the
    // login between calls. The lambdas capture by value, because they are still used after this
    // function has returned.
    ServerUrlBuilder builder(std::optional<std::string> dataVersion = std::nullopt, double random = 0.25) {
        ServerUrlBuilder::Settings settings;
        settings.appVersion = "1.12.33";
        settings.staticDataVersion = [dataVersion] { return dataVersion; };
        settings.random = [random] { return random; };
        return ServerUrlBuilder(login, log, settings);
    }

    std::shared_ptr<LoginModel> login = std::make_shared<LoginModel>();
    std::shared_ptr<RecordingConsoleLog> log = std::make_shared<RecordingConsoleLog>();
};

const std::vector<HttpHeader> kClientOnly{{"TZC-Client-Version", "1.12.33"}};
const std::vector<HttpHeader> kBothVersions{{"TZC-Client-Version", "1.12.33"}, {"TZC-Data-Version", "41"}};

}  // namespace

TEST_F(ServerUrlBuilderTest, the_probe_request_is_a_bare_get_with_the_version_headers_only) {
    const HttpRequest request = builder().buildUrlRequest("mobileversion");
    EXPECT_EQ(request.method, HttpMethod::Get);
    EXPECT_EQ(request.url, "https://game.example/mobileversion");
    EXPECT_TRUE(request.form.empty());
    EXPECT_FALSE(request.raw);
    EXPECT_EQ(request.headers, kClientOnly);
    EXPECT_TRUE(request.useCookies);

    EXPECT_EQ(builder("41").buildUrlRequest("mobileversion").headers, kBothVersions);
    // An empty data version counts as none: the header is left out instead of being sent without a
    // value.
    EXPECT_EQ(builder("").buildUrlRequest("mobileversion").headers, kClientOnly);
}

TEST_F(ServerUrlBuilderTest, a_post_carries_its_fields_as_a_form_after_the_version_headers) {
    const HttpRequest request = builder("41").buildUrlRequest("common/playerData", object({{"d", 0}}), HttpMethod::Post);
    EXPECT_EQ(request.form, (FormFields{{"d", "0"}}));
    EXPECT_EQ(request.headers, kBothVersions);
    // The form's content type is not among the headers of the request itself. prepareRequest adds
    // it at the end, when the fields are encoded into the body.
    const HttpWireRequest wire = prepareRequest(request);
    EXPECT_EQ(std::string(wire.body.begin(), wire.body.end()), "d=0");
    EXPECT_EQ(wire.headers.back(), (HttpHeader{"Content-Type", "application/x-www-form-urlencoded"}));
}

TEST_F(ServerUrlBuilderTest, field_values_are_sent_in_their_text_form) {
    const Value data = object({{"a", "x y"}, {"n", 1.5}, {"b", true}, {"z", Value::null()}});
    const HttpRequest request = builder().buildUrlRequest("p", data, HttpMethod::Post);
    EXPECT_EQ(request.form, (FormFields{{"a", "x y"}, {"n", "1.5"}, {"b", "true"}, {"z", "null"}}));
}

TEST_F(ServerUrlBuilderTest, raw_bytes_go_as_an_application_binary_body_after_the_version_headers) {
    const HttpRequest request =
        builder("41").buildUrlRequest("profilepic/upload", Value(ByteArray::fromText("JPEG")), HttpMethod::Post);
    ASSERT_TRUE(request.raw);
    EXPECT_EQ(std::string(request.raw->bytes.begin(), request.raw->bytes.end()), "JPEG");
    EXPECT_EQ(request.raw->contentType, "application/binary");
    std::vector<HttpHeader> expected = kBothVersions;
    expected.push_back({"Content-Type", "application/binary"});
    EXPECT_EQ(request.headers, expected);
    // For raw bytes the builder has already put the content type in the headers, so preparing the
    // request must not add it a second time. This is the opposite of the form case.
    EXPECT_EQ(prepareRequest(request).headers, expected);
}

TEST_F(ServerUrlBuilderTest, get_params_become_an_escaped_query_joined_to_any_query_of_the_path) {
    struct Case {
        const char* path;
        Value getParams;
        const char* url;
    };
    // Parameters that are given, even an empty set, add a "?" unless the path has one already;
    // undefined or null leaves the path alone. A path that already has a query is continued with
    // "&". Spaces become "+", and "&" and "=" are escaped so they cannot split a value. A path
    // that is a full URL replaces the server address.
    const Case cases[] = {
        {"slots/sit", object({{"specId", 7}}), "https://game.example/slots/sit?specId=7"},
        {"slots/sit?x=1", object({{"specId", 7}}), "https://game.example/slots/sit?x=1&specId=7"},
        {"p", object({{"a b", "c&d=e"}}), "https://game.example/p?a+b=c%26d%3De"},
        {"p", object({}), "https://game.example/p?"},
        {"p?x=1", object({}), "https://game.example/p?x=1"},
        {"p", Value(), "https://game.example/p"},
        {"p", Value::null(), "https://game.example/p"},
        {"http://other.example/q", object({{"k", 1}}), "http://other.example/q?k=1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(builder().buildUrlRequest(c.path, {}, HttpMethod::Get, c.getParams).url, c.url) << c.path;
    }
}

TEST_F(ServerUrlBuilderTest, a_request_without_data_that_is_not_a_get_sends_one_random_field) {
    // The braces stand for an absent data version, and 0.75 is the value the random function
    // returns. It appears in the form as plain text.
    const HttpRequest post = builder({}, 0.75).buildUrlRequest("time", {}, HttpMethod::Post);
    EXPECT_EQ(post.form, (FormFields{{"r", "0.75"}}));

    ServerUrlBuilder::Settings settings;  // the real random source
    ServerUrlBuilder real(login, log, settings);
    for (int i = 0; i < 20; ++i) {
        const HttpRequest request = real.buildUrlRequest("time", {}, HttpMethod::Post);
        ASSERT_EQ(request.form.size(), 1u);
        EXPECT_EQ(request.form[0].first, "r");
        const double r = std::stod(request.form[0].second);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    {
        // The builder was made before this scope opened and still uses the new source, so the
        // source is looked up at each request and not stored at construction. 0.375 is exact in
        // binary, which keeps its text form short.
        ScopedRandomSources known(std::make_shared<SequenceRandomSource>(std::vector<double>{0.375}));
        EXPECT_EQ(real.buildUrlRequest("time", {}, HttpMethod::Post).form, (FormFields{{"r", "0.375"}}));
    }
    EXPECT_TRUE(builder().buildUrlRequest("time", {}, HttpMethod::Get).form.empty());
}

TEST_F(ServerUrlBuilderTest, the_session_cookie_is_sent_only_when_the_login_asks_for_it_and_never_logged) {
    struct Case {
        std::optional<std::string> sessionId;
        bool platformCookie;
        bool sent;
    };
    // The cookie needs both a session id that is not empty and a login that asks for the platform
    // cookie. The last two rows show that a missing id and an empty one are treated alike.
    const Case cases[] = {
        {"S3CR3T", true, true},
        {"S3CR3T", false, false},
        {std::nullopt, true, false},
        {"", true, false},
    };
    const std::vector<std::string> mobile{"mobile"};
    for (const Case& c : cases) {
        log->lines.clear();
        login->sessionId = c.sessionId;
        login->checkCookiePlatform(c.platformCookie ? &mobile : nullptr, "mobile");
        const HttpRequest request = builder().buildUrlRequest("common/playerData", object({{"d", 0}}), HttpMethod::Post);
        std::vector<HttpHeader> expected = kClientOnly;
        if (c.sent) expected.push_back({"Cookie", "JSESSIONID=S3CR3T"});
        EXPECT_EQ(request.headers, expected);
        // The trace names the header when it is sent but leaves out its value, so the session id
        // does not reach the log.
        EXPECT_EQ(log->has("TRACE   Cookie"), c.sent);
        EXPECT_FALSE(log->mentions("S3CR3T"));
    }
}

TEST_F(ServerUrlBuilderTest, the_trace_names_the_path_then_each_header) {
    // The returned request is not needed, since the trace is written while it is being built. The
    // log is compared as a whole, so the form field must not appear in it either.
    builder("41").buildUrlRequest("slots/sit", object({{"d", 0}}), HttpMethod::Post);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"TRACE slots/sit", "TRACE   TZC-Client-Version: 1.12.33",
                                                    "TRACE   TZC-Data-Version: 41"}));
}

TEST_F(ServerUrlBuilderTest, build_url_puts_the_session_id_before_the_query_only_when_told_to) {
    ServerUrlBuilder::Settings settings;
    settings.sessionId = "ABC";
    settings.appendSessionId = true;
    ServerUrlBuilder appending(login, log, settings);
    EXPECT_EQ(appending.buildUrl("accountSuspended.jsp"), "https://game.example/accountSuspended.jsp;jsessionid=ABC");
    // The id goes at the end of the path, so "a?b=1" has to be split at the "?" first. It comes
    // from Settings here, not from the login that supplies the cookie.
    EXPECT_EQ(appending.buildUrlRequest("a?b=1").url, "https://game.example/a;jsessionid=ABC?b=1");
    EXPECT_EQ(builder().buildUrl("accountSuspended.jsp"), "https://game.example/accountSuspended.jsp");
    EXPECT_EQ(builder().buildUrl("a", object({{"x", "1 2"}})), "https://game.example/a?x=1+2");
    EXPECT_EQ(builder().buildUrl("a", object({})), "https://game.example/a?") << "given parameters, even none";
    EXPECT_EQ(appending.buildUrl("a", object({{"x", 1}})), "https://game.example/a;jsessionid=ABC?x=1");
}
