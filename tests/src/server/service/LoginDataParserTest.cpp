/*
 * Feeds answer text to the login parser and checks the list it returns: one LoginData for a JSON
 * object and an empty list for other JSON. The list holds a base type, so each test casts its
 * entry to LoginData before reading the fields.
 */
#include "server/service/LoginDataParser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/error/Error.h"
#include "server/dataModel/LoginData.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi {
namespace {

class LoginDataParserTest : public ::testing::Test {
protected:
    testing::ServiceTestBed bed;  // the server's classes, the mapper's trace kept
    LoginDataParser parser;
};

TEST_F(LoginDataParserTest, the_answer_text_becomes_one_login_record) {
    // The text also holds keys that no check below reads, "player" and "other"; they must not stop
    // the record from being built.
    const auto list = parser.parseData(Value(R"({"status":"OK","contextId":"c1","userId":"42","sessionStartTime":1700,
        "tags":["exp.a.v1","exp.b.v2"],"lobbyData":{"featuredID":4,"slotIDs":[1],"style":"s"},
        "superWheelSettings":{"slices":[1,2],"productID":8},"segmentData":{"gender":"F"},"player":{"xp":1},"other":1})"));
    ASSERT_EQ(list.size(), 1u);
    // The cast gives null when the entry is of another type, so it is asserted before any field is
    // read.
    const auto record = std::dynamic_pointer_cast<LoginData>(list[0]);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->status, std::optional<std::string>("OK"));
    EXPECT_EQ(record->contextId, std::optional<std::string>("c1"));
    EXPECT_EQ(record->userId, std::optional<std::string>("42"));
    EXPECT_EQ(record->sessionStartTime, 1700);
    EXPECT_EQ(record->tags, (std::optional<std::vector<std::string>>({"exp.a.v1", "exp.b.v2"})));
    ASSERT_TRUE(record->lobbyData);
    EXPECT_EQ(record->lobbyData->featuredID, 4);
    ASSERT_TRUE(record->superWheelSettings);
    EXPECT_EQ(record->superWheelSettings->productID, 8);
    ASSERT_TRUE(record->segmentData);
    EXPECT_EQ(record->segmentData->gender, "F");
}

TEST_F(LoginDataParserTest, absent_keys_leave_their_fields_unset) {
    const auto list = parser.parseData(Value(R"({"status":"FAIL"})"));
    ASSERT_EQ(list.size(), 1u);
    const auto record = std::dynamic_pointer_cast<LoginData>(list[0]);
    EXPECT_FALSE(record->contextId || record->userId || record->tags);
    // A number field has no empty state, so NaN stands for absent. NaN is unequal to itself, which
    // is why this needs isnan and not a comparison.
    EXPECT_TRUE(std::isnan(record->sessionStartTime));
    EXPECT_FALSE(record->lobbyData || record->superWheelSettings || record->segmentData);
}

TEST_F(LoginDataParserTest, text_that_is_not_json_is_an_error_and_data_that_is_no_object_gives_no_record) {
    // Unreadable text throws, while readable JSON that is an array or null gives an empty list, so
    // a caller has to handle both and must not take the first entry unchecked.
    EXPECT_THROW(parser.parseData(Value("<html>")), Error);
    EXPECT_TRUE(parser.parseData(Value("[1,2]")).empty());
    EXPECT_TRUE(parser.parseData(Value::null()).empty());
}

TEST_F(LoginDataParserTest, the_login_record_is_a_data_model) {
    // The subtype relation is asked of the runtime class information, which is separate from C++
    // inheritance.
    EXPECT_TRUE(LoginData::classInfo().isSubtypeOf(IDataModel::classInfo()));
}

}  // namespace
}  // namespace lumi
