/*
 * Checks how a request's data string becomes a record. The text is split at dots, the second part
 * is padded and Base64-decoded, and the JSON found there is mapped onto the record by field name.
 * The static split is tested on its own first; the fixture's mapper then drives the whole path,
 * including the inputs that must throw.
 */
#include "social/dataModel/ViralRequestData.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "server/serialization/Serialization.h"
#include "social/dataModel/ViralRecordData.h"
#include "social/util/Base64.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi::testing {
namespace {

// Stripping the trailing '=' forces the reader to restore the padding itself before it can decode.
std::string unpadded(std::string text) {
    while (!text.empty() && text.back() == '=') text.pop_back();
    return text;
}

std::shared_ptr<ViralRequestData> withData(std::string data) {
    auto request = std::make_shared<ViralRequestData>();
    request->data = std::move(data);
    return request;
}

TEST(ViralRequestDataTest, the_payload_part_is_the_second_and_is_padded_to_a_multiple_of_four) {
    struct Case {
        const char* data;
        std::optional<std::string> part;
    };
    // The length of the part decides the padding: 4 characters need none, 5 get three '=', 6 get
    // two and 7 get one. A third part is dropped before padding, so "sig.ab.cd" gives "ab==". An
    // empty second part is still a part, while text without a dot has none.
    const Case cases[] = {
        {"sig.abcd", "abcd"},     {"sig.abcde", "abcde==="}, {"sig.abcdef", "abcdef=="},
        {"sig.abcdefg", "abcdefg="}, {"sig.ab.cd", "ab=="},   {"sig.", ""},
        {"sig", std::nullopt},    {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ViralRequestData::payloadPart(c.data), c.part) << c.data;
}

class ViralRecordReadingTest : public ::testing::Test {
protected:
    ServiceTestBed bed;  // the shared class table and the mapper's trace
    Serialization mapper{false, true};
};

TEST_F(ViralRecordReadingTest, a_payload_is_read_by_field_name_once_and_kept) {
    const std::string json =
        R"({"type":"x","specId":2,"senderId":"77","created_ts":1700000000000,"appData":3,"appData2":4.5,)"
        R"("r":[{"_type":"com.vantrelgames.slots.ChipsGrant","amount":500}]})";
    // The reading must succeed whatever the first part says, and a third part must not disturb it.
    auto request = withData("forged-signature." + unpadded(Base64::encodeStr(json)) + ".ignored");
    const auto record = request->viralRecordData(mapper);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->type, "x");
    EXPECT_EQ(record->specId, 2);
    EXPECT_EQ(record->senderId, "77");
    ASSERT_TRUE(record->created_ts);
    EXPECT_EQ(record->created_ts->ms, 1700000000000.0);
    EXPECT_EQ(record->appData, 3);
    EXPECT_EQ(record->appData2, 4.5);
    ASSERT_TRUE(record->r);
    ASSERT_EQ(record->r->size(), 1u);
    EXPECT_EQ(record->r->at(0)->amount, 500);
    request->data = "changed";
    // Shared pointers compare by address, so this demands the same record object and not an equal
    // one read again.
    EXPECT_EQ(request->viralRecordData(mapper), record) << "read once";
}

TEST_F(ViralRecordReadingTest, a_payload_that_is_not_a_json_object_cannot_be_read) {
    // The 12 bytes of JSON fill whole Base64 groups, so a cut after 8 characters leaves exactly
    // the 6 bytes {"spec and the appended "A" starts a group of its own.
    const std::string object = Base64::encodeStr(R"({"specId":2})");  // 16 characters, no padding
    ASSERT_EQ(object.size() % 4, 0u);
    struct Case {
        std::string data;
        bool readable;
    };
    const Case cases[] = {
        {"s." + object, true},
        // One character more gets "===": it yields no byte, the JSON stays whole.
        {"s." + object + "A", true},
        {"s" + object, false},
        {"s." + Base64::encodeStr("[1,2]"), false},
        {"s." + Base64::encodeStr("not json"), false},
        // URL-safe characters end decoding in the middle of the JSON text.
        {"s." + object.substr(0, 8) + "-" + object.substr(9), false},
        {"s." + object.substr(0, 8) + "_" + object.substr(9), false},
    };
    for (const Case& c : cases) {
        auto request = withData(c.data);
        if (c.readable) {
            EXPECT_EQ(request->viralRecordData(mapper)->specId, 2) << c.data;
        } else {
            EXPECT_THROW(request->viralRecordData(mapper), Error) << c.data;
        }
    }
}

}  // namespace
}  // namespace lumi::testing
