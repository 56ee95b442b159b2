/*
 * Checks the channel's event rules without a network, using a scripted transport. A test queues
 * answers with script, sends requests that take those answers in turn, and calls poll to move time
 * forward; events go to the handlers only from within poll. The cases cover order, cancellation,
 * handlers that change or destroy their channel, exceptions, body formats and size limits. Since
 * the client owns the fake transport, the fixture keeps only a plain pointer for scripting and
 * inspection.
 */
#include "platform/http/HttpChannel.h"

#include <gtest/gtest.h>

#include "HttpEventLog.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/http/FakeHttpTransport.h"

using namespace lumi;
using lumi::testing::HttpEventLog;
using Lines = std::vector<std::string>;

class HttpChannelTest : public ::testing::Test {
protected:
    HttpChannelTest() {
        auto transport = std::make_unique<FakeHttpTransport>();
        // The pointer is taken before ownership moves to the client. It is valid only as long as
        // the client lives.
        fake = transport.get();
        client = std::make_unique<HttpClient>(std::move(transport));
        channel = client->openChannel();
        channel->setHandlers(log.handlers());
    }
    void SetUp() override {
        // The hook is global and captures this fixture, so TearDown has to remove it before the
        // fixture is gone.
        UncaughtErrors::setHook([this](const UncaughtError& e) { uncaught.push_back(e.message); });
    }
    void TearDown() override { UncaughtErrors::setHook(nullptr); }

    static HttpRequest get(std::string path) { return {"http://server/" + path}; }

    FakeHttpTransport* fake = nullptr;
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<HttpChannel> channel;
    HttpEventLog log;
    std::vector<std::string> uncaught;
};

TEST_F(HttpChannelTest, events_arrive_only_from_poll_in_order_after_the_scripted_delay) {
    // The 2 is a delay in polls: the first two deliver nothing and the third delivers status,
    // progress and completion together.
    fake->script({200, {{"Content-Type", "text/plain"}}, "hello", 2});
    channel->send(get("a"));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(channel->busy());
    client->poll();
    client->poll();
    EXPECT_TRUE(log.lines.empty());
    client->poll();
    EXPECT_EQ(log.lines, (Lines{"status 200", "progress 5/5", "complete hello"}));
    EXPECT_EQ(log.statuses[0].headers.get("Content-Type"), "text/plain");
    EXPECT_EQ(log.statuses[0].url, "http://server/a");
    EXPECT_FALSE(channel->busy());
}

TEST_F(HttpChannelTest, statuses_and_failures_are_reported_as_they_are) {
    fake->script({503, {}, "maintenance"});
    // This answer and the next one fail before a status is reported, even though the next one is
    // scripted with 200. Only the last, with its flag set to true, reports its status first and
    // then fails.
    fake->script({0, {}, "", 0, HttpErrorEvent{HttpErrorKind::Io, 7, "refused"}});
    fake->script({200, {}, "", 0, HttpErrorEvent{HttpErrorKind::Security, 60, "untrusted"}});
    fake->script({200, {}, "", 0, HttpErrorEvent{HttpErrorKind::Io, 56, "reset"}, true});
    for (const char* path : {"a", "b", "c", "d"}) {
        channel->send(get(path));
        // Without a scripted delay one poll finishes the transfer, so the channel is free again
        // before the next send.
        client->poll();
    }
    EXPECT_EQ(log.lines, (Lines{"status 503", "progress 11/11", "complete maintenance", "io 7", "security 60",
                                "status 200", "io 56"}));
    EXPECT_EQ(log.errors[0].text, "refused");
}

TEST_F(HttpChannelTest, sending_on_a_busy_channel_cancels_the_earlier_transfer) {
    // The first send uses up this answer although it is cancelled, so the second send gets the
    // second one.
    fake->script({200, {}, "first", 1});
    fake->script({200, {}, "second", 1});
    channel->send(get("first"));
    channel->send(get("second"));
    EXPECT_EQ(fake->cancelled(), 1);
    for (int i = 0; i < 3; ++i) client->poll();
    EXPECT_EQ(log.lines, (Lines{"status 200", "progress 6/6", "complete second"}));
}

TEST_F(HttpChannelTest, cancel_in_flight_drops_every_later_event) {
    fake->script({200, {}, "late", 1});
    channel->send(get("a"));
    client->poll();
    // The answer has a delay of 1, so the single poll above passed without events and the transfer
    // is still in flight here.
    channel->cancel();
    EXPECT_FALSE(channel->busy());
    for (int i = 0; i < 3; ++i) client->poll();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(fake->activeTransfers(), 0u);
}

