/*
 * Fixes the rules of the dynamic Value type: typed reads that fail softly, exact integers, and
 * containers shared by handle. Copying a Value copies the handle, so a change through one copy is
 * seen through the other, and only shallowCopy separates them. Back references are the non-owning
 * counterpart, which lets parent links exist without keeping a cycle alive. Host objects follow
 * the same ownership rules but are read back by their C++ class.
 */
#include "platform/value/Value.h"

#include <gtest/gtest.h>

#include "platform/value/Array.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"
#include "platform/value/WeakRef.h"

using namespace lumi;

TEST(Value, accessors_report_a_mismatch_instead_of_failing) {
    Value s("text");
    EXPECT_FALSE(s.asBool());
    EXPECT_FALSE(s.asNumber());
    EXPECT_EQ(s.asObject(), nullptr);
    // Indexing something that is not a container gives undefined, so a chain of lookups needs no
    // check at every step.
    EXPECT_TRUE(s["member"].isUndefined());
    EXPECT_TRUE(s[3].isUndefined());
    EXPECT_EQ(*s.asString(), "text");

    Value undefined;
    EXPECT_TRUE(undefined.isNullish());
    EXPECT_TRUE(Value(nullptr).isNullish());
    // Zero is a real value; just null and undefined count as nullish.
    EXPECT_FALSE(Value(0).isNullish());
}

TEST(Value, integers_keep_precision_beyond_32_bits) {
    const int64_t chips = 9007199254740993LL;  // 2^53 + 1: not representable as a double
    Value v(chips);
    EXPECT_EQ(v.kind(), ValueKind::Integer);
    // A detour through double would round this to 9007199254740992, so equality shows the integer
    // is stored as such.
    EXPECT_EQ(*v.asInteger(), chips);
    // A double converts only when it is whole and in range: 2.0 gives 2, while 2.5 and 1e300 give
    // no value.
    EXPECT_EQ(*Value(2.0).asInteger(), 2);
    EXPECT_FALSE(Value(2.5).asInteger());
    EXPECT_FALSE(Value(1e300).asInteger());
    EXPECT_DOUBLE_EQ(*Value(7).asNumber(), 7.0);
    // Sameness compares numbers across kinds, so the integer 1 equals the double 1.0.
    EXPECT_TRUE(Value(1).sameAs(Value(1.0)));
}

TEST(Value, containers_are_shared_between_copies) {
    auto obj = Object::make("Spin");
    Value a(obj);
    Value b = a;
    b.asObject()->set("balance", 100);
    EXPECT_EQ(*a["balance"].asInteger(), 100);
    EXPECT_EQ(a.asObject()->className, "Spin");
    EXPECT_TRUE(a.sameAs(b));
    // A container is the same only as itself, so a copy with equal members does not count.
    EXPECT_FALSE(a.sameAs(a.shallowCopy()));

    auto arr = Array::make({1, "two"});
    Value list(arr);
    EXPECT_EQ(*list[1].asString(), "two");
    EXPECT_TRUE(list[2].isUndefined());
}

TEST(Value, object_keeps_member_order_and_replaces_in_place) {
    auto o = Object::make();
    o->set("b", 1);
    o->set("a", 2);
    // Setting an existing name keeps its first position, so the order stays b, a, with b now 3.
    o->set("b", 3);
    ASSERT_EQ(o->size(), 2u);
    EXPECT_EQ(o->members()[0].first, "b");
    EXPECT_EQ(*o->members()[0].second.asInteger(), 3);
    EXPECT_TRUE(o->remove("b"));
    // Removing a name that is not there returns false and changes nothing.
    EXPECT_FALSE(o->remove("b"));
    EXPECT_EQ(o->members()[0].first, "a");
}

