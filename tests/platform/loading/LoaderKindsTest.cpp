/*
 * Checks what the text, XML and image loaders do with a body once it has arrived, using scripted
 * answers instead of a network. Each test scripts its answers first, makes the loaders, starts
 * them and then turns the bed by frames or single polls. A good body ends up in the loader's typed
 * accessor, and a bad one ends in an error event with a number that tells the kind of failure.
 * Images take one more step, since decoding is separate work that has to be polled after the
 * transfer.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "LoaderTestBed.h"
#include "platform/image/ImageCodec.h"
#include "platform/loading/ImageLoader.h"
#include "platform/loading/TextLoader.h"
#include "platform/loading/XmlLoader.h"

using namespace lumi;
using lumi::testing::LoaderEventLog;
using lumi::testing::LoaderTestBed;
using Lines = std::vector<std::string>;

namespace {

std::string pngBytes(int width, int height) {
    const std::vector<uint8_t> png = ImageCodec::encodePng(PixelBuffer(width, height, 0xFF336699));
    return {png.begin(), png.end()};
}

}  // namespace

TEST(LoaderKindsTest, text_is_utf8_without_its_byte_order_mark) {
    LoaderTestBed bed;
    bed.fake->script({200, {}, "\xEF\xBB\xBF{\"a\":\"\xC3\xA9\"}"});
    // A lone 0xE9 opens a three-byte UTF-8 sequence that never continues, so this body can't be
    // valid text.
    bed.fake->script({200, {}, "caf\xE9"});
    auto good = bed.make<TextLoader>("http://assets.example/a.json");
    auto bad = bed.make<TextLoader>("http://assets.example/b.json");
    LoaderEventLog badLog;
    badLog.watch(*bad);
    good->load();
    bad->load();
    bed.frame(2);
    ASSERT_TRUE(good->text());
    EXPECT_EQ(*good->text(), "{\"a\":\"\xC3\xA9\"}");
    EXPECT_EQ(*good->content().text(), *good->text());
    EXPECT_EQ(badLog.lines.back(), "ioError " + std::to_string(LoaderError::BAD_TEXT));
    EXPECT_FALSE(bad->text());
}

TEST(LoaderKindsTest, a_malformed_xml_document_fails_with_its_line_and_message) {
    LoaderTestBed bed;
    bed.fake->script({200, {}, "<font>\n  <info face=\"x\"/>\n  <chars count=\"1\">\n</font>"});
    bed.fake->script({200, {}, "<font><info face=\"x\"/></font>"});
    auto bad = bed.make<XmlLoader>("http://assets.example/bad.xml");
    auto good = bed.make<XmlLoader>("http://assets.example/good.xml");
    LoaderEventLog log;
    log.watch(*bad);
    bad->load();
    good->load();
    bed.frame(2);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0].number, LoaderError::PARSE_FAILED);
    EXPECT_EQ(log.errors[0].line, 4);
    EXPECT_NE(log.errors[0].text.find("line 4: "), std::string::npos) << log.errors[0].text;
    // Longer than the bare prefix means the parser's own message follows the line number.
    EXPECT_GT(log.errors[0].text.size(), std::string("line 4: ").size());
    ASSERT_TRUE(good->document());
    EXPECT_STREQ(good->document()->child("font").child("info").attribute("face").value(), "x");
}

TEST(LoaderKindsTest, pictures_are_decoded_before_complete_and_undecodable_bytes_carry_the_decoders_message) {
    LoaderTestBed bed;
    bed.fake->script({200, {}, pngBytes(3, 2)});
    bed.fake->script({200, {}, "not a picture"});
    auto picture = bed.make<ImageLoader>("http://assets.example/a.png");
    auto garbage = bed.make<ImageLoader>("http://assets.example/b.png");
    LoaderEventLog log, garbageLog;
    log.watch(*picture);
    garbageLog.watch(*garbage);
    picture->load();
    garbage->load();
    // The polls are made one by one here, leaving out the image poll, so the test can stop between
    // the arrival of the bytes and the decoding.
    bed.clock->advance(100);
    bed.context->poll();
    bed.http->poll();
    // The bytes are in, the decoder has not run yet: no completion.
    EXPECT_EQ(log.lines, (Lines{"open", "httpStatus 200", "progress " + std::to_string(pngBytes(3, 2).size()) + "/" +
                                                             std::to_string(pngBytes(3, 2).size())}));
    // Both bodies wait for the decoder, the broken one too: nothing judges the bytes before
    // decoding.
    EXPECT_EQ(bed.images->pending(), 2u);
    bed.images->poll();
    EXPECT_EQ(log.lines.back(), "complete");
    ASSERT_TRUE(picture->pixels());
    EXPECT_EQ(picture->pixels()->width(), 3);
    EXPECT_EQ(picture->pixels()->pixel(1, 1), 0xFF336699u);
    // The expected message comes from decoding the same bytes directly, so the test doesn't depend
    // on the codec's wording. The check that it isn't empty keeps two blank messages from passing
    // as a match.
    const std::string garbageBytes = "not a picture";
    const std::string expected =
        ImageCodec::decode(std::vector<uint8_t>(garbageBytes.begin(), garbageBytes.end())).error;
    EXPECT_FALSE(expected.empty());
    ASSERT_EQ(garbageLog.errors.size(), 1u);
    EXPECT_EQ(garbageLog.errors[0].number, LoaderError::DECODE_FAILED);
    EXPECT_EQ(garbageLog.errors[0].text, expected);
}

TEST(LoaderKindsTest, a_decode_under_way_ends_in_one_outcome_after_its_holders_let_go_and_close_cancels_it) {
    for (const bool closeIt : {false, true}) {
        LoaderTestBed bed;
        bed.fake->script({200, {}, pngBytes(2, 2)});
        int completions = 0;
        std::weak_ptr<ImageLoader> weak;
        {
            auto loader = bed.make<ImageLoader>("http://assets.example/a.png");
            weak = loader;
            // The listener captures the counter and not the loader; a captured shared pointer
            // would keep the loader alive and defeat the expiry check at the end.
            loader->complete.add([&] { ++completions; });
            loader->load();
            bed.clock->advance(100);
            bed.context->poll();
            bed.http->poll();
            // The bytes are in by now and only the decode is left, so this closes the loader in
            // its last stage.
            if (closeIt) loader->close();
        }
        bed.frame(2);
        EXPECT_EQ(completions, closeIt ? 0 : 1);
        // Past the block the test holds only the weak pointer, so expiry shows that the finished
        // or cancelled decode has let go of the loader too.
        EXPECT_TRUE(weak.expired());
    }
}
