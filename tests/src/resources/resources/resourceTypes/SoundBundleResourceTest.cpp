/*
 * Packs an MP3 fixture into an AMF3 record, gives the bytes to a SoundBundleResource and follows
 * one entry through its life. The first play turns the raw bytes into a sound and drops them from
 * the data bundle, later plays use the kept sound, and disposal ends both.
 */
#include "resources/resources/resourceTypes/SoundBundleResource.h"

#include <gtest/gtest.h>

#include "platform/amf3/Amf3Writer.h"
#include "platform/audio/SoundChannel.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/ResourceTestBed.h"

namespace lumi {
namespace {

using testing::audioFixture;
using testing::ResourceTestBed;

TEST(SoundBundleResource, decodes_a_sound_on_its_first_play_and_then_holds_only_the_sound) {
    ResourceTestBed bed;
    auto index = Object::make();
    index->set("sounds/Win.mp3", Value(ByteArray::make(audioFixture("tone.mp3"))));
    auto record = Object::make("DataBundle");
    // The record has the class name DataBundle and holds its entries one level down, under
    // "index", keyed by path.
    record->set("index", Value(index));
    const Amf3WriteResult written = Amf3Writer().write(Value(record));
    ASSERT_TRUE(written.ok());
    auto resource = bed.make<SoundBundleResource>({"Amf/Phone/Sounds.amf"});
    resource->setContent({Value(ByteArray::make(written.bytes))});

    EXPECT_TRUE(resource->hasEntry("sounds/Win.mp3"));
    EXPECT_TRUE(resource->playSound("sounds/Win.mp3"));
    EXPECT_TRUE(resource->dataBundle()->getEntry("sounds/Win.mp3").isNull());
    // The bundle no longer has the bytes, so hasEntry has to count the decoded sounds as well.
    EXPECT_TRUE(resource->hasEntry("sounds/Win.mp3"));
    // The entry is gone: the second play can only come from the sound decoded the first time.
    EXPECT_TRUE(resource->playSound("sounds/Win.mp3", 0, 1));

    EXPECT_FALSE(resource->hasEntry("sounds/Lose.mp3"));
    // An unknown name gives a null channel, not an exception.
    EXPECT_EQ(resource->playSound("sounds/Lose.mp3"), nullptr);
    resource->dispose();
    EXPECT_FALSE(resource->hasEntry("sounds/Win.mp3"));
    EXPECT_EQ(resource->playSound("sounds/Win.mp3"), nullptr);
}

}  // namespace
}  // namespace lumi