TEST(Value, back_reference_does_not_keep_a_cycle_alive) {
    WeakRef<Object> watch;
    {
        auto parent = Object::make();
        auto child = Object::make();
        // The child's link to its parent is the one that must not own. With two owning links the
        // pair would keep each other alive and the watch would not expire.
        child->set("parent", Value::backReference(Value(parent)));
        parent->set("child", Value(child));
        watch = parent;
        Value root(parent);
        EXPECT_TRUE(root["child"]["parent"].sameAs(root));
        EXPECT_EQ(root["child"]["parent"].kind(), ValueKind::Object);
        // The link reads like an ordinary object and is the same as its target; this flag tells
        // the two apart.
        EXPECT_TRUE(root["child"]["parent"].isBackReference());
    }
    EXPECT_TRUE(watch.expired());
}

TEST(Value, back_reference_to_a_freed_target_reads_as_null) {
    Value ref;
    {
        Value target(Object::make());
        // The target dies with the block, since the back reference does not hold it. From then on
        // it reads as null, and lookups through it as undefined.
        ref = Value::backReference(target);
    }
    EXPECT_TRUE(ref.isNull());
    EXPECT_EQ(ref.asObject(), nullptr);
    EXPECT_TRUE(ref["x"].isUndefined());
}

TEST(Value, dictionary_keys_compare_by_identity) {
    auto dict = Dictionary::make();
    Value k1(Object::make());
    Value k2(Object::make());
    dict->set(k1, "first");
    dict->set(k2, "second");
    dict->set("name", 5);
    EXPECT_EQ(*dict->get(k1).asString(), "first");
    EXPECT_EQ(*dict->get(k2).asString(), "second");
    EXPECT_EQ(*dict->get(Value("name")).asInteger(), 5);
    // A new empty object looks like the other keys but is a different one, so nothing is found.
    // String keys, by contrast, match by their text.
    EXPECT_TRUE(dict->get(Value(Object::make())).isUndefined());
}

TEST(Value, typed_vector_reads_elements_as_values) {
    auto v = TypedVector::make(TypedVector::ElementType::Uint);
    v->uints() = {1, 4294967295u};
    Value vec(v);
    EXPECT_EQ(vec.kind(), ValueKind::Vector);
    // The largest 32-bit unsigned value comes back positive, as the wider integer holds it without
    // wrapping to -1.
    EXPECT_EQ(*v->at(1).asInteger(), 4294967295LL);
    EXPECT_TRUE(v->at(2).isUndefined());
}

namespace {
struct Marker : HostObject {
    int n = 0;
};
// Unrelated to Marker apart from the base, so asking for it shows that a read with the wrong class
// gives null.
struct OtherMarker : HostObject {};
}  // namespace

TEST(Value, host_object_is_held_by_identity_and_read_back_by_class) {
    auto marker = std::make_shared<Marker>();
    Value v(marker);
    EXPECT_EQ(v.kind(), ValueKind::Host);
    EXPECT_EQ(v.asHost<Marker>(), marker);
    EXPECT_EQ(v.asHost<OtherMarker>(), nullptr);
    EXPECT_EQ(v.asObject(), nullptr);
    EXPECT_TRUE(v.sameAs(Value(marker)));
    EXPECT_FALSE(v.sameAs(Value(std::make_shared<Marker>())));
    // Unlike an Object, a host object is not duplicated by shallowCopy; the copy refers to the
    // same instance.
    EXPECT_TRUE(v.shallowCopy().sameAs(v));
    // An empty pointer becomes a null Value instead of a host value with nothing in it.
    EXPECT_TRUE(Value(std::shared_ptr<Marker>()).isNull());
}

TEST(Value, back_reference_to_a_host_object_does_not_own_it) {
    Value ref;
    {
        Value target(std::make_shared<Marker>());
        ref = Value::backReference(target);
        // While the target lives, the reference gives the host object back by class. After the
        // block it reads as null.
        EXPECT_NE(ref.asHost<Marker>(), nullptr);
    }
    EXPECT_TRUE(ref.isNull());
}
