/*
 * Runs a byte loader through the real curl transport against a local HTTP server, for behaviour
 * that scripted answers can't prove: short bodies, redirect chains and size caps. The routes
 * function sets up the server's misbehaving paths, and LoopbackBed joins server, client and
 * policy. Its fetch method starts one load, polls until an end event or a deadline, and returns
 * the event log while leaving the body in a member. The tests then read the last log line to see
 * how the load ended.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../http/LocalHttpServer.h"
#include "LoaderTestBed.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/loading/BinaryLoader.h"

using namespace lumi;
using lumi::testing::LoaderEventLog;
using lumi::testing::LocalHttpServer;

namespace {

void routes(httplib::Server& s, LocalHttpServer&) {
    // Announces 1000 bytes, sends 900 and closes the connection.
    s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "application/octet-stream",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     // The first call sends 900 bytes; the second arrives with
                                     // offset 900 and gives up, so the announced last 100 never
                                     // come.
                                     if (offset >= 900) return false;
                                     const std::string piece(900, 'x');
                                     sink.write(piece.data(), piece.size());
                                     return true;
                                 });
    });
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1]);
        if (left == 0) {
            res.set_content("arrived", "text/plain");
            return;
        }
        res.status = 302;
        // The number in the path counts the redirects still to come: /hop/2 leads to /hop/1, then
        // to /hop/0, which answers with the body.
        res.set_header("Location", "/hop/" + std::to_string(left - 1));
    });
    s.Get("/away", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 302;
        // The same server under another name, so a refusal can only come from the host check and
        // not from a failed connection.
        res.set_header("Location", "http://localhost:" + std::to_string(req.local_port) + "/hop/0");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(300000, 'x'), "application/octet-stream");
    });
}

// The loaders over the real transport against a server on 127.0.0.1, which the policy trusts
// as it would the asset server; "localhost" stays an outside host.
struct LoopbackBed {
    LoopbackBed() : server(routes) {
        http = std::make_shared<HttpClient>(std::make_unique<CurlHttpTransport>());
        LoaderPolicy policy;
        policy.trustHost("127.0.0.1");
        // A byte loader gets by with the HTTP client, so the other services stay null; a loader of
        // another kind may need them.
        context = std::make_shared<LoaderContext>(LoaderContext::Services{http, nullptr, nullptr, nullptr, nullptr}, policy);
    }

    LoaderEventLog fetch(const std::string& path) {
        auto loader = std::make_shared<BinaryLoader>(context, server.url(path));
        LoaderEventLog log;
        log.watch(*loader);
        loader->load();
        // The deadline turns a transfer that never ends into a failed expectation instead of a
        // test run that hangs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!log.finished() && std::chrono::steady_clock::now() < deadline) {
            context->poll();
            http->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Copied into a string because the loader is destroyed when this method returns. It is
        // empty when the loader offers no bytes, so each fetch also clears the body of the one
        // before.
        body = loader->bytes() ? std::string(loader->bytes()->view()) : std::string();
        return log;
    }

    LocalHttpServer server;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<LoaderContext> context;
    std::string body;
};

}  // namespace

TEST(LoaderLoopbackTest, a_body_cut_short_of_its_length_is_an_io_error) {
    LoopbackBed bed;
    const LoaderEventLog log = bed.fetch("/cut");
    ASSERT_EQ(log.errors.size(), 1u);
    // Finding the word at position 0 makes this a prefix test; the error number after it is left
    // open.
    EXPECT_EQ(log.lines.back().rfind("ioError", 0), 0u) << log.lines.back();
    // The 900 bytes that did arrive are not handed out as if they were the whole body.
    EXPECT_EQ(bed.body, "");
}

TEST(LoaderLoopbackTest, redirects_are_followed_five_times_and_a_sixth_or_one_to_an_outside_host_fails) {
    LoopbackBed bed;
    EXPECT_EQ(bed.fetch("/hop/5").lines.back(), "complete");
    EXPECT_EQ(bed.body, "arrived");
    EXPECT_EQ(bed.fetch("/hop/6").lines.back(), "ioError " + std::to_string(LoaderError::TOO_MANY_REDIRECTS));
    EXPECT_EQ(bed.fetch("/away").lines.back(), "securityError " + std::to_string(LoaderError::HOST_NOT_ALLOWED));
}

TEST(LoaderLoopbackTest, a_body_over_the_cap_stops_the_transfer) {
    LoopbackBed bed;
    bed.context->policy().setTrustedMaxBytes(100000);
    const LoaderEventLog log = bed.fetch("/big");
    EXPECT_EQ(log.lines.back().rfind("ioError", 0), 0u) << log.lines.back();
    // No transfer is left open in the transport once the error has been raised.
    EXPECT_EQ(bed.http->transport().activeTransfers(), 0u);
}
