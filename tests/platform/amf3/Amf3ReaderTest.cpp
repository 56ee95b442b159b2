#include "platform/amf3/Amf3Reader.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/amf3/Amf3TestSupport.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/WeakRef.h"
#include "support/AllocationCounter.h"
#include "support/FileBytes.h"

using namespace lumi;
using lumi::test::Bytes;
using lumi::test::bytes;
using lumi::test::text;
using lumi::test::inlineString;

namespace {

Amf3Result read(const Bytes& b) { return Amf3Reader().read(std::span<const uint8_t>(b)); }

std::string dump(const Value& v) { return json::write(v, {.tagged = true}); }

// U29 string header of an inline string of n bytes.

}  // namespace

// Sequences as another encoder writes them, byte by byte.
TEST(Amf3Reader, reads_hand_made_sequences_of_every_marker) {
    struct Row { const char* what; Bytes input; std::string json; ValueKind kind; };
    const Row rows[] = {
        {"undefined", {0x00}, "null", ValueKind::Undefined},
        {"null", {0x01}, "null", ValueKind::Null},
        {"false", {0x02}, "false", ValueKind::Boolean},
        {"true", {0x03}, "true", ValueKind::Boolean},
        {"integer 0", {0x04, 0x00}, "0", ValueKind::Integer},
        {"integer 128", {0x04, 0x81, 0x00}, "128", ValueKind::Integer},
        {"integer -1", {0x04, 0xFF, 0xFF, 0xFF, 0xFF}, "-1", ValueKind::Integer},
        {"integer min", {0x04, 0xC0, 0x80, 0x80, 0x00}, "-268435456", ValueKind::Integer},
        {"integer max", {0x04, 0xBF, 0xFF, 0xFF, 0xFF}, "268435455", ValueKind::Integer},
        {"double", {0x05, 0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}, "3.141592653589793", ValueKind::Double},
        {"string", bytes({{0x06}, inlineString("hello")}), "\"hello\"", ValueKind::String},
        {"utf-8 string", {0x06, 0x05, 0xC3, 0xA9}, "\"\\u00e9\"", ValueKind::String},
        {"empty string", {0x06, 0x01}, "\"\"", ValueKind::String},
        {"xml document", bytes({{0x07}, inlineString("<a/>")}), "\"<a/>\"", ValueKind::Xml},
        {"xml", bytes({{0x0B}, inlineString("<b/>")}), "\"<b/>\"", ValueKind::Xml},
        {"date", {0x08, 0x01, 0x42, 0x75, 0xD3, 0xEF, 0x79, 0x80, 0x00, 0x00}, "{\"_date\":1500000000000}", ValueKind::Date},
        {"byte array", {0x0C, 0x07, 0x01, 0x02, 0x03}, "{\"_bytes\":\"AQID\"}", ValueKind::ByteArray},
        {"dense array", {0x09, 0x05, 0x01, 0x04, 0x01, 0x06, 0x03, 0x78}, "[1,\"x\"]", ValueKind::Array},
        {"array with associative part", bytes({{0x09, 0x03}, inlineString("k"), {0x04, 0x05, 0x01, 0x06}, inlineString("x")}),
         "{\"0\":\"x\",\"k\":5}", ValueKind::Array},
        {"dynamic anonymous object",
         bytes({{0x0A, 0x0B, 0x01}, inlineString("a"), {0x04, 0x01}, inlineString("b"), {0x00}, {0x01}}),
         "{\"a\":1,\"b\":null}", ValueKind::Object},
        {"typed sealed object",
         bytes({{0x0A, 0x23}, inlineString("Point"), inlineString("x"), inlineString("y"), {0x04, 0x01},
                {0x05, 0x40, 0x04, 0, 0, 0, 0, 0, 0}}),
         "{\"_type\":\"Point\",\"x\":1,\"y\":2.5}", ValueKind::Object},
        {"typed dynamic object", bytes({{0x0A, 0x1B}, inlineString("Spin"), inlineString("bet"), {0x04, 0x0A},
                                        inlineString("won"), {0x03, 0x01}}),
         "{\"_type\":\"Spin\",\"bet\":10,\"won\":true}", ValueKind::Object},
        {"array collection",
         bytes({{0x0A, 0x07}, inlineString("flex.messaging.io.ArrayCollection"), {0x09, 0x05, 0x01, 0x04, 0x01, 0x04, 0x02}}),
         "[1,2]", ValueKind::Array},
        {"vector of int", {0x0D, 0x05, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}, "[1,-1]", ValueKind::Vector},
        {"vector of uint", {0x0E, 0x03, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}, "[4294967295]", ValueKind::Vector},
        {"vector of double", {0x0F, 0x03, 0x00, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}, "[1.5]", ValueKind::Vector},
        {"vector of object", bytes({{0x10, 0x05, 0x00}, inlineString("Point"), {0x01, 0x06}, inlineString("p")}),
         "[null,\"p\"]", ValueKind::Vector},
        {"dictionary", bytes({{0x11, 0x05, 0x00, 0x06}, inlineString("k"), {0x04, 0x01, 0x04, 0x07, 0x06}, inlineString("v")}),
         "{\"k\":1,\"7\":\"v\"}", ValueKind::Dictionary},
    };
    for (const auto& row : rows) {
        const auto result = read(row.input);
        ASSERT_TRUE(result.ok()) << row.what << ": " << result.error->describe();
        EXPECT_EQ(result.consumed, row.input.size()) << row.what;
        EXPECT_EQ(result.value.kind(), row.kind) << row.what;
        EXPECT_EQ(dump(result.value), row.json) << row.what;
    }
}

