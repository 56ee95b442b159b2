/*
 * Checks the two ways a SoundResource gets its sound: streamed by its own loader, or decoded from
 * bytes passed to setContent. A streamed sound completes the resource as soon as it can play, so
 * completion and the end of the download are separate moments, and the tests look at the state at
 * both. Content that holds no sound still completes the resource, which then has nothing to play.
 */
#include "resources/resources/resourceTypes/SoundResource.h"

#include <gtest/gtest.h>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/loading/Loader.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/ResourceTestBed.h"

namespace lumi {
namespace {

using testing::audioFixture;
using testing::ResourceTestBed;
using Lines = std::vector<std::string>;

constexpr const char* kUrl = "http://cdn.vantrelgames.com/sounds/Spin.mp3?v=7";

TEST(SoundResource, completes_once_at_ready_to_play_and_keeps_its_loader_while_the_download_goes_on) {
    ResourceTestBed bed;
    const std::vector<uint8_t> mp3 = audioFixture("tone.mp3");
    // The length is announced and the body split into 10 chunks, so that the sound is ready to
    // play well before the last chunk is in.
    FakeHttpAnswer streamed{200, {{"Content-Length", std::to_string(mp3.size())}}, std::string(mp3.begin(), mp3.end())};
    streamed.chunks = 10;
    bed.loading.fake->script(streamed);
    auto resource = bed.make<SoundResource>({kUrl});
    // Held here for the whole test, so that the resource's loader can be compared with it during
    // the download and after it.
    auto loader = resource->loader();
    loader->load();
    bed.runUntil("complete");

    EXPECT_TRUE(resource->isLoaded());
    ASSERT_TRUE(resource->sound());
    // Loaded means playable, not fully downloaded: the sound is still incomplete and the loader
    // still busy.
    EXPECT_FALSE(resource->sound()->isComplete());
    EXPECT_TRUE(loader->isLoading());
    EXPECT_EQ(resource->loader(), loader);
    EXPECT_TRUE(resource->playSound());
    EXPECT_EQ(bed.requests(), (Lines{kUrl}));  // the url as given, query included

    bed.frame(20);
    // The end of the download must not log a second completion.
    EXPECT_EQ(bed.log.lines, (Lines{"complete"}));
    EXPECT_TRUE(resource->sound()->isComplete());
    // The download is over: the loader is released.
    EXPECT_EQ(loader->state(), LoaderState::Closed);
    // Once the old loader is released, loader() answers with a different one.
    EXPECT_NE(resource->loader(), loader);
    // Counts the size of the MP3 data, not of the decoded samples.
    EXPECT_EQ(resource->debugMemUsage(), mp3.size());
}

TEST(SoundResource, bytes_from_a_bundle_are_decoded_as_mp3_and_other_content_loads_without_a_sound) {
    const std::vector<uint8_t> mp3 = audioFixture("tone.mp3");
    struct Row {
        const char* what;
        Value content;
        bool fromBundle;
        bool sound;
        const char* offered;  // what the cache was given, if anything
    };
    // Only the MP3 bytes given directly are offered to the cache: bytes from a bundle are not, and
    // neither are the text and the null.
    const Row rows[] = {
        {"MP3 bytes from a bundle", Value(ByteArray::make(mp3)), true, true, nullptr},
        {"MP3 bytes given directly", Value(ByteArray::make(mp3)), false, true, "Spin.mp3 byte array"},
        {"bytes that are no sound", Value(ByteArray::fromText("no sound here")), true, false, nullptr},
        {"a text", Value("Spin.mp3"), false, false, nullptr},
        {"nothing", Value::null(), false, false, nullptr},
    };
    for (const Row& row : rows) {
        // A new bed for each row, since the log and the cache offers are compared as whole lists.
        ResourceTestBed bed;
        auto resource = bed.make<SoundResource>({"Spin.mp3"});
        if (row.fromBundle) resource->setFromBundle(std::make_shared<DataBundle>(Object::make("DataBundle")));
        resource->setContent({row.content});
        EXPECT_TRUE(resource->isLoaded()) << row.what;
        EXPECT_EQ(bed.log.lines, (Lines{"complete"})) << row.what;
        EXPECT_EQ(resource->sound() != nullptr, row.sound) << row.what;
        EXPECT_EQ(resource->playSound() != nullptr, row.sound) << row.what;
        EXPECT_EQ(resource->debugMemUsage(), row.sound ? mp3.size() : 0u) << row.what;
        EXPECT_EQ(bed.cache->offered, row.offered ? Lines{row.offered} : Lines{}) << row.what;
    }
}

TEST(SoundResource, a_download_that_breaks_off_after_it_is_ready_keeps_what_arrived_and_does_not_fail) {
    ResourceTestBed bed;
    const std::vector<uint8_t> mp3 = audioFixture("tone.mp3");
    // Announces twice the bytes it delivers, so the transfer ends short although the whole fixture
    // has arrived.
    FakeHttpAnswer cut{200, {{"Content-Length", std::to_string(mp3.size() * 2)}}, std::string(mp3.begin(), mp3.end())};
    cut.chunks = 4;
    bed.loading.fake->script(cut);
    auto resource = bed.make<SoundResource>({kUrl});
    bed.start(*resource);
    bed.frame(20);
    EXPECT_EQ(bed.log.lines, (Lines{"complete"}));
    EXPECT_FALSE(resource->didFail());
    ASSERT_TRUE(resource->sound());
    // The sound closes with what it has, so a caller cannot tell from isComplete() that the
    // download was cut.
    EXPECT_TRUE(resource->sound()->isComplete());
    // A single request: once the sound is ready, a broken transfer starts no retry.
    EXPECT_EQ(bed.loading.fake->sent().size(), 1u);
}

}  // namespace
}  // namespace lumi
