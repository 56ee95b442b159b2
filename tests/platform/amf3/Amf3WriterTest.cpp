/*
 * Pins the byte format that Amf3Writer produces and checks that Amf3Reader turns it back into the
 * same values. Most tests build a Value graph, pass it through encode() and compare the bytes with
 * a hand-assembled sequence, then hand them to decode() to look at kind, content and object
 * identity. The reference tables depend on write order, so the expected bytes hold just for
 * members and elements in the order built here. The last test covers input that the writer must
 * refuse.
 */
#include "platform/amf3/Amf3Writer.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/amf3/Amf3Reader.h"
#include "platform/amf3/Amf3TestSupport.h"
#include "platform/value/WeakRef.h"

using namespace lumi;
using lumi::test::Bytes;
using lumi::test::bytes;
using lumi::test::sameGraph;
using lumi::test::text;

namespace {

// The failure is recorded with EXPECT because ASSERT needs a function that returns void. A failed
// write therefore still returns its bytes, and the caller carries on. The error is dereferenced
// only when the check fails, so it may be unset on success.
Bytes encode(const Value& v) {
    auto written = Amf3Writer().write(v);
    EXPECT_TRUE(written.ok()) << written.error->describe();
    return written.bytes;
}

Value decode(const Bytes& b) {
    auto read = Amf3Reader().read(std::span<const uint8_t>(b));
    EXPECT_TRUE(read.ok()) << read.error->describe();
    // Comparing the consumed count with the size catches a reader that stops early and leaves
    // bytes over, which a correct value alone would not show.
    EXPECT_EQ(read.consumed, b.size());
    return read.value;
}

// Some objects are placed in the graph twice on purpose: typed is a member and a dictionary key,
// sealedOnly is a member and a vector element, and list is a member and a dictionary value. The
// round trip test relies on these to check sharing, and looks them up by the member names given
// here.
Value everyType() {
    auto root = Object::make();
    root->append("undefined", Value());
    root->append("null", nullptr);
    root->append("false", false);
    root->append("true", true);
    root->append("integer", -12345);
    root->append("double", 2.5);
    // The literal is split because a hex escape takes as many hex digits as follow, and the "c" of
    // "ck" would be read as part of \xBC.
    root->append("text", "Gl\xC3\xBC" "ck");
    root->append("empty", "");
    root->append("xml", Value::xml("<a b=\"1\"/>"));
    root->append("xmlDocument", Value::xml("<doc/>", true));
    root->append("date", Date{1700000000123.0});
    root->append("bytes", ByteArray::make({0, 1, 254, 255}));
    auto list = Array::make({1, "two", 3.5});
    list->setMember("name", "reels");
    root->append("array", list);
    auto typed = Object::make("com.lumivane.Spin");
    typed->append("bet", 100);
    typed->append("lines", 25);
    // The first sealedCount members belong to the traits and the rest are dynamic, so bet and
    // lines are sealed here and extra, appended afterwards, is not.
    typed->sealedCount = 2;
    typed->append("extra", "dynamic");
    root->append("typed", typed);
    auto sealedOnly = Object::make("Stops");
    sealedOnly->append("reel", 3);
    sealedOnly->sealedCount = 1;
    root->append("sealed", sealedOnly);
    auto ints = TypedVector::make(TypedVector::ElementType::Int);
    // The smallest 32-bit integer is spelled as a subtraction because 2147483648 does not fit an
    // int before the minus is applied.
    ints->ints() = {0, -1, 2147483647, -2147483647 - 1};
    ints->fixed = true;
    root->append("ints", ints);
    auto uints = TypedVector::make(TypedVector::ElementType::Uint);
    uints->uints() = {0, 4294967295u};
    root->append("uints", uints);
    auto doubles = TypedVector::make(TypedVector::ElementType::Double);
    doubles->doubles() = {-0.5, 1e300};
    root->append("doubles", doubles);
    auto objects = TypedVector::make(TypedVector::ElementType::Object);
    objects->objectTypeName = "Stops";
    objects->objects() = {Value(sealedOnly), nullptr};
    root->append("objects", objects);
    auto dict = Dictionary::make(true);
    dict->set(Value(typed), "by object");
    dict->set("key", 7);
    dict->set(3, Value(list));
    root->append("dictionary", dict);
    return Value(root);
}

}  // namespace