TEST(Amf3Reader, objects_record_class_sealed_count_and_member_order) {
    const auto typed = read(bytes({{0x0A, 0x2B}, inlineString("Spin"), inlineString("bet"), inlineString("lines"),
                                   {0x04, 0x0A, 0x04, 0x19}, inlineString("extra"), {0x02, 0x01}}));
    ASSERT_TRUE(typed.ok());
    auto spin = typed.value.asObject();
    EXPECT_EQ(spin->className, "Spin");
    EXPECT_EQ(spin->sealedCount, 2u);
    EXPECT_FALSE(spin->externalizable);
    ASSERT_EQ(spin->size(), 3u);
    EXPECT_EQ(spin->members()[2].first, "extra");

    // A dynamic member that repeats a name replaces the value in place, as setting it twice would.
    const auto repeated = read(bytes({{0x0A, 0x0B, 0x01}, inlineString("a"), {0x04, 0x01}, inlineString("b"),
                                      {0x00}, {0x00, 0x04, 0x02}, {0x01}}));
    ASSERT_TRUE(repeated.ok());
    EXPECT_EQ(dump(repeated.value), "{\"a\":2,\"b\":null}");

    // Later objects of the traits whose names start as the last one's did, then repeat.
    const auto later = read(bytes({{0x09, 0x07, 0x01, 0x0A, 0x0B, 0x01}, inlineString("a"), {0x04, 0x01}, inlineString("b"),
                                   {0x04, 0x02, 0x01}, {0x0A, 0x01, 0x00, 0x04, 0x03, 0x00, 0x04, 0x04, 0x01},
                                   {0x0A, 0x01, 0x00, 0x04, 0x05, 0x02, 0x04, 0x06, 0x00, 0x04, 0x07, 0x01}}));
    ASSERT_TRUE(later.ok()) << later.error->describe();
    EXPECT_EQ(dump(later.value), R"([{"a":1,"b":2},{"a":4},{"a":7,"b":6}])");
    // [Spin{bet: 1; extra: 2}, Spin{bet: 3; extra: 4, bet: 5}]: a dynamic name may repeat a sealed one.
    const auto sealedAgain = read(bytes({{0x09, 0x05, 0x01, 0x0A, 0x1B}, inlineString("Spin"), inlineString("bet"), {0x04, 0x01},
                                         inlineString("extra"), {0x04, 0x02, 0x01},
                                         {0x0A, 0x01, 0x04, 0x03, 0x04, 0x04, 0x04, 0x02, 0x04, 0x05, 0x01}}));
    ASSERT_TRUE(sealedAgain.ok()) << sealedAgain.error->describe();
    auto second = sealedAgain.value[1].asObject();
    ASSERT_EQ(second->size(), 2u);
    EXPECT_EQ(second->members()[0].first, "bet");
    EXPECT_EQ(*second->members()[0].second.asInteger(), 5);
    EXPECT_EQ(second->members()[1].first, "extra");
    EXPECT_EQ(*second->members()[1].second.asInteger(), 4);
    EXPECT_EQ(second->sealedCount, 1u);
}

