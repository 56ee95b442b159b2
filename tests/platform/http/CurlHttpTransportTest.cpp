/*
 * Runs the curl transport against a real HTTP server on the local machine and checks what reaches
 * each side. Tests open a channel on the client, attach the handlers of an event log and send a
 * request; the events are delivered only while the client is polled, so the fixture polls in a
 * loop until the log is finished. The server's routes echo requests, set cookies, return chosen
 * statuses or hold back an answer. Cookies and connections belong to the client rather than to a
 * channel, which several tests rely on by using a new channel per request.
 */
#include "platform/http/CurlHttpTransport.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/RefusingPort.h"
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "HttpEventLog.h"
#include "LocalHttpServer.h"
#include "platform/http/HttpChannel.h"

using namespace lumi;
using lumi::testing::HttpEventLog;
using lumi::testing::LocalHttpServer;

namespace {

// Handlers run on the server's own threads, not on the thread that polls the client. Only /silent
// needs the server object itself, to block until the test releases it.
void routes(httplib::Server& s, LocalHttpServer& self) {
    s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
        std::string out = "GET";
        // Parameters are kept in a multimap ordered by key, so the echo lists them alphabetically
        // and not in the order they were sent.
        for (const auto& [k, v] : req.params) out += " " + k + "=" + v;
        out += " | X-Lumi=" + req.get_header_value("X-Lumi") + " | Cookie=" + req.get_header_value("Cookie");
        res.set_content(out, "text/plain");
    });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + " | " + req.body, "text/plain");
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        // The redirect points at a route that exists, so a client that followed it would come back
        // with the echo's body and status 200 instead of this answer.
        if (res.status == 302) res.set_header("Location", "/echo");
        res.set_content("status " + std::string(req.matches[1]), "text/plain");
    });
    s.Get("/cookies/set", [](const httplib::Request&, httplib::Response& res) {
        // The header map allows repeated keys, so two entries go out as two separate Set-Cookie
        // lines.
        res.headers.emplace("Set-Cookie", "a=1; Path=/");
        res.headers.emplace("Set-Cookie", "b=2; Path=/");
        res.set_header("X-Reply", "yes");
        res.set_content("set", "text/plain");
    });
    s.Get("/cookies/other", [](const httplib::Request&, httplib::Response& res) {
        res.headers.emplace("Set-Cookie", "c=3; Path=/");
        res.set_content("set", "text/plain");
    });
    s.Get("/cookies/show", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Cookie"), "text/plain");
    });
    s.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
        // This is the client's side of the connection. Two requests that report the same port came
        // over the same connection.
        res.set_content(std::to_string(req.remote_port), "text/plain");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(300000, 'x'), "application/octet-stream");
    });
    s.Get("/silent", [&self](const httplib::Request&, httplib::Response& res) {
        self.holdUntilReleased();
        res.set_content("too late", "text/plain");
    });
}

using lumi::test::RefusingPort;

}  // namespace

class CurlHttpTransportTest : public ::testing::Test {
protected:
    CurlHttpTransportTest() : server(routes), client(std::make_unique<CurlHttpTransport>()) {}

    // Polls frame by frame until the log finishes; the deadline only keeps a broken test from
    // hanging, it is not what the test checks.
    void pollUntilFinished(HttpEventLog& log) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!log.finished() && std::chrono::steady_clock::now() < deadline) {
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion leaves only this helper. The caller carries on with an unfinished log,
        // which is why tests check the number of completions before reading one.
        ASSERT_TRUE(log.finished()) << "no answer before the deadline";
    }

    // Opens a fresh channel for every request and blocks until the answer is in. The log is
    // declared before the channel because the handlers write into it and it has to outlive them.
    HttpEventLog fetch(const HttpRequest& request, HttpBodyFormat format = HttpBodyFormat::Text) {
        HttpEventLog log;
        auto channel = client.openChannel();
        channel->setHandlers(log.handlers());
        channel->setBodyFormat(format);
        channel->send(request);
        pollUntilFinished(log);
        return log;
    }

    // Members are destroyed in reverse order, so the client and its transfers go before the server
    // they talk to.
    LocalHttpServer server;
    HttpClient client;
};

