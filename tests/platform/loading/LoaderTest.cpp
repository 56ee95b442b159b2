/*
 * Drives BinaryLoader through a LoaderTestBed, where scripted answers and in-memory folders take
 * the place of network and disk. A test scripts the answers, makes a loader, attaches a
 * LoaderEventLog, calls load() and then steps frames; events are delivered while frames are
 * polled, so the frame counts are part of what is checked. Scripted answers are used up in order,
 * one for each request sent, redirects included.
 */
#include "platform/loading/Loader.h"

#include <gtest/gtest.h>

#include "LoaderTestBed.h"
#include "platform/loading/BinaryLoader.h"

using namespace lumi;
using lumi::testing::LoaderEventLog;
using lumi::testing::LoaderTestBed;
using Lines = std::vector<std::string>;

namespace {

// The name is compared with exact case, so the request must spell it as given here. With a
// repeated header, one matching value is enough.
bool hasHeader(const HttpWireRequest& request, const std::string& name, const std::string& value) {
    for (const HttpHeader& h : request.headers) {
        if (h.name == name && h.value == value) return true;
    }
    return false;
}

}  // namespace

TEST(LoaderTest, events_come_in_order_from_the_frame_loop_with_the_status_and_every_header) {
    for (const bool bypass : {false, true}) {
        LoaderTestBed bed;
        bed.fake->script({200,
                          {{"content-type", "text/plain"}, {"set-cookie", "a=1"}, {"Set-Cookie", "b=2"}},
                          "hello",
                          3});
        auto loader = bed.make<BinaryLoader>("http://assets.example/a.bin?v=1");
        loader->setBypassCache(bypass);
        LoaderEventLog log;
        log.watch(*loader);
        loader->load();
        // load() only queues the work, so a listener attached right after it would still hear
        // "open".
        EXPECT_TRUE(log.lines.empty());
        bed.frame();
        EXPECT_EQ(log.lines, (Lines{"open"}));
        // The scripted delay of 3 counts from the frame that sent the request, so completion falls
        // in the fourth frame. loadTime() counts from load(), not from the request: 4 x 100 ms.
        bed.frame(3);
        EXPECT_EQ(log.lines, (Lines{"open", "httpStatus 200", "progress 5/5", "complete"}));
        ASSERT_EQ(log.statuses.size(), 1u);
        // Lookup ignores case, as the answer spelled the name "content-type". The two cookie
        // headers also differ in case, yet stay separate values in arrival order, since joining
        // them with a comma would garble them.
        EXPECT_EQ(log.statuses[0].headers.find("Content-Type"), "text/plain");
        EXPECT_EQ(log.statuses[0].headers.setCookies(), (Lines{"a=1", "b=2"}));
        EXPECT_EQ(loader->status(), 200);
        // Requested on the first frame, answered three frames of 100 ms later.
        EXPECT_EQ(loader->loadTime(), 400);
        EXPECT_EQ(loader->bytes()->view(), "hello");
        ASSERT_EQ(bed.fake->sent().size(), 1u);
        EXPECT_EQ(bed.fake->sent()[0].url, "http://assets.example/a.bin?v=1");
        // Checked in both directions: the header must be there with bypass set and absent without
        // it.
        EXPECT_EQ(hasHeader(bed.fake->sent()[0], "Cache-Control", "no-cache"), bypass);
        EXPECT_FALSE(bed.fake->sent()[0].useCookies);
    }
}

TEST(LoaderTest, addresses_the_policy_refuses_are_security_errors_and_nothing_is_sent) {
    // graph.facebook.com is refused here for its scheme alone; the redirect test loads it over
    // https. The bed's trust in assets.example covers http and does not extend to ftp.
    for (const char* url : {"http://pics.example/a.png", "https://pics.example/a.png", "http://graph.facebook.com/1/picture",
                            "ftp://assets.example/a", "javascript:alert(1)", "images2/relative.png"}) {
        LoaderTestBed bed;
        auto loader = bed.make<BinaryLoader>(url);
        LoaderEventLog log;
        log.watch(*loader);
        loader->load();
        bed.frame(2);
        // Has to stop the test when the log is short, since lines[1] is read next. The refusal
        // arrives as an event, not as a throw from load().
        ASSERT_EQ(log.lines.size(), 2u) << url;
        // rfind with position 0 tests for a prefix, which leaves the error number open.
        EXPECT_EQ(log.lines[1].rfind("securityError", 0), 0u) << url;
        EXPECT_TRUE(bed.fake->sent().empty()) << url;
        EXPECT_EQ(loader->state(), LoaderState::Failed);
    }
}

