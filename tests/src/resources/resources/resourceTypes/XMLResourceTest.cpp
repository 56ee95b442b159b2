/*
 * Checks what XMLResource accepts as content and how a download of it ends, through a
 * ResourceTestBed that scripts the server's answers and records the log, the error reports and
 * what is offered to the cache. Content reaches the resource either directly through setContent or
 * by starting it and running the bed until a named event.
 */
#include "resources/resources/resourceTypes/XMLResource.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/value/ByteArray.h"
#include "resources/resources/XmlDocumentValue.h"
#include "src/resources/support/ResourceTestBed.h"

namespace lumi {
namespace {

using testing::answer;
using testing::ResourceTestBed;

constexpr const char* kUrl = "http://cdn.vantrelgames.com/images2/Buttons.xml";

// A resource without a document gives "(none)", so a failed load shows up as a readable mismatch
// instead of a null dereference.
std::string rootName(const XMLResource& resource) {
    return resource.xml() ? resource.xml()->document_element().name() : std::string("(none)");
}

TEST(XMLResource, takes_xml_text_strings_bytes_and_documents_and_raises_for_anything_else) {
    auto loaded = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(loaded->load_string("<fromLoader/>"));
    struct Row {
        const char* what;
        Value content;
        const char* root;  // none: raises
    };
    const Row rows[] = {
        {"XML text", Value::xml("<atlas scale=\"1\"/>"), "atlas"},
        {"a string", Value("<font/>"), "font"},
        {"bytes", Value(ByteArray::fromText("<bytes/>")), "bytes"},
        {"a document", Value(std::make_shared<XmlDocumentValue>(loaded)), "fromLoader"},
        {"text that does not parse", Value("<open>"), nullptr},
        {"a number", Value(3), nullptr},
        {"nothing", Value::null(), nullptr},
    };
    ResourceTestBed bed;
    for (const Row& row : rows) {
        auto resource = bed.make<XMLResource>({"a.xml"});
        if (row.root) {
            resource->setContent({row.content});
            EXPECT_EQ(rootName(*resource), row.root) << row.what;
            EXPECT_TRUE(resource->isLoaded()) << row.what;
        } else {
            // The raise must also leave the resource unloaded, so a caller that catches it cannot
            // take the resource for a finished one.
            EXPECT_THROW(resource->setContent({row.content}), std::exception) << row.what;
            EXPECT_FALSE(resource->isLoaded()) << row.what;
        }
    }
    // A loader's document is copied, not shared.
    auto copy = bed.make<XMLResource>({"a.xml"});
    copy->setContent({Value(std::make_shared<XmlDocumentValue>(loaded))});
    EXPECT_NE(copy->xml().get(), loaded.get());
}

TEST(XMLResource, a_download_is_never_offered_to_the_cache_and_one_that_does_not_parse_ends_in_the_report) {
    ResourceTestBed bed;
    bed.loading.fake->script(answer(200, "<atlas><region/></atlas>"));
    auto good = bed.make<XMLResource>({kUrl});
    bed.start(*good);
    bed.runUntil("complete");
    EXPECT_EQ(rootName(*good), "atlas");
    EXPECT_TRUE(bed.cache->offered.empty());

    // The counts below are for the second resource alone, so the lines of the good download have
    // to go first.
    bed.log.lines.clear();
    // Three answers cover the first attempt and the two retries counted below; each one arrives
    // with status 200 and fails in the parser.
    for (int i = 0; i < 3; ++i) bed.loading.fake->script(answer(200, "<atlas>"));
    auto bad = bed.make<XMLResource>({kUrl});
    bed.start(*bad);
    bed.runUntil("uncaught");
    // The space at the end of the pattern keeps "retry_success" lines out of this count.
    EXPECT_EQ(bed.log.only("stat Load/retry ").size(), 2u);
    EXPECT_EQ(bed.log.only("stat Load/retry_success").size(), 0u);
    EXPECT_EQ(bed.log.only("failed").size(), 1u);
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_EQ(bed.errors->reports[0].details["content"].asString(), "\"<atlas>\"");
    EXPECT_EQ(bed.errors->reports[0].details["resource"].asString(), "XMLResource");
    EXPECT_TRUE(bed.cache->offered.empty());
}

}  // namespace
}  // namespace lumi
