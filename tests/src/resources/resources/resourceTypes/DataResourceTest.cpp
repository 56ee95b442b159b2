/*
 * Checks that DataResource and BinaryDataResource hold their content exactly as it arrived, as
 * text or as bytes. Two downloads run side by side and must both reach the cache, while content
 * given from a bundle must not.
 */
#include "resources/resources/resourceTypes/DataResource.h"

#include <gtest/gtest.h>

#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "resources/resources/resourceTypes/BinaryDataResource.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/ResourceTestBed.h"

namespace lumi {
namespace {

using testing::answer;
using testing::ResourceTestBed;
using Lines = std::vector<std::string>;

TEST(DataResource, keeps_the_loaded_text_or_bytes_unchanged_and_offers_downloads_to_the_cache) {
    ResourceTestBed bed;
    bed.loading.fake->script(answer(200, "plain text"));
    // The explicit length is needed because the first byte is zero, which would otherwise leave an
    // empty string.
    bed.loading.fake->script(answer(200, std::string("\x00\x01\xFF", 3)));
    auto text = bed.make<DataResource>({"http://cdn.vantrelgames.com/a.txt"});
    auto binary = bed.make<BinaryDataResource>({"http://cdn.vantrelgames.com/b.bin"});
    bed.start(*text);
    bed.start(*binary);
    bed.frame(5);
    EXPECT_EQ(text->data().asString(), "plain text");
    ASSERT_TRUE(binary->data().asByteArray());
    EXPECT_EQ(binary->data().asByteArray()->bytes, (std::vector<uint8_t>{0x00, 0x01, 0xFF}));
    // Each offer is recorded with the kind of value, so this also shows that the text stayed a
    // string.
    EXPECT_EQ(bed.cache->offered,
              (Lines{"http://cdn.vantrelgames.com/a.txt string", "http://cdn.vantrelgames.com/b.bin byte array"}));

    auto fromBundle = bed.make<BinaryDataResource>({"c.bin"});
    fromBundle->setFromBundle(std::make_shared<DataBundle>(Object::make("DataBundle")));
    auto bytes = ByteArray::fromText("c");
    fromBundle->setContent({Value(bytes)});
    EXPECT_EQ(fromBundle->data().asByteArray(), bytes);
    // Still the two downloads: setFromBundle(), called before setContent(), keeps this content out
    // of the cache.
    EXPECT_EQ(bed.cache->offered.size(), 2u);
    EXPECT_EQ(fromBundle->debugMemUsage(), 0u);
}

}  // namespace
}  // namespace lumi