TEST_F(CurlHttpTransportTest, get_with_query_and_request_headers_reach_the_server) {
    HttpRequest r{server.url("/echo"), HttpMethod::Get, {{"X-Lumi", "1.12.33"}, {"Cookie", "JSESSIONID=abc"}},
                  {{"specId", "7"}, {"name", "Jo Ann&co"}}};
    // With the cookie jar out of play, the Cookie header that arrives is exactly the one set on
    // the request.
    r.useCookies = false;
    const HttpEventLog log = fetch(r);
    ASSERT_EQ(log.completions.size(), 1u);
    // The name contains a space and an ampersand. Had the ampersand not been escaped in the query,
    // the server would have split the value at "&co".
    EXPECT_EQ(log.completions[0].text, "GET name=Jo Ann&co specId=7 | X-Lumi=1.12.33 | Cookie=JSESSIONID=abc");
}

TEST_F(CurlHttpTransportTest, post_form_and_post_bytes_arrive_intact) {
    // For a POST without a raw body, the parameters travel as a form in the body, where a space is
    // written as "+".
    const HttpEventLog form = fetch({server.url("/echo"), HttpMethod::Post, {}, {{"d", "0"}, {"x", "a b"}}});
    ASSERT_EQ(form.completions.size(), 1u);
    EXPECT_EQ(form.completions[0].text, "application/x-www-form-urlencoded | d=0&x=a+b");

    HttpRequest bytes{server.url("/echo"), HttpMethod::Post};
    bytes.raw = HttpRawBody{{'A', 0, 'M', 0xff}, "application/binary"};
    const HttpEventLog raw = fetch(bytes, HttpBodyFormat::Bytes);
    ASSERT_EQ(raw.completions.size(), 1u);
    // The zero byte is appended as a character, because a string literal converted to std::string
    // would end at it. The body therefore proves that neither zero nor non-ASCII bytes are lost.
    const std::string expected = std::string("application/binary | A") + '\0' + "M\xff";
    EXPECT_EQ(raw.completions[0].bytes->view(), expected);
}

TEST_F(CurlHttpTransportTest, statuses_are_reported_as_they_are_with_their_bodies) {
    // Error statuses such as 404 and 503 still end in a completion with the body, not in an error
    // event. The 302 is handed over as it is and not followed.
    for (int status : {200, 302, 404, 500, 502, 503}) {
        const HttpEventLog log = fetch({server.url("/status/" + std::to_string(status))});
        ASSERT_EQ(log.statuses.size(), 1u) << status;
        EXPECT_EQ(log.statuses[0].status, status);
        ASSERT_EQ(log.completions.size(), 1u) << status;
        EXPECT_EQ(log.completions[0].text, "status " + std::to_string(status));
        if (status == 302) {
            EXPECT_EQ(log.statuses[0].headers.get("Location"), "/echo");
        }
    }
}

TEST_F(CurlHttpTransportTest, status_and_every_set_cookie_header_arrive_before_the_body) {
    const HttpEventLog log = fetch({server.url("/cookies/set")});
    ASSERT_EQ(log.statuses.size(), 1u);
    EXPECT_EQ(log.lines.front(), "status 200");
    EXPECT_EQ(log.lines.back(), "complete set");
    // Both cookies must stay separate and in order; joining them into one header value would fail
    // here.
    EXPECT_EQ(log.statuses[0].headers.setCookies(), (std::vector<std::string>{"a=1; Path=/", "b=2; Path=/"}));
    EXPECT_EQ(log.statuses[0].headers.get("X-Reply"), "yes");
}