TEST(Amf3Writer, every_type_round_trips_through_the_reader) {
    const Value original = everyType();
    const Value decoded = decode(encode(original));
    EXPECT_TRUE(sameGraph(original, decoded));
    // Shared containers stay shared: the vector's element and the member are one object.
    EXPECT_EQ(decoded["objects"].asVector()->objects()[0].identity(), decoded["sealed"].identity());
    EXPECT_EQ(decoded["dictionary"].asDictionary()->entries()[0].first.identity(), decoded["typed"].identity());
}

TEST(Amf3Writer, integers_take_the_u29_lengths_of_their_range) {
    // The rows sit on both sides of each length change: seven value bits per byte give limits of
    // 127, 16383 and 2097151, and a fourth byte adds eight bits. Negative numbers use 29-bit two's
    // complement, so even -1 needs the full four bytes. The size checked is one more, for the 0x04
    // marker.
    struct Row { int64_t value; std::size_t bytes; };
    const Row rows[] = {{0, 1},         {127, 1},       {128, 2},         {16383, 2},  {16384, 3},
                        {2097151, 3},   {2097152, 4},   {268435455, 4},   {-1, 4},     {-268435456, 4}};
    for (const auto& row : rows) {
        const Bytes b = encode(Value(row.value));
        ASSERT_EQ(b.size(), 1 + row.bytes) << row.value;
        EXPECT_EQ(b[0], 0x04) << row.value;
        const Value back = decode(b);
        EXPECT_EQ(back.kind(), ValueKind::Integer) << row.value;
        EXPECT_EQ(*back.asInteger(), row.value);
    }
    // 128 is 1 * 128 + 0, which gives 0x81 (continuation bit plus 1) and then 0x00.
    EXPECT_EQ(encode(Value(128)), (Bytes{0x04, 0x81, 0x00}));
    EXPECT_EQ(encode(Value(268435455)), (Bytes{0x04, 0xBF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(encode(Value(-1)), (Bytes{0x04, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The lowest value has just the top one of its 29 bits set. That bit lands in the first byte
    // as 0x40, next to the continuation bit, which makes 0xC0.
    EXPECT_EQ(encode(Value(-268435456)), (Bytes{0x04, 0xC0, 0x80, 0x80, 0x00}));
}

TEST(Amf3Writer, integers_outside_29_bits_are_written_as_doubles) {
    // The first two values lie one step beyond each end of the integer range. The third is 2 to
    // the power 53, which a double still holds exactly, so asInteger() can give the same number
    // back.
    for (int64_t value : {int64_t{268435456}, int64_t{-268435457}, int64_t{9007199254740992}}) {
        const Bytes b = encode(Value(value));
        ASSERT_EQ(b.size(), 9u);
        EXPECT_EQ(b[0], 0x05);
        const Value back = decode(b);
        EXPECT_EQ(back.kind(), ValueKind::Double);
        EXPECT_EQ(*back.asInteger(), value);
    }
    EXPECT_EQ(encode(Value(268435456)), (Bytes{0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}));
}

TEST(Amf3Writer, repeated_strings_are_written_as_references_and_the_empty_string_never) {
    const Bytes b = encode(Value(Array::make({"ab", "ab", "", ""})));
    // 0x09 after the array marker is the count 4 shifted left with the low bit set for an inline
    // value, and 0x01 ends the empty associative part. "ab" has length 2, so its header is 0x05,
    // and its repeat is 0x00, index 0 in the string table. The empty string is 0x01 both times, as
    // it takes no place in that table.
    EXPECT_EQ(b, bytes({{0x09, 0x09, 0x01}, {0x06, 0x05}, text("ab"), {0x06, 0x00}, {0x06, 0x01}, {0x06, 0x01}}));
}

TEST(Amf3Writer, objects_of_one_class_share_traits_by_reference) {
    auto point = [](int x, int y) {
        auto p = Object::make("P");
        p->append("x", x);
        p->append("y", y);
        p->sealedCount = 2;
        return Value(p);
    };
    auto other = Object::make("P");  // same class, other sealed members: traits of its own
    other->append("z", 5);
    other->sealedCount = 1;
    const Bytes b = encode(Value(Array::make({point(1, 2), point(3, 4), Value(other)})));
    // 0x23 announces inline traits with two sealed members (2 * 16 + 3). The second point writes
    // 0x01, a reference to traits 0, followed by its values alone. The third object has one sealed
    // member, hence 0x13, and refers to the class name "P" as string 0.
    EXPECT_EQ(b, bytes({{0x09, 0x07, 0x01},
                        {0x0A, 0x23, 0x03}, text("P"), {0x03}, text("x"), {0x03}, text("y"), {0x04, 0x01, 0x04, 0x02},
                        {0x0A, 0x01, 0x04, 0x03, 0x04, 0x04},
                        {0x0A, 0x13, 0x00, 0x03}, text("z"), {0x04, 0x05}}));
}

TEST(Amf3Writer, an_object_held_twice_is_written_once_and_read_back_as_one_object) {
    auto shared = Object::make();
    shared->append("n", 1);
    const Bytes b = encode(Value(Array::make({Value(shared), Value(shared)})));
    // The array itself takes index 0 of the object table, so the shared object is index 1 and its
    // second appearance is 0x0A, 0x02 (1 shifted left, low bit clear).
    EXPECT_EQ(b, bytes({{0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03}, text("n"), {0x04, 0x01, 0x01}, {0x0A, 0x02}}));
    const Value back = decode(b);
    EXPECT_EQ(back[0].identity(), back[1].identity());
    back[0].asObject()->set("n", 2);
    EXPECT_EQ(*back[1]["n"].asInteger(), 2);
}

TEST(Amf3Writer, a_cycle_round_trips_and_the_decoded_graph_frees_itself) {
    auto parent = Object::make("Node");
    auto child = Object::make("Node");
    parent->append("child", child);
    // Back references close the loops without owning their target. Owning references here would
    // keep parent and child alive after the test.
    child->append("parent", Value::backReference(Value(parent)));
    child->append("self", Value::backReference(Value(child)));
    const Bytes b = encode(Value(parent));

    WeakRef<Object> watch;
    {
        const Value back = decode(b);
        EXPECT_TRUE(sameGraph(Value(parent), back));
        auto decodedChild = back["child"];
        EXPECT_EQ(decodedChild["parent"].identity(), back.identity());
        EXPECT_EQ(decodedChild["self"].identity(), decodedChild.identity());
        watch = back.asObject();
    }
    // Both Values of the inner scope are gone by now, so an object still alive would mean that the
    // reader had closed the cycle with an owning reference.
    EXPECT_TRUE(watch.expired());
}

TEST(Amf3Writer, an_array_collection_is_written_wrapped_and_read_back_as_the_plain_list) {
    const Value list(Array::make({1, 2}));
    const Bytes b = encode(makeArrayCollection(list));
    // 0x07 marks inline externalizable traits and 0x43 is the name length 33 shifted left plus 1.
    // The wrapped list follows as an ordinary array, and the reader drops the wrapper.
    EXPECT_EQ(b, bytes({{0x0A, 0x07, 0x43}, text("flex.messaging.io.ArrayCollection"), {0x09, 0x05, 0x01, 0x04, 0x01, 0x04, 0x02}}));
    const Value back = decode(b);
    EXPECT_TRUE(sameGraph(list, back));
}

TEST(Amf3Writer, values_the_reader_could_not_read_back_fail_with_an_error) {
    auto emptyName = Object::make();
    emptyName->append("", 1);
    auto emptyKey = Array::make();
    emptyKey->setMember("", 1);
    auto unknownExternal = Object::make("com.lumivane.Opaque");
    unknownExternal->externalizable = true;
    Value deep(Array::make());
    // The loop wraps an array that already exists, so the nesting ends up one level beyond
    // kAmf3MaxDepth.
    for (std::size_t i = 0; i < kAmf3MaxDepth; ++i) deep = Value(Array::make({deep}));

    struct Row { Value value; std::string message; };
    const Row rows[] = {
        {Value(emptyName), "an empty member name cannot be written in the dynamic part"},
        {Value(emptyKey), "an empty member name cannot be written in the associative part"},
        {Value(unknownExternal), "externalizable class \"com.lumivane.Opaque\" has no registered writer"},
        {deep, "containers nest deeper than 512"},
    };
    for (const auto& row : rows) {
        auto written = Amf3Writer().write(row.value);
        ASSERT_FALSE(written.ok()) << row.message;
        EXPECT_EQ(written.error->message, row.message);
        // A failed write must hand back no partial output, even when the error turns up deep
        // inside the graph.
        EXPECT_TRUE(written.bytes.empty());
    }
}
