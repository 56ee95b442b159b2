/*
 * Exercises DataBundleResource, which reads an AMF3 body as a bundle of named entries and passes
 * entries on to child resources. Helpers encode small bundles, which the tests then serve as
 * downloads, damage, cut short or nest inside one another. The bed's cache shows what was offered
 * for storage, which separates a body that merely arrived from one that was read successfully.
 * Content failures and download failures are kept apart, because only the first kind ends in an
 * error report.
 */
#include "resources/resources/resourceTypes/DataBundleResource.h"

#include <gtest/gtest.h>

#include "platform/amf3/Amf3Writer.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/ResourceTestBed.h"

namespace lumi {
namespace {

using testing::answer;
using testing::ResourceTestBed;
using Lines = std::vector<std::string>;

constexpr const char* kUrl = "http://cdn.vantrelgames.com/Amf/Phone/Lobby.amf";

// Wraps the index in a record with the class name "DataBundle" and encodes it. sealedCount matches
// the two members set, index and size, and must follow if a member is added. EXPECT_TRUE is used
// because a gtest ASSERT cannot return from a function with a result.
std::vector<uint8_t> bundleBytes(const Ref<Object>& index) {
    auto record = Object::make("DataBundle");
    record->set("index", Value(index));
    record->set("size", Value(1));
    record->sealedCount = 2;
    const Amf3WriteResult written = Amf3Writer().write(Value(record));
    EXPECT_TRUE(written.ok());
    return written.bytes;
}

// Built from the iterator range, so zero bytes inside the encoded bundle do not end the string.
std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The values are JSON source text, not parsed objects; a JSONResource child does the parsing.
Ref<Object> lobbyIndex() {
    auto index = Object::make();
    index->set("Lobby_layout", Value("{\"w\": 1}"));
    index->set("__manifest", Value("{}"));
    return index;
}

TEST(DataBundleResource, a_download_is_read_as_a_bundle_and_only_then_offered_to_the_cache) {
    ResourceTestBed bed;
    bed.loading.fake->script(answer(200, text(bundleBytes(lobbyIndex()))));
    auto resource = bed.make<DataBundleResource>({kUrl});
    bed.start(*resource);
    bed.runUntil("complete");
    ASSERT_TRUE(resource->dataBundle());
    EXPECT_EQ(resource->getDataBundleEntry("Lobby_layout").asString(), "{\"w\": 1}");
    // Keys are case sensitive, and an unknown key gives null instead of raising.
    EXPECT_TRUE(resource->getDataBundleEntry("lobby_layout").isNull());
    // What is offered is the downloaded byte array, not the bundle read from it.
    EXPECT_EQ(bed.cache->offered, (Lines{std::string(kUrl) + " byte array"}));
}

TEST(DataBundleResource, garbled_bytes_are_never_offered_and_a_good_retry_is) {
    ResourceTestBed bed;
    const std::string good = text(bundleBytes(lobbyIndex()));
    std::string garbled = good;
    // The first byte is the AMF3 type marker. 0x02 stands for false, so the body no longer starts
    // as an object.
    garbled[0] = 0x02;
    bed.loading.fake->script(answer(200, garbled));
    bed.loading.fake->script(answer(200, good));
    auto resource = bed.make<DataBundleResource>({kUrl});
    bed.start(*resource);
    bed.runUntil("complete");
    // Two bodies arrived but there is one offer, so the garbled one was held back.
    EXPECT_EQ(bed.cache->offered, (Lines{std::string(kUrl) + " byte array"}));
    EXPECT_EQ(bed.log.only("stat Load/retry_success").size(), 1u);

    // Three garbled answers: the content failure ends in the report; nothing is offered.
    ResourceTestBed failing;
    for (int i = 0; i < 3; ++i) failing.loading.fake->script(answer(200, "not a bundle"));
    auto broken = failing.make<DataBundleResource>({kUrl});
    failing.start(*broken);
    failing.runUntil("uncaught");
    EXPECT_TRUE(failing.cache->offered.empty());
    EXPECT_EQ(failing.log.only("failed").size(), 1u);
    ASSERT_EQ(failing.errors->reports.size(), 1u);
    EXPECT_EQ(failing.errors->reports[0].details["resource"].asString(), "DataBundleResource");
    EXPECT_TRUE(broken->didFail());
}

TEST(DataBundleResource, a_body_cut_short_of_its_length_never_completes_and_nothing_of_it_is_kept) {
    ResourceTestBed bed;
    const std::string good = text(bundleBytes(lobbyIndex()));
    for (int i = 0; i < 3; ++i) {
        // Half the body is sent under the full Content-Length, so the mismatch shows in the
        // download before any bundle is read.
        bed.loading.fake->script(answer(200, good.substr(0, good.size() / 2),
                                        {{"Content-Length", std::to_string(good.size())}}));
    }
    auto resource = bed.make<DataBundleResource>({kUrl});
    bed.start(*resource);
    bed.runUntil("failed");
    // Three attempts at the same address, of which only the last is marked fresh.
    EXPECT_EQ(bed.requests(), (Lines{kUrl, kUrl, std::string(kUrl) + " fresh"}));
    EXPECT_EQ(bed.log.only("complete").size(), 0u);
    EXPECT_EQ(bed.log.only("critical").size(), 1u);
    EXPECT_TRUE(bed.cache->offered.empty());
    EXPECT_TRUE(bed.errors->reports.empty()) << "a failed download is not content";
}

TEST(DataBundleResource, children_tracked_before_new_content_take_their_entries_and_a_nested_bundle_takes_its_bytes) {
    ResourceTestBed bed;
    auto nestedIndex = Object::make();
    nestedIndex->set("inner.json", Value("[1]"));
    auto index = lobbyIndex();
    // The entry is itself a complete encoded bundle, held as bytes inside the outer one.
    index->set("Amf/Phone/Shared.amf", Value(ByteArray::make(bundleBytes(nestedIndex))));

    auto parent = bed.make<DataBundleResource>({"Amf/Phone/Lobby.amf"});
    // A child's URL is the key under which its entry is looked up, so it must match the index
    // exactly.
    auto layout = bed.make<JSONResource>({"Lobby_layout"});
    auto nested = bed.make<DataBundleResource>({"Amf/Phone/Shared.amf"});
    parent->trackChildResource(layout);
    parent->trackChildResource(nested);
    // Children are filled within this call: the checks below run without a frame in between.
    parent->setContent({Value(ByteArray::make(bundleBytes(index)))});

    EXPECT_EQ(layout->data()["w"].asInteger(), 1);
    ASSERT_TRUE(nested->dataBundle());
    EXPECT_EQ(nested->getDataBundleEntry("inner.json").asString(), "[1]");
    // The bytes handed to the nested bundle are gone from the parent, while the text entry taken
    // by the JSON child can still be read.
    EXPECT_TRUE(parent->getDataBundleEntry("Amf/Phone/Shared.amf").isNull());
    EXPECT_FALSE(parent->getDataBundleEntry("Lobby_layout").isNull());

    EXPECT_EQ(parent->numChildren(), 2);
    EXPECT_EQ(parent->getChildResource(0), layout);
    EXPECT_EQ(parent->getChildResource(1), nested);
    // Indexes on either side of the valid range, -1 and numChildren(), give null.
    EXPECT_EQ(parent->getChildResource(-1), nullptr);
    EXPECT_EQ(parent->getChildResource(parent->numChildren()), nullptr);
    EXPECT_EQ(parent->debugMemUsage(), 0u);
    parent->dispose();
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_TRUE(parent->getDataBundleEntry("Lobby_layout").isNull());
}

TEST(DataBundleResource, has_no_entries_before_a_bundle_and_content_that_is_not_bytes_raises) {
    ResourceTestBed bed;
    auto resource = bed.make<DataBundleResource>({"Amf/Phone/Lobby.amf"});
    EXPECT_TRUE(resource->getDataBundleEntry("__manifest").isNull());
    EXPECT_THROW(resource->setContent({Value("text")}), std::exception);
    // An AMF3 object marker, traits for a dynamic object and an empty class name, then nothing.
    // The type is right but the data ends before the object does.
    EXPECT_THROW(resource->setContent({Value(ByteArray::fromText("\x0A\x0B\x01"))}), std::exception);
    EXPECT_FALSE(resource->isLoaded());
}

}  // namespace
}  // namespace lumi