TEST(Amf3Reader, a_container_replaced_by_a_later_member_of_its_name_is_still_the_one_a_reference_reads) {
    // {a: [1, 2], a: 3, b: <reference 1>}: the array left the object before the reference came.
    const auto object = read(bytes({{0x0A, 0x0B, 0x01}, inlineString("a"), {0x09, 0x05, 0x01, 0x04, 0x01, 0x04, 0x02},
                                    {0x00, 0x04, 0x03}, inlineString("b"), {0x09, 0x02}, {0x01}}));
    ASSERT_TRUE(object.ok()) << object.error->describe();
    EXPECT_EQ(dump(object.value), R"({"a":3,"b":[1,2]})");

    // The same through an array's associative part: [k: [7], k: 8; <reference 1>].
    const auto array = read(bytes({{0x09, 0x03}, inlineString("k"), {0x09, 0x03, 0x01, 0x04, 0x07},
                                   {0x00, 0x04, 0x08}, {0x01}, {0x09, 0x02}}));
    ASSERT_TRUE(array.ok()) << array.error->describe();
    EXPECT_EQ(array.value.asArray()->member("k").asInteger(), 8);
    EXPECT_EQ(array.value[0][0].asInteger(), 7);
}

TEST(Amf3Reader, string_and_traits_references_follow_the_tables) {
    // ["Point", {Point x=1}, {Point x=2 by traits reference}, "x" by reference, "" twice]:
    // strings: 0 "Point", 1 "x"; the empty string is never entered.
    const auto result = read(bytes({{0x09, 0x0D, 0x01},
                                    {0x06}, inlineString("Point"),
                                    {0x0A, 0x13, 0x00}, inlineString("x"), {0x04, 0x01},
                                    {0x0A, 0x01, 0x04, 0x02},
                                    {0x06, 0x02},
                                    {0x06, 0x01},
                                    {0x06, 0x01}}));
    ASSERT_TRUE(result.ok()) << result.error->describe();
    EXPECT_EQ(dump(result.value), R"(["Point",{"_type":"Point","x":1},{"_type":"Point","x":2},"x","",""])");
}

TEST(Amf3Reader, an_object_referenced_twice_is_one_shared_object) {
    // [o, o, date, date by reference]: the object table holds the array, o and the date.
    const auto result = read(bytes({{0x09, 0x09, 0x01, 0x0A, 0x0B, 0x01}, inlineString("n"), {0x04, 0x01, 0x01},
                                    {0x0A, 0x02}, {0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}, {0x08, 0x04}}));
    ASSERT_TRUE(result.ok()) << result.error->describe();
    const Value& list = result.value;
    EXPECT_EQ(list[0].identity(), list[1].identity());
    EXPECT_FALSE(list[1].isBackReference());
    EXPECT_EQ(dump(list), R"([{"n":1},{"n":1},{"_date":0},{"_date":0}])");
}