TEST_F(CurlHttpTransportTest, the_shared_cookie_jar_serves_every_channel_unless_cookies_are_off) {
    using ::testing::HasSubstr;
    using ::testing::Not;
    fetch({server.url("/cookies/set")});
    // This request uses a different channel from the one that received the cookies, so they can
    // only come from the client's shared jar.
    const std::string sent = fetch({server.url("/cookies/show")}).completions.at(0).text;
    EXPECT_THAT(sent, HasSubstr("a=1"));
    EXPECT_THAT(sent, HasSubstr("b=2"));

    HttpRequest off{server.url("/cookies/show")};
    off.useCookies = false;
    EXPECT_EQ(fetch(off).completions.at(0).text, "");

    // Switching cookies off works both ways: the request above sent none, and the cookie answered
    // here must not be stored for later requests.
    HttpRequest storeOff{server.url("/cookies/other")};
    storeOff.useCookies = false;
    fetch(storeOff);
    EXPECT_THAT(fetch({server.url("/cookies/show")}).completions.at(0).text, Not(HasSubstr("c=3")));
}

TEST_F(CurlHttpTransportTest, progress_reports_bytes_loaded_and_the_total) {
    HttpEventLog log;
    std::vector<HttpProgressEvent> progress;
    auto channel = client.openChannel();
    auto handlers = log.handlers();
    // Replaces only the progress handler in this copy of the log's handlers. The others still feed
    // the log, which pollUntilFinished needs in order to stop.
    handlers.onProgress = [&](const HttpProgressEvent& e) { progress.push_back(e); };
    channel->setHandlers(handlers);
    channel->send({server.url("/big")});
    pollUntilFinished(log);
    ASSERT_FALSE(progress.empty());
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i].loaded, progress[i - 1].loaded);
    EXPECT_EQ(progress.back().loaded, 300000u);
    EXPECT_EQ(progress.back().total, 300000u);
    EXPECT_EQ(log.completions.at(0).text.size(), 300000u);
}

TEST_F(CurlHttpTransportTest, events_wait_for_poll) {
    HttpEventLog log;
    auto channel = client.openChannel();
    channel->setHandlers(log.handlers());
    channel->send({server.url("/echo")});
    // Nobody polls during this pause, so the log must stay empty however far the transfer has got.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(log.lines.empty());
    pollUntilFinished(log);
    EXPECT_EQ(log.lines.front(), "status 200");
}

TEST_F(CurlHttpTransportTest, a_refused_port_ends_in_an_io_error) {
    // Must stay alive for the whole fetch, as the port number comes from it.
    const RefusingPort refusing;
    const HttpEventLog log = fetch({"http://127.0.0.1:" + std::to_string(refusing.port()) + "/x"});
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0].kind, HttpErrorKind::Io);
    EXPECT_NE(log.errors[0].number, 0);
    EXPECT_FALSE(log.errors[0].text.empty());
    // No connection was made, so the error is the only event and no status precedes it.
    EXPECT_TRUE(log.statuses.empty());
}

TEST_F(CurlHttpTransportTest, tls_against_a_plain_server_is_a_security_error) {
    const HttpEventLog log = fetch({"https://127.0.0.1:" + std::to_string(server.port()) + "/echo"});
    ASSERT_EQ(log.errors.size(), 1u);
    // The server answers the TLS handshake with something that is not TLS. That failure has to be
    // told apart from a plain connection error, which is reported as Io.
    EXPECT_EQ(log.errors[0].kind, HttpErrorKind::Security);
}

TEST_F(CurlHttpTransportTest, a_server_that_never_answers_is_cancelled_by_the_callers_time_out) {
    HttpEventLog log;
    auto channel = client.openChannel();
    channel->setHandlers(log.handlers());
    channel->send({server.url("/silent")});
    // The caller's time-out: a number of frames here, a wall-clock timer in the game.
    for (int frame = 0; frame < 100; ++frame) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(channel->busy());
    channel->cancel();
    // Cancelling takes effect at once, without another poll.
    EXPECT_EQ(client.transport().activeTransfers(), 0u);
    // Lets the blocked route finish only after the cancellation. The polls that follow then show
    // that its late answer reaches no handler.
    server.release();
    for (int frame = 0; frame < 20; ++frame) client.poll();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(CurlHttpTransportTest, connections_are_kept_alive_and_reused_per_host) {
    const std::string first = fetch({server.url("/port")}).completions.at(0).text;
    const std::string second = fetch({server.url("/port")}).completions.at(0).text;
    // Each fetch opened its own channel, so equal ports mean the connection was kept by the client
    // and reused.
    EXPECT_EQ(first, second);
}