TEST_F(HttpChannelTest, a_request_that_never_answers_stays_busy_until_the_caller_gives_up) {
    fake->script({200, {}, "", 0, std::nullopt, false, true});
    channel->send(get("silent"));
    // Neither the channel nor the client gives up by itself. However often poll runs, ending the
    // wait is the caller's task.
    for (int i = 0; i < 100; ++i) client->poll();
    EXPECT_TRUE(channel->busy());
    channel->cancel();
    EXPECT_EQ(fake->activeTransfers(), 0u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(HttpChannelTest, handler_changes_during_delivery_are_safe) {
    // The status handler cancels: the rest of that transfer is dropped.
    fake->script({200, {}, "x"});
    // Handlers are given in the order status, progress, completion; a nullptr leaves that event
    // without one.
    channel->setHandlers({[&](const HttpStatusEvent&) { channel->cancel(); }, nullptr,
                          [&](const HttpCompleteEvent&) { ADD_FAILURE() << "completed after cancel"; }});
    channel->send(get("a"));
    client->poll();

    // The completion handler sends the next request at once on the same channel.
    fake->script({200, {}, "one"});
    fake->script({200, {}, "two"});
    int completions = 0;
    channel->setHandlers({nullptr, nullptr, [&](const HttpCompleteEvent& e) {
                              if (++completions == 1) {
                                  EXPECT_EQ(e.text, "one");
                                  // The channel is already free when its completion handler runs,
                                  // so sending from there starts a new transfer and cancels
                                  // nothing.
                                  EXPECT_FALSE(channel->busy());
                                  channel->send(get("b"));
                              }
                          }});
    channel->send(get("a"));
    client->poll();
    // The request sent from the handler is not answered within the same poll, which keeps one poll
    // from running on through a chain of requests.
    EXPECT_EQ(completions, 1);
    client->poll();
    EXPECT_EQ(completions, 2);

    // The status handler destroys its own channel: nothing more is delivered to it.
    fake->script({200, {}, "gone"});
    // The handler destroys the channel while poll is still delivering to it, so delivery must not
    // touch the channel after a handler returns without checking that it still exists.
    channel->setHandlers({[&](const HttpStatusEvent&) { channel.reset(); }, nullptr,
                          [&](const HttpCompleteEvent&) { ADD_FAILURE() << "delivered to a dead channel"; }});
    channel->send(get("c"));
    client->poll();
    EXPECT_EQ(channel, nullptr);
}

TEST_F(HttpChannelTest, a_throwing_handler_reaches_the_hook_and_the_next_poll_still_runs) {
    auto other = client->openChannel();
    HttpEventLog otherLog;
    other->setHandlers(otherLog.handlers());
    fake->script({200, {}, "a"});
    fake->script({200, {}, "b"});
    // The exception goes to the hook and costs only the event whose handler threw. The same
    // transfer still completes, and the other channel is served in the same poll.
    channel->setHandlers({[](const HttpStatusEvent&) { throw Error("listener broke"); }, nullptr,
                          [&](const HttpCompleteEvent& e) { log.lines.push_back("complete " + e.text); }});
    channel->send(get("a"));
    other->send(get("b"));
    client->poll();
    EXPECT_EQ(uncaught, (Lines{"listener broke"}));
    EXPECT_EQ(log.lines, (Lines{"complete a"}));
    EXPECT_EQ(otherLog.lines.back(), "complete b");
    fake->script({200, {}, "c"});
    channel->send(get("c"));
    client->poll();
    EXPECT_EQ(log.lines.back(), "complete c");
}

TEST_F(HttpChannelTest, bytes_format_delivers_the_body_as_a_byte_array) {
    // The explicit length keeps the zero byte, at which the string would otherwise end.
    fake->script({200, {}, std::string("\x0a\x00\xff", 3)});
    channel->setBodyFormat(HttpBodyFormat::Bytes);
    channel->send(get("amf"));
    client->poll();
    ASSERT_EQ(log.completions.size(), 1u);
    ASSERT_TRUE(log.completions[0].bytes);
    EXPECT_EQ(log.completions[0].bytes->bytes, (std::vector<uint8_t>{0x0a, 0x00, 0xff}));
}

TEST_F(HttpChannelTest, refused_requests_throw_and_leave_the_transfer_in_flight) {
    fake->script({200, {}, "kept"});
    channel->send(get("a"));
    // The address is checked before anything else happens, so a refused request neither cancels
    // the transfer in flight nor reaches the transport, as the single sent request shows.
    EXPECT_THROW(channel->send({"javascript:alert(1)"}), Error);
    EXPECT_TRUE(channel->busy());
    client->poll();
    EXPECT_EQ(log.lines.back(), "complete kept");
    EXPECT_EQ(fake->sent().size(), 1u);
}

TEST_F(HttpChannelTest, a_channel_that_outlives_its_client_refuses_to_send) {
    fake->script({200, {}, "never seen", 5});
    channel->send(get("a"));
    // Destroys the fake transport as well, so the fake pointer must not be used from here on. The
    // channel survives, but reports itself idle and throws on send.
    client.reset();
    EXPECT_FALSE(channel->busy());
    EXPECT_THROW(channel->send(get("b")), Error);
}

TEST_F(HttpChannelTest, with_a_data_handler_the_body_arrives_in_pieces_and_the_completion_carries_none) {
    FakeHttpAnswer answer{200, {}, "abcdefghij"};
    // Ten bytes in three chunks split into 3, 3 and 4, with the last one taking the remainder.
    // Progress adds up to 3, 6 and 10 accordingly.
    answer.chunks = 3;
    fake->script(answer);
    std::vector<std::string> pieces;
    auto handlers = log.handlers();
    handlers.onData = [&](std::span<const uint8_t> piece) { pieces.emplace_back(piece.begin(), piece.end()); };
    channel->setHandlers(handlers);
    channel->send(get("a"));
    for (int i = 0; i < 4; ++i) client->poll();
    EXPECT_EQ(pieces, (Lines{"abc", "def", "ghij"}));
    // The body has already gone to the data handler, so the completion's text is empty.
    EXPECT_EQ(log.lines, (Lines{"status 200", "progress 3/10", "progress 6/10", "progress 10/10", "complete "}));
}

TEST_F(HttpChannelTest, answers_cut_short_or_longer_than_allowed_end_in_an_io_error) {
    struct Row {
        const char* name;
        int status;
        std::vector<HttpHeader> headers;
        std::string body;
        // Limit in bytes for the body; 0 sets no limit, so the first row fails for being cut short
        // and not for its size.
        uint64_t maxBody;
        int error;  // 0: completes
    };
    // The limit is inclusive: 1000 bytes pass and 1001 fail. One row announces the excess in its
    // header, while another has no Content-Length, so the excess shows only in the bytes received.
    // Header names match in any case, and a 304 has no body, so its announced length is not held
    // against it.
    const std::vector<Row> rows{
        {"cut at 900 of 1000", 200, {{"Content-Length", "1000"}}, std::string(900, 'x'), 0, HttpChannel::ERROR_BODY_CUT_SHORT},
        {"whole", 200, {{"content-length", "1000"}}, std::string(1000, 'x'), 1000, 0},
        {"announces more than allowed", 200, {{"Content-Length", "1001"}}, std::string(1001, 'x'), 1000,
         HttpChannel::ERROR_BODY_TOO_LARGE},
        {"sends more than allowed", 200, {}, std::string(1001, 'x'), 1000, HttpChannel::ERROR_BODY_TOO_LARGE},
        {"no body for 304 whatever it announces", 304, {{"Content-Length", "50"}}, "", 0, 0},
    };
    for (const Row& row : rows) {
        HttpEventLog rowLog;
        channel->setHandlers(rowLog.handlers());
        // The final 2 splits the body into two chunks, so lengths have to be added up across
        // pieces.
        fake->script({row.status, row.headers, row.body, 0, std::nullopt, false, false, 2});
        HttpRequest request = get("a");
        request.maxBodyBytes = row.maxBody;
        channel->send(request);
        for (int i = 0; i < 3; ++i) client->poll();
        // A refused answer must also end its transfer, not just report the error.
        EXPECT_EQ(fake->activeTransfers(), 0u) << row.name;
        if (row.error == 0) {
            EXPECT_EQ(rowLog.completions.size(), 1u) << row.name;
            EXPECT_TRUE(rowLog.errors.empty()) << row.name;
        } else {
            EXPECT_TRUE(rowLog.completions.empty()) << row.name;
            ASSERT_EQ(rowLog.errors.size(), 1u) << row.name;
            EXPECT_EQ(rowLog.errors[0].number, row.error) << row.name;
            EXPECT_EQ(rowLog.errors[0].kind, HttpErrorKind::Io) << row.name;
        }
    }
}
