/*
 * Pins the exact text json::write produces by building small value trees and comparing whole
 * strings. The untagged form is plain JSON, in which class names are dropped and a cycle turns
 * into null. The tagged form keeps that knowledge in marker members such as _type, _bytes, _date
 * and _ref. Two tests write the same tree in both forms, so the differences show side by side.
 */
#include "platform/json/JsonWriter.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"

using namespace lumi;

TEST(JsonWriter, writes_compactly_in_member_order) {
    auto o = Object::make("Spin");
    o->set("z", 1);
    o->set("a", Array::make({true, nullptr, 2.5, Value()}));
    o->set("gone", Value());
    // This is 2^53 + 1, which no double can hold; had the integer passed through one, the text
    // would end in 992.
    o->set("big", int64_t{9007199254740993});
    EXPECT_EQ(json::write(Value(o)), R"({"z":1,"a":[true,null,2.5,null],"big":9007199254740993})");
    EXPECT_EQ(json::write(Value(std::nan(""))), "null");
}

TEST(JsonWriter, escapes_control_and_non_ascii_characters) {
    struct Row { std::string text; std::string ascii; std::string utf8; };
    // The last row lies above U+FFFF and needs a surrogate pair: 0x1F3B0 - 0x10000 = 0xF3B0, whose
    // top ten bits 0x3C give d83c and low ten bits 0x3B0 give dfb0.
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

TEST(JsonWriter, tagged_form_keeps_undefined_members_as_null) {
    auto o = Object::make();
    o->set("gone", Value());
    auto a = Array::make({Value()});
    // Position decides what the untagged form does with undefined: a member is dropped, but an
    // element stays as null so that later indexes don't shift.
    a->setMember("k", Value());
    o->set("list", a);
    EXPECT_EQ(json::write(Value(o), {.tagged = true}), R"({"gone":null,"list":{"0":null,"k":null}})");
    EXPECT_EQ(json::write(Value(o)), R"({"list":{"0":null}})");
}

TEST(JsonWriter, a_dictionary_key_that_leads_back_closes_the_cycle) {
    auto dict = Dictionary::make();
    auto key = Object::make();
    key->set("owner", Value::backReference(Value(dict)));
    // A JSON name must be a string, so the key object's own JSON text becomes the name, with its
    // quotes escaped.
    dict->set(Value(key), 1);
    EXPECT_EQ(json::write(Value(dict), {.tagged = true}), R"({"{\"owner\":{\"_ref\":true}}":1})");
}

TEST(JsonWriter, doubles_print_as_javascript_prints_them) {
    struct Row { double value; const char* text; };
    // Plain digits run from 1e-6 up to just below 1e21; the rows on either side of both limits
    // show the switch to an exponent.
    const Row rows[] = {{1500000000000.0, "1500000000000"}, {2.5, "2.5"}, {-0.125, "-0.125"}, {0.1, "0.1"},
                        {1e-6, "0.000001"}, {1e-7, "1e-7"}, {1e21, "1e+21"}, {-1.5e300, "-1.5e+300"},
                        {123456789012345680000.0, "123456789012345680000"}, {5e-324, "5e-324"}, {100.0, "100"}};
    for (const auto& row : rows) EXPECT_EQ(json::write(Value(row.value)), row.text) << row.text;
}

TEST(JsonWriter, application_objects_are_written_as_null) {
    struct Record : HostObject {};
    auto o = Object::make();
    o->set("record", Value(std::make_shared<Record>()));
    EXPECT_EQ(json::write(Value(o)), "{\"record\":null}");
}
