#include "platform/json/JsonWriter.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"

using namespace lumi;

TEST(JsonWriter, writes_compactly_in_member_order) {
    auto o = Object::make("Spin");
    o->set("z", 1);
    o->set("a", Array::make({true, nullptr, 2.5, Value()}));
    o->set("gone", Value());
    o->set("big", int64_t{9007199254740993});
    EXPECT_EQ(json::write(Value(o)), R"({"z":1,"a":[true,null,2.5,null],"big":9007199254740993})");
    EXPECT_EQ(json::write(Value(std::nan(""))), "null");
}

TEST(JsonWriter, escapes_control_and_non_ascii_characters) {
    struct Row { std::string text; std::string ascii; std::string utf8; };
    const Row rows[] = {
        {"a\"b\\c", R"("a\"b\\c")", R"("a\"b\\c")"},
        {"\n\t\x01", R"("\n\t\u0001")", R"("\n\t\u0001")"},
        {"\xC3\xA9", R"("\u00e9")", "\"\xC3\xA9\""},
        {"\xF0\x9F\x8E\xB0", R"("\ud83c\udfb0")", "\"\xF0\x9F\x8E\xB0\""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(json::write(Value(row.text)), row.ascii);
        EXPECT_EQ(json::write(Value(row.text), {.escapeNonAscii = false}), row.utf8);
    }
}

TEST(JsonWriter, tagged_form_names_classes_bytes_dates_and_closed_cycles) {
    auto o = Object::make("DataBundle");
    o->set("bytes", ByteArray::fromText("hi!?"));
    o->set("when", Date{1500});
    auto inner = Object::make();
    inner->set("up", Value::backReference(Value(o)));
    o->set("inner", inner);
    EXPECT_EQ(json::write(Value(o), {.tagged = true}),
              R"({"_type":"DataBundle","bytes":{"_bytes":"aGkhPw=="},"when":{"_date":1500},"inner":{"up":{"_ref":true}}})");
    EXPECT_EQ(json::write(Value(o)), R"({"bytes":"aGkhPw==","when":1500,"inner":{"up":null}})");
}

TEST(JsonWriter, array_with_associative_part_becomes_an_object) {
    auto a = Array::make({"x"});
    a->setMember("k", 2);
    EXPECT_EQ(json::write(Value(a)), R"({"0":"x","k":2})");
}

TEST(JsonWriter, application_objects_are_written_as_null) {
    struct Record : HostObject {};
    auto o = Object::make();
    o->set("record", Value(std::make_shared<Record>()));
    EXPECT_EQ(json::write(Value(o)), "{\"record\":null}");
}