TEST(LoaderTest, redirects_are_followed_up_to_five_times_and_each_address_is_checked) {
    struct Row {
        const char* name;
        std::vector<std::string> locations;
        std::string last;  // the final line of the log
        // Requests that reached the transport: the first plus each redirect followed. Five
        // redirects give 1 + 5 = 6; with six, the sixth answer is a redirect that is not followed,
        // so the count stays at 6. A refused target leaves it at 1, because the check comes before
        // sending.
        std::size_t sent;
    };
    const std::vector<Row> rows{
        {"to an allowed https host", {"https://scontent-a.xx.fbcdn.net/p.jpg"}, "complete", 2},
        {"relative, then to a trusted host over http", {"/moved", "http://assets.example/final"}, "complete", 3},
        {"to a host off the list", {"https://pics.example/p.jpg"}, "securityError 1002", 1},
        {"to an allowed host over http", {"http://graph.facebook.com/p.jpg"}, "securityError 1002", 1},
        {"five times", std::vector<std::string>(5, "https://graph.facebook.com/again"), "complete", 6},
        {"six times", std::vector<std::string>(6, "https://graph.facebook.com/again"), "ioError 1003", 6},
    };
    for (const Row& row : rows) {
        LoaderTestBed bed;
        for (const std::string& location : row.locations) bed.fake->script({302, {{"Location", location}}, "moved"});
        bed.fake->script({200, {}, "picture"});
        auto loader = bed.make<BinaryLoader>("https://graph.facebook.com/10/picture");
        LoaderEventLog log;
        log.watch(*loader);
        loader->load();
        bed.frame(10);
        EXPECT_EQ(log.lines.back(), row.last) << row.name;
        EXPECT_EQ(bed.fake->sent().size(), row.sent) << row.name;
        if (row.last == "complete") {
            // The 302 answers raise no httpStatus event. Listeners see just the last answer, with
            // the address it came from rather than the one first asked for.
            ASSERT_EQ(log.statuses.size(), 1u) << row.name;
            EXPECT_EQ(log.statuses[0].status, 200) << row.name;
            EXPECT_EQ(log.statuses[0].url, bed.fake->sent().back().url) << row.name;
            EXPECT_EQ(loader->bytes()->view(), "picture") << row.name;
        }
    }
    LoaderTestBed bed;
    // A location with a leading slash replaces the whole path: /a/b becomes /x, not /a/x.
    bed.fake->script({302, {{"Location", "/x"}}, ""});
    bed.fake->script({200, {}, ""});
    auto loader = bed.make<BinaryLoader>("http://assets.example/a/b");
    loader->load();
    bed.frame(3);
    EXPECT_EQ(bed.fake->sent().at(1).url, "http://assets.example/x");
}

TEST(LoaderTest, bodies_cut_short_or_over_the_cap_are_io_errors_and_the_transfer_stops) {
    struct Row {
        const char* name;
        std::vector<HttpHeader> headers;
        std::size_t bodyBytes;
        // 0 marks the row that must succeed.
        int error;
    };
    // The second row can be refused from its header, the third only by counting bytes as they
    // arrive: five pieces of 1000 pass 4096 at the fifth. The last row shows that the cap is
    // inclusive.
    const std::vector<Row> rows{
        {"cut at 900 of 1000", {{"Content-Length", "1000"}}, 900, LoaderError::BODY_CUT_SHORT},
        {"announces more than the cap", {{"Content-Length", "5000"}}, 5000, LoaderError::BODY_TOO_LARGE},
        {"sends more than the cap", {}, 5000, LoaderError::BODY_TOO_LARGE},
        {"at the cap", {{"Content-Length", "4096"}}, 4096, 0},
    };
    for (const Row& row : rows) {
        LoaderTestBed bed;
        bed.context->policy().setOutsideMaxBytes(4096);
        FakeHttpAnswer answer{200, row.headers, std::string(row.bodyBytes, 'x')};
        answer.chunks = 5;
        bed.fake->script(answer);
        auto loader = bed.make<BinaryLoader>("https://graph.facebook.com/p");
        LoaderEventLog log;
        log.watch(*loader);
        loader->load();
        bed.frame(8);
        // Holds for the failed rows too: a loader that gives up on a body must also end the
        // transfer, or the rest would keep arriving with nobody to take it.
        EXPECT_EQ(bed.fake->activeTransfers(), 0u) << row.name;
        if (row.error == 0) {
            EXPECT_EQ(log.lines.back(), "complete") << row.name;
        } else {
            EXPECT_EQ(log.lines.back(), "ioError " + std::to_string(row.error)) << row.name;
            // The partial body is withheld, so a caller cannot mistake it for a whole one.
            EXPECT_EQ(loader->bytes(), nullptr) << row.name;
        }
    }
}

