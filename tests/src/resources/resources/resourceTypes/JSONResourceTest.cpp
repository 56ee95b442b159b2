/*
 * Checks how JSONResource turns content into a value, along two paths. In one, scripted HTTP
 * answers go through the test bed's loader, and the outcome is read from the log, the error
 * reports and the uncaught exceptions. In the other, setContent hands the content over directly
 * and a failure comes back as a thrown VTGError. A test that downloads has to script its answers
 * before it starts the resource, and then runs the bed until the awaited log line.
 */
#include "resources/resources/resourceTypes/JSONResource.h"

#include <gtest/gtest.h>

#include "core/error/VTGError.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Object.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/ResourceTestBed.h"

namespace lumi {
namespace {

using testing::answer;
using testing::ResourceTestBed;
using Lines = std::vector<std::string>;

constexpr const char* kUrl = "http://cdn.vantrelgames.com/Data.json";
// An error on the third line: a value is missing after "b":.
constexpr const char* kBroken = "{\n  \"a\": 1,\n  \"b\": }\n";

Value detail(const Value& details, const char* key) { return details[key]; }

TEST(JSONResource, a_syntax_error_is_retried_like_a_failed_download_then_reported_and_raised) {
    ResourceTestBed bed;
    // One answer for each attempt: the first try and two retries, so the third syntax error is the
    // final one.
    for (int i = 0; i < 3; ++i) bed.loading.fake->script(answer(200, kBroken));
    auto resource = bed.make<JSONResource>({kUrl});
    bed.start(*resource);
    bed.runUntil("uncaught");

    Lines kinds;
    for (const auto& line : bed.log.lines) {
        const std::size_t space = line.find(' ');
        // Keeps two words of a stat line and one word of the others, so urls and numbers stay out
        // of the comparison: "stat Load/retry x" becomes "stat Load/retry". A line without a space
        // stays whole, because find then returns npos.
        kinds.push_back(line.rfind("stat ", 0) == 0 ? line.substr(0, line.find(' ', space + 1)) : line.substr(0, space));
    }
    // retry_success follows each retry although the text is broken again, so it speaks for the
    // repeated download and not for a readable result.
    EXPECT_EQ(kinds, (Lines{"stat Load/retry", "ServiceRetrySignal", "stat Load/retry_success", "stat Load/retry",
                            "ServiceRetrySignal", "stat Load/retry_success", "stat Load/error", "stat Load/retry_fail",
                            "critical", "failed", "report", "uncaught"}));
    EXPECT_EQ(bed.loading.fake->sent().size(), 3u);

    ASSERT_EQ(bed.errors->reports.size(), 1u);
    const auto& report = bed.errors->reports[0];
    EXPECT_EQ(report.name, "Base Resource Init Failed");
    EXPECT_FALSE(report.message);
    EXPECT_EQ(report.stackTrace, "");
    // The body is written twice: the inner write makes the JSON literal that the report holds as
    // its content, the outer one escapes that literal again as part of the written details.
    EXPECT_EQ(json::write(report.details),
              std::string(R"({"resource":"JSONResource","url":")") + kUrl + R"(","httpStatus":200,"content":)" +
                  json::write(json::write(Value(kBroken))) + "}");

    ASSERT_EQ(bed.errors->uncaught.size(), 1u);
    try {
        // Rethrown to reach the typed details. An exception of another type would pass the catch
        // below and fail the test.
        std::rethrow_exception(bed.errors->uncaught[0]);
    } catch (const VTGError& e) {
        EXPECT_STREQ(e.what(), "JSON Resource Syntax Error");
        const Value& d = e.details();
        EXPECT_EQ(detail(d, "url").asString(), kUrl);
        EXPECT_EQ(detail(d, "line").asInteger(), 3);
        EXPECT_NE(detail(d, "error_message").asString(), "none");
        EXPECT_EQ(detail(d, "data").asString(), kBroken);
        EXPECT_EQ(detail(d, "data_null").asString(), "false");
        // Line breaks count too: 2 characters on the first line, 10 on the second and 9 on the
        // third make 21.
        EXPECT_EQ(detail(d, "data_length").asInteger(), 21);
    }
    EXPECT_TRUE(resource->didFail());
}

TEST(JSONResource, text_that_reads_as_nothing_or_not_at_all_raises_with_the_strict_readers_location) {
    struct Row {
        const char* what;
        std::string text;
        bool fails;
        int64_t line;
        bool messageIsNone;
    };
    const Row rows[] = {
        {"null", "null", true, -1, true},
        {"null after a byte-order mark: the strict reader locates it", "\xEF\xBB\xBFnull", true, 1, false},
        {"an object after a byte-order mark reads", "\xEF\xBB\xBF{\"a\": 1}", false, 0, false},
        {"empty", "", true, 1, false},
        {"an error on line 2 after CR LF", "[1,\r\n2,,3]", true, 2, false},
        {"a value", "[1, 2]", false, 0, false},
    };
    ResourceTestBed bed;
    for (const Row& row : rows) {
        auto resource = bed.make<JSONResource>({"Data.json"});
        try {
            resource->setContent({Value(row.text)});
            EXPECT_FALSE(row.fails) << row.what;
            EXPECT_TRUE(resource->isLoaded()) << row.what;
        } catch (const VTGError& e) {
            EXPECT_TRUE(row.fails) << row.what;
            EXPECT_EQ(e.details()["line"].asInteger(), row.line) << row.what;
            EXPECT_EQ(e.details()["error_message"].asString() == "none", row.messageIsNone) << row.what;
            EXPECT_EQ(e.details()["data"].asString(), row.text) << row.what;
            EXPECT_FALSE(resource->isLoaded()) << row.what;
        }
    }
}

TEST(JSONResource, a_value_from_a_bundle_is_taken_as_it_is_and_only_downloads_go_to_the_cache) {
    ResourceTestBed bed;
    auto object = Object::make();
    object->set("k", Value(1));
    auto fromBundle = bed.make<JSONResource>({"Data.json"});
    fromBundle->setFromBundle(std::make_shared<DataBundle>(Object::make("DataBundle")));
    fromBundle->setContent({Value(object)});
    // An object needs no reading and is handed on as the same value.
    EXPECT_TRUE(fromBundle->data().sameAs(Value(object)));

    // Text from a bundle is read too, and still not offered to the cache.
    auto text = bed.make<JSONResource>({"Text.json"});
    text->setFromBundle(fromBundle->fromBundle());
    text->setContent({Value("{\"n\": 2}")});
    EXPECT_EQ(text->data()["n"].asInteger(), 2);
    EXPECT_TRUE(bed.cache->offered.empty());

    // Lines of the two resources above go first, so that a completion logged from here on belongs
    // to the download.
    bed.log.lines.clear();
    bed.loading.fake->script(answer(200, "[3]"));
    auto downloaded = bed.make<JSONResource>({kUrl});
    bed.start(*downloaded);
    bed.runUntil("complete");
    EXPECT_EQ(downloaded->data()[0].asInteger(), 3);
    EXPECT_EQ(bed.cache->offered, (Lines{std::string(kUrl) + " string"}));
    // Zero while the value is loaded: JSON data is not counted as memory use.
    EXPECT_EQ(downloaded->debugMemUsage(), 0u);
    downloaded->dispose();
    EXPECT_TRUE(downloaded->data().isUndefined());
}

}  // namespace
}  // namespace lumi