TEST(Amf3Reader, a_cyclic_graph_decodes_and_frees_itself) {
    // {self: <reference 0>, list: [<reference 0>, <reference 1>]}
    const Bytes input = bytes({{0x0A, 0x0B, 0x01}, inlineString("self"), {0x0A, 0x00}, inlineString("list"),
                               {0x09, 0x05, 0x01, 0x0A, 0x00, 0x09, 0x02}, {0x01}});
    WeakRef<Object> watchObject;
    WeakRef<Array> watchList;
    {
        const auto result = read(input);
        ASSERT_TRUE(result.ok()) << result.error->describe();
        const Value& root = result.value;
        EXPECT_EQ(root["self"].identity(), root.identity());
        EXPECT_TRUE(root["self"].isBackReference());
        EXPECT_EQ(root["list"][0].identity(), root.identity());
        EXPECT_EQ(root["list"][1].identity(), root["list"].identity());
        EXPECT_EQ(dump(root), R"({"self":{"_ref":true},"list":[{"_ref":true},{"_ref":true}]})");
        watchObject = root.asObject();
        watchList = root["list"].asArray();
    }
    EXPECT_TRUE(watchObject.expired());
    EXPECT_TRUE(watchList.expired());
}

TEST(Amf3Reader, an_object_that_takes_the_room_of_the_last_of_its_traits_may_refer_to_itself) {
    // [{self: 1}, {self: <reference 2>}]: the second object starts with the first one's room.
    const Bytes input = bytes({{0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01}, inlineString("self"), {0x04, 0x01, 0x01},
                               {0x0A, 0x01, 0x00, 0x0A, 0x04, 0x01}});
    WeakRef<Object> watch;
    {
        const auto result = read(input);
        ASSERT_TRUE(result.ok()) << result.error->describe();
        const Value& second = result.value[1];
        EXPECT_EQ(second["self"].identity(), second.identity());
        EXPECT_TRUE(second["self"].isBackReference());
        EXPECT_EQ(dump(result.value), R"([{"self":1},{"self":{"_ref":true}}])");
        watch = second.asObject();
    }
    EXPECT_TRUE(watch.expired());
}

TEST(Amf3Reader, an_array_collection_may_refer_to_itself_from_its_body) {
    const auto result = read(bytes({{0x0A, 0x07}, inlineString("flex.messaging.io.ArrayCollection"),
                                    {0x09, 0x05, 0x01, 0x0A, 0x00, 0x04, 0x09}}));
    ASSERT_TRUE(result.ok()) << result.error->describe();
    auto list = result.value.asArray();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->dense[0].identity(), list.get());
    EXPECT_EQ(*list->dense[1].asInteger(), 9);
}

// [{kind: "chips"}, {kind: "chips"}], the second object's traits, name and string sent by
// reference: one text each, and each holder still changes only itself.
TEST(Amf3Reader, strings_sent_by_reference_are_shared_yet_each_holder_changes_alone) {
    Value second;
    {
        const auto result = read(bytes({{0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01}, inlineString("kind"), {0x06},
                                        inlineString("chips"), {0x01, 0x0A, 0x01, 0x00, 0x06, 0x02, 0x01}}));
        ASSERT_TRUE(result.ok()) << result.error->describe();
        auto a = result.value[0].asObject();
        auto b = result.value[1].asObject();
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(a->members()[0].first.sharesBlockWith(b->members()[0].first));
        EXPECT_TRUE(a->get("kind").sharedString()->sharesBlockWith(*b->get("kind").sharedString()));
        a->set("kind", "xp");
        a->set("amount", 3);
        EXPECT_EQ(dump(result.value), R"([{"kind":"xp","amount":3},{"kind":"chips"}])");
        second = result.value[1];
    }
    // Taken out of the tree, the object outlives it and keeps growing.
    second.asObject()->set("amount", 1);
    EXPECT_EQ(dump(second), R"({"kind":"chips","amount":1})");
}

