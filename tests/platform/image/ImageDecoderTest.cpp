/*
 * ImageDecoder is driven as a polled queue: decode() takes bytes and a completion, and the
 * completion runs inside a later poll(). Undecodable bytes arrive as a LoadResult with an error, a
 * disconnected request is dropped, and an exception from a completion goes to UncaughtErrors.
 */
#include "platform/image/ImageDecoder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/FixtureFiles.h"
#include "platform/error/UncaughtErrors.h"

using namespace lumi;

namespace {

// Shared ownership lets the bytes outlive the decode() call while the request waits for its poll.
ImageDecoder::Bytes fixtureBytes(const std::string& name) {
    return std::make_shared<const std::vector<uint8_t>>(lumi::testing::readFixture("platform/image/fixtures/" + name));
}

}  // namespace

TEST(ImageDecoderTest, a_request_completes_on_the_next_poll_not_before) {
    ImageDecoder decoder;
    int width = 0;
    decoder.decode(fixtureBytes("tiles.png"), [&](const LoadResult<PixelBuffer>& r) { width = r.value->width(); });
    EXPECT_EQ(width, 0);
    EXPECT_EQ(decoder.pending(), 1u);
    decoder.poll();
    EXPECT_EQ(width, 4);
    EXPECT_EQ(decoder.pending(), 0u);
}

TEST(ImageDecoderTest, a_request_made_by_a_completion_waits_for_the_following_poll) {
    ImageDecoder decoder;
    std::vector<std::string> log;
    decoder.decode(fixtureBytes("tiles.png"), [&](const LoadResult<PixelBuffer>&) {
        log.push_back("first");
        // Made while poll() is still running. Were it served in the same poll, completions that
        // keep asking for more could hold up a frame without end.
        decoder.decode(fixtureBytes("tiles.webp"), [&](const LoadResult<PixelBuffer>&) { log.push_back("second"); });
    });
    decoder.poll();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    decoder.poll();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(ImageDecoderTest, failures_arrive_as_results_and_cancelled_requests_never_arrive) {
    ImageDecoder decoder;
    std::string error;
    bool cancelledRan = false;
    decoder.decode(std::make_shared<const std::vector<uint8_t>>(3, 'x'),
                   [&](const LoadResult<PixelBuffer>& r) { error = r.error; });
    Connection c = decoder.decode(fixtureBytes("tiles.png"), [&](const LoadResult<PixelBuffer>&) { cancelledRan = true; });
    c.disconnect();
    // Two requests were made and one is left: disconnecting lowers the count at once, without
    // waiting for a poll.
    EXPECT_EQ(decoder.pending(), 1u);
    decoder.poll();
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(cancelledRan);
}

TEST(ImageDecoderTest, a_throwing_completion_is_reported_and_the_others_still_complete) {
    std::vector<std::string> errors;
    UncaughtErrors::setHook([&](const UncaughtError& e) { errors.push_back(e.message); });
    ImageDecoder decoder;
    bool second = false;
    // The throwing request is made first, so the second one completes only if poll() catches the
    // exception and carries on.
    decoder.decode(fixtureBytes("tiles.png"), [](const LoadResult<PixelBuffer>&) { throw std::runtime_error("view gone"); });
    decoder.decode(fixtureBytes("tiles.png"), [&](const LoadResult<PixelBuffer>&) { second = true; });
    decoder.poll();
    // The hook is global and refers to the local errors vector, so it is cleared before that
    // vector goes away.
    UncaughtErrors::setHook(nullptr);
    EXPECT_TRUE(second);
    EXPECT_EQ(errors, (std::vector<std::string>{"view gone"}));
}