TEST(LoaderTest, device_locations_read_through_their_confined_folders) {
    LoaderTestBed bed;
    // Each file exists in one folder only, so a scheme that read the wrong folder, or fell back to
    // the other, would fail its row. The third row asks storage for the application's manifest and
    // must get an ioError.
    bed.storage->write("Amf/Phone/Lobby.amf", {1, 2, 3});
    bed.application->write("Amf/Phone/Manifest.json", {'{', '}'});
    struct Row {
        std::string url;
        std::string last;
        std::size_t bytes;
    };
    // The query is dropped before the lookup, as ?v=1 is not part of the stored name. A path with
    // .. or a second slash after the scheme is a securityError, not a missing file.
    const std::vector<Row> rows{
        {"storage:/Amf/Phone/Lobby.amf", "complete", 3},
        {"embedded:/Amf/Phone/Manifest.json?v=1", "complete", 2},
        {"storage:/Amf/Phone/Manifest.json", "ioError 1004", 0},
        {"storage:/Amf/../../etc/passwd", "securityError 1005", 0},
        {"storage://etc/passwd", "securityError 1005", 0},
    };
    for (const Row& row : rows) {
        auto loader = bed.make<BinaryLoader>(row.url);
        LoaderEventLog log;
        log.watch(*loader);
        loader->load();
        // Even content already in memory waits for the next frame, so device and network loads
        // keep the same order of events.
        EXPECT_TRUE(log.lines.empty()) << row.url;
        bed.frame();
        EXPECT_EQ(log.lines.front(), "open") << row.url;
        EXPECT_EQ(log.lines.back(), row.last) << row.url;
        if (row.bytes) {
            EXPECT_EQ(log.lines, (Lines{"open", "progress " + std::to_string(row.bytes) + "/" + std::to_string(row.bytes), "complete"}));
            EXPECT_EQ(loader->bytes()->size(), row.bytes);
        }
    }
    EXPECT_TRUE(bed.fake->sent().empty());
}

TEST(LoaderTest, close_silences_a_loader_and_load_starts_again_from_the_first_byte) {
    LoaderTestBed bed;
    FakeHttpAnswer slow{200, {}, "0123456789"};
    // Ten bytes in five pieces make two bytes a frame, so two frames leave 4 bytes loaded and the
    // transfer still running when close() comes.
    slow.chunks = 5;
    bed.fake->script(slow);
    // Status 0 with an error event is a transfer that failed without an HTTP answer; its number,
    // 56, is what the ioError carries.
    bed.fake->script({0, {}, "", 0, HttpErrorEvent{HttpErrorKind::Io, 56, "reset"}});
    FakeHttpAnswer whole{200, {}, "abcdefghij"};
    bed.fake->script(whole);
    auto loader = bed.make<BinaryLoader>("http://assets.example/a");
    LoaderEventLog log;
    log.watch(*loader);
    loader->load();
    bed.frame(2);
    EXPECT_EQ(loader->data().size(), 4u);
    loader->close();
    // Counted after close(), with three pieces of the body still to come: the next five frames
    // must add no line for them.
    const std::size_t seen = log.lines.size();
    bed.frame(5);
    EXPECT_EQ(log.lines.size(), seen);
    EXPECT_EQ(bed.fake->cancelled(), 1);
    EXPECT_TRUE(loader->data().empty());

    // A failure keeps what arrived until the next load, which starts afresh.
    loader->load();
    bed.frame(2);
    EXPECT_EQ(log.lines.back(), "ioError 56");
    EXPECT_EQ(loader->state(), LoaderState::Failed);
    // Neither close() nor a failure uses the loader up. Each load() sends a new request and takes
    // the next scripted answer.
    loader->load();
    bed.frame(2);
    EXPECT_EQ(log.lines.back(), "complete");
    EXPECT_EQ(loader->bytes()->view(), "abcdefghij");
    EXPECT_EQ(bed.fake->sent().size(), 3u);
}

TEST(LoaderTest, a_loader_nobody_holds_takes_its_transfer_with_it) {
    LoaderTestBed bed;
    bed.fake->script({200, {}, "late", 2});
    // Lives outside the block because the callback holds a reference to it and would run in the
    // later frames if the loader survived.
    int completions = 0;
    {
        auto loader = bed.make<BinaryLoader>("http://assets.example/a");
        loader->complete.add([&] { ++completions; });
        loader->load();
        // One frame puts the request in flight, with its answer due two frames later. The block
        // then drops the last owning pointer; if the context or the client kept another, complete
        // would still fire below.
        bed.frame();
    }
    bed.frame(4);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(bed.fake->activeTransfers(), 0u);
}