// Copies of a text that the read itself lets go of (a name sent again, a value replaced by a
// later member of its name, a read that fails half way) leave every other holder whole.
TEST(Amf3Reader, texts_let_go_of_during_a_read_stay_whole_for_their_other_holders) {
    Value kept;
    {
        // {k: "v", k: <"v" by reference>, j: <"k" by reference>}
        const auto result = read(bytes({{0x0A, 0x0B, 0x01}, inlineString("k"), {0x06}, inlineString("v"), {0x00, 0x06, 0x02},
                                        inlineString("j"), {0x06, 0x00, 0x01}}));
        ASSERT_TRUE(result.ok()) << result.error->describe();
        EXPECT_EQ(dump(result.value), R"({"k":"v","j":"k"})");
        kept = result.value["j"];
    }
    EXPECT_EQ(*kept.asString(), "k");
    // ["s", "s", "s" by reference, then the data ends]: the copies go with the failed read.
    const auto failed = read(bytes({{0x09, 0x09, 0x01, 0x06}, inlineString("s"), {0x06, 0x00, 0x06, 0x00}}));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error->message, "truncated value marker");
}

TEST(Amf3Reader, reads_one_value_and_leaves_the_bytes_after_it) {
    const auto result = read({0x04, 0x05, 0xFF, 0xFF});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(*result.value.asInteger(), 5);
    EXPECT_EQ(result.consumed, 2u);
}

TEST(Amf3Reader, nesting_up_to_the_bound_reads) {
    Bytes input;
    for (std::size_t i = 0; i < kAmf3MaxDepth; ++i) input.insert(input.end(), {0x09, 0x03, 0x01});
    input.push_back(0x01);
    EXPECT_TRUE(read(input).ok());
}

namespace {

// n nested one-element arrays around inner.
Bytes nested(std::size_t n, const Bytes& inner) {
    Bytes out;
    for (std::size_t i = 0; i < n; ++i) out.insert(out.end(), {0x09, 0x03, 0x01});
    out.insert(out.end(), inner.begin(), inner.end());
    return out;
}

}  // namespace

TEST(Amf3Reader, bad_input_fails_with_what_and_where) {
    const Bytes collection = bytes({{0x0A, 0x07}, inlineString("flex.messaging.io.ArrayCollection")});
    // [a: 300 nested arrays, b: 300 nested arrays around a reference to a]: through the
    // reference b would reach 601 levels.
    const Bytes viaReference = bytes({{0x09, 0x05, 0x01}, nested(300, {0x01}), nested(300, {0x09, 0x02})});
    struct Row { const char* what; Bytes input; std::string message; std::size_t offset; };
    const Row rows[] = {
        {"empty input", {}, "truncated value marker", 0},
        {"unknown marker", {0x12}, "unknown marker 0x12", 0},
        {"unknown marker inside", {0x09, 0x05, 0x01, 0x01, 0xFF}, "unknown marker 0xff", 4},
        {"truncated integer", {0x04, 0x80, 0x80}, "truncated integer", 1},
        {"truncated double", {0x05, 0x00, 0x00}, "truncated double", 1},
        {"truncated date", {0x08, 0x01, 0x00}, "truncated date", 2},
        {"truncated member", bytes({{0x0A, 0x0B, 0x01}, inlineString("a")}), "truncated value marker", 5},
        {"truncated vector flag", {0x0D, 0x03}, "truncated vector", 2},
        {"string past the end", {0x06, 0x07, 0x61}, "string of 3 bytes runs past the end of the data (1 byte left)", 1},
        {"xml past the end", {0x0B, 0x09, 0x61}, "xml of 4 bytes runs past the end of the data (1 byte left)", 1},
        {"byte array past the end", {0x0C, 0x09, 0x01}, "byte array of 4 bytes runs past the end of the data (1 byte left)", 1},
        {"huge array", {0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
         "array of 268435455 elements runs past the end of the data (1 byte left)", 1},
        {"vector past the end", {0x0D, 0x05, 0x00, 0x00, 0x00, 0x00, 0x01}, "vector of 2 elements runs past the end of the data (4 bytes left)", 1},
        {"huge dictionary", {0x11, 0xBF, 0xFF, 0xFF, 0xFF, 0x00},
         "dictionary of 134217727 entries runs past the end of the data (0 bytes left)", 1},
        {"huge traits", {0x0A, 0x8F, 0xFF, 0xFF, 0xF3, 0x01}, "traits of 4194303 sealed members runs past the end of the data (0 bytes left)", 1},
        {"object past the end of its traits", bytes({{0x09, 0x05, 0x01, 0x0A, 0x23, 0x03}, text("P"), {0x03}, text("x"), {0x03},
                                                     text("y"), {0x04, 0x01, 0x04, 0x02, 0x0A, 0x01}}),
         "object of 2 sealed members runs past the end of the data (0 bytes left)", 16},
        {"string reference past the table", {0x06, 0x02}, "string reference 1 is past the end of the string table (0 entries)", 1},
        {"string reference to the end of the table", {0x06, 0x00}, "string reference 0 is past the end of the string table (0 entries)", 1},
        {"member name reference past the table", {0x0A, 0x0B, 0x01, 0x04},
         "dynamic member name reference 2 is past the end of the string table (0 entries)", 3},
        {"object reference past the table", {0x09, 0x03, 0x01, 0x0A, 0x02},
         "object reference 1 is past the end of the object table (1 entries)", 4},
        {"array reference past the table", {0x09, 0x08}, "array reference 4 is past the end of the object table (0 entries)", 1},
        {"traits reference past the table", {0x0A, 0x05}, "traits reference 1 is past the end of the traits table (0 entries)", 1},
        {"sealed member listed twice", bytes({{0x0A, 0x23, 0x01}, inlineString("a"), {0x00, 0x04, 0x01, 0x04, 0x02}}),
         "traits of class \"\" list the sealed member \"a\" twice", 1},
        {"unregistered externalizable class", bytes({{0x0A, 0x07}, inlineString("com.lumivane.Opaque"), {0x01}}),
         "externalizable class \"com.lumivane.Opaque\" is not registered", 0},
        {"collection body that is no list", bytes({collection, {0x06}, inlineString("x")}),
         "collection body is a string, not a list", 39},
        {"nesting deeper than the bound", nested(kAmf3MaxDepth + 1, {0x01}), "containers nest deeper than 512", 3 * kAmf3MaxDepth},
        {"nesting deeper through a reference", viaReference, "containers nest deeper than 512 through a reference", 3 + 900 + 1 + 900 + 1},
    };
    for (const auto& row : rows) {
        const auto result = read(row.input);
        ASSERT_FALSE(result.ok()) << row.what;
        EXPECT_EQ(result.error->message, row.message) << row.what;
        EXPECT_EQ(result.error->offset, row.offset) << row.what;
        EXPECT_TRUE(result.value.isUndefined()) << row.what;
    }
}

TEST(Amf3Reader, member_names_repeated_by_reference_are_bounded) {
    // One sealed member with a 64 KiB name, then 2000 objects that repeat it by traits
    // reference: 128 MiB of names from an input of 70 KiB.
    const std::string longName(65536, 'n');
    Bytes input = bytes({{0x09}, lumi::test::u29(2000 << 1 | 1), {0x01, 0x0A, 0x13, 0x01}, lumi::test::u29(65536 << 1 | 1),
                         text(longName), {0x04, 0x00}});
    for (int i = 1; i < 2000; ++i) input.insert(input.end(), {0x0A, 0x01, 0x04, 0x00});
    const auto result = read(input);
    ASSERT_FALSE(result.ok());
    const std::size_t budget = Amf3Reader::kNameBudgetBase + Amf3Reader::kNameBudgetPerInputByte * input.size();
    EXPECT_EQ(result.error->message, "member names repeated by reference exceed " + std::to_string(budget) + " bytes");
    // The object that passes the budget, counted from 0, and where its traits reference lies.
    const std::size_t failing = budget / longName.size();
    const std::size_t firstObjectEnd = 4 + 3 + 3 + longName.size() + 2;
    EXPECT_EQ(result.error->offset, firstObjectEnd + 4 * (failing - 1) + 1);
}

TEST(Amf3Reader, room_left_unused_by_objects_read_in_place_stays_within_the_size_of_the_data) {
    // 200 pairs of objects of one anonymous traits: 64 members, then none. Each empty object
    // would otherwise start with the room of the 64 before it: 8 times the bytes it costs.
    constexpr int pairs = 200;
    constexpr int members = 64;
    Bytes input = bytes({{0x09}, lumi::test::u29(2 * pairs << 1 | 1), {0x01}});
    for (int p = 0; p < pairs; ++p) {
        input.insert(input.end(), {0x0A, static_cast<uint8_t>(p == 0 ? 0x0B : 0x01)});
        if (p == 0) input.push_back(0x01);  // the class name, empty
        for (int m = 0; m < members; ++m) {
            if (p == 0) {
                const Bytes name = inlineString("m" + std::to_string(m));
                input.insert(input.end(), name.begin(), name.end());
            } else {
                input.push_back(static_cast<uint8_t>(m << 1));  // the name by reference
            }
            input.insert(input.end(), {0x04, static_cast<uint8_t>(m)});
        }
        input.insert(input.end(), {0x01, 0x0A, 0x01, 0x01});
    }
    const auto result = read(input);
    ASSERT_TRUE(result.ok()) << result.error->describe();
    const auto list = result.value.asArray();
    ASSERT_EQ(list->dense.size(), std::size_t{2 * pairs});
    std::size_t unused = 0;
    for (const Value& v : list->dense) {
        const auto obj = v.asObject();
        ASSERT_TRUE(obj);
        unused += (obj->members().capacity() - obj->size()) * sizeof(Object::Member);
    }
    EXPECT_EQ(list->dense[2 * pairs - 2].asObject()->size(), std::size_t{members});
    EXPECT_EQ(*list->dense[2 * pairs - 2]["m63"].asInteger(), 63);
    EXPECT_TRUE(list->dense[2 * pairs - 1].asObject()->empty());
    EXPECT_LE(unused, input.size());
}

namespace {

Bytes fixture(const std::string& name) {
    const std::string file = lumi::testing::readBytes(std::string(LUMI_SOURCE_DIR) + "/tests/platform/amf3/" + name);
    return Bytes(file.begin(), file.end());
}

std::string derivedBudgetMessage(std::size_t budget) {
    return "the decoded value exceeds " + std::to_string(budget) +
           " bytes, counting shared parts wherever they stand and keys that are no text as texts too";
}

// An array of `count` copies of one text of `length` bytes, all but the first sent by reference.
Bytes repeatedText(uint32_t count, uint32_t length) {
    Bytes out = bytes({{0x09}, lumi::test::u29(count << 1 | 1), {0x01, 0x06}, lumi::test::u29(length << 1 | 1),
                       text(std::string(length, 's'))});
    for (uint32_t i = 1; i < count; ++i) out.insert(out.end(), {0x06, 0x00});
    return out;
}

// [l0, l1, ..., ln]: l0 is [1, 2]; each later level holds the one before by reference, as
// many times as `references` says, and then the integer 7.
Bytes levelsByReference(uint8_t n, int references) {
    Bytes out = bytes({{0x09}, lumi::test::u29((n + 1u) << 1 | 1), {0x01, 0x09, 0x05, 0x01, 0x04, 0x01, 0x04, 0x02}});
    for (uint8_t k = 1; k <= n; ++k) {
        out.insert(out.end(), {0x09, static_cast<uint8_t>((references + 1) << 1 | 1), 0x01});
        // l(k-1) is entry k of the object table: the outer array is entry 0.
        for (int r = 0; r < references; ++r) out.insert(out.end(), {0x09, static_cast<uint8_t>(k << 1)});
        out.insert(out.end(), {0x04, 0x07});
    }
    return out;
}

// [o1, o2, o2, ...]: o1 has one sealed member with a name of 1000 bytes; o2 takes o1's traits
// by reference, and the array holds it `references` times more by reference.
Bytes objectOfTraitsByReferenceRepeated(int references) {
    Bytes out = bytes({{0x09}, lumi::test::u29(static_cast<uint32_t>(references + 2) << 1 | 1), {0x01, 0x0A, 0x13, 0x01},
                       lumi::test::u29(1000 << 1 | 1), text(std::string(1000, 'n')), {0x04, 0x01, 0x0A, 0x01, 0x04, 0x02}});
    for (int i = 0; i < references; ++i) out.insert(out.end(), {0x0A, 0x04});  // o2 is entry 2
    return out;
}

// n dictionaries nested in one another around {"a": 1}, each holding the one inside it as
// its key (with the value 1) or as its value (under the key 1).
Bytes nestedDictionaries(int n, bool asKey) {
    Bytes out;
    for (int i = 0; i < n; ++i) {
        out.insert(out.end(), {0x11, 0x03, 0x00});
        if (!asKey) out.insert(out.end(), {0x04, 0x01});
    }
    out.insert(out.end(), {0x11, 0x03, 0x00, 0x06, 0x03, 'a', 0x04, 0x01});
    for (int i = 0; i < n; ++i)
        if (asKey) out.insert(out.end(), {0x04, 0x01});
    return out;
}

}  // namespace

// Found by fuzzing: 1,389 bytes whose dictionaries take objects for keys and repeat them by
// reference level by level, so that their printed form is 820 MB of JSON.
TEST(Amf3Reader, an_input_that_multiplies_itself_is_refused_having_derived_no_more_than_its_budget) {
    const Bytes input = fixture("dictionary_key_blowup.amf");
    ASSERT_EQ(input.size(), 1389u);
    const std::size_t budget = 64 * 1389;
    lumi::testing::startCountingAllocations();
    const auto result = read(input);
    lumi::testing::stopCountingAllocations();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->message, derivedBudgetMessage(budget));
    EXPECT_LE(result.derived, budget);
    EXPECT_LE(lumi::testing::countedAllocationBytes(), budget);
}

TEST(Amf3Reader, what_references_and_keys_repeat_is_derived_wherever_it_stands) {
    struct Row { const char* what; Bytes input; bool refused; };
    const Row rows[] = {
        {"40 levels, each holding the one before twice", levelsByReference(40, 2), true},
        {"40 levels, each holding the one before once", levelsByReference(40, 1), false},
        // A key that is no text becomes the text of its whole value: nested in keys, it doubles.
        {"20 dictionaries, each the key of the next", nestedDictionaries(20, true), true},
        {"20 dictionaries, each the value of the next", nestedDictionaries(20, false), false},
        // The names of traits sent by reference stand wherever their object is repeated.
        {"an object of traits sent by reference, repeated 200 times", objectOfTraitsByReferenceRepeated(200), true},
        {"the same object held once", objectOfTraitsByReferenceRepeated(0), false},
    };
    for (const Row& row : rows) {
        const auto result = read(row.input);
        EXPECT_EQ(!result.ok(), row.refused) << row.what;
        if (row.refused && !result.ok()) {
            EXPECT_EQ(result.error->message, derivedBudgetMessage(64 * row.input.size())) << row.what;
        }
    }
}

TEST(Amf3Reader, the_derived_budget_is_64_times_the_input_and_at_most_256_mib) {
    // 100 copies of a text of 1000 bytes; bytes after the value count as input.
    const Bytes value = repeatedText(100, 1000);
    Bytes input = value;
    input.resize(value.size() + 4000, 0);
    const auto measured = read(input);
    ASSERT_TRUE(measured.ok()) << measured.error->describe();
    EXPECT_GE(measured.derived, 100u * 1000u) << "every copy counts where it stands";
    const std::size_t smallest = (measured.derived + 63) / 64;
    ASSERT_GT(smallest, value.size());
    input.resize(smallest);
    EXPECT_TRUE(read(input).ok());
    input.pop_back();
    const auto refused = read(input);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error->message, derivedBudgetMessage(64 * input.size()));

    // 300 copies of a text of 1 MiB in 5 MiB of input: within 64 times the input, past 256 MiB.
    Bytes large = repeatedText(300, 1 << 20);
    large.resize(5 << 20, 0);
    const auto capped = read(large);
    ASSERT_FALSE(capped.ok());
    EXPECT_EQ(capped.error->message, derivedBudgetMessage(256u << 20));
}
