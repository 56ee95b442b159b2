/*
 * Checks how Serialization turns typed records, lists and dictionaries into plain values, and how
 * disposeObject takes such trees apart. The write tests pass a value to toObject and read the
 * result back through the plain object interface. The disposal tests keep their own pointers to
 * inner nodes, because afterwards the outer containers no longer lead to them. Disposal errors do
 * not reach the caller but land in env.errors.reports, which the tests inspect. getAsPercent is
 * checked on its own at the end.
 */
#include "server/serialization/Serialization.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/record/ClassValue.h"
#include "core/record/Coercion.h"
#include "platform/error/Error.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"
#include "src/server/serialization/MapperTestEnvironment.h"

using namespace lumi;
using namespace lumi::fixtures;

namespace {

class SerializationWriteTest : public ::testing::Test {
protected:
    test::MapperTestEnvironment env;
    Serialization mapper;
};

std::shared_ptr<PendingReward> reward(int id, std::string label) {
    auto r = std::make_shared<PendingReward>();
    r->id = id;
    r->label = std::move(label);
    return r;
}

}  // namespace

TEST_F(SerializationWriteTest, a_record_is_written_as_a_plain_object_by_its_fields) {
    auto machine = std::make_shared<Machine>();
    machine->count = 3;
    machine->openedAt = Date{1500000000000.0};
    // A class reference and a function have no plain form of their own; they come back as text
    // below, the class by its qualified name and the function by its source.
    machine->rewardClass = &PendingReward::classInfo();
    machine->onSpin = std::make_shared<FunctionValue>(nullptr, "function onSpin() {}");
    machine->reward = reward(1, "inner");
    machine->numbers = {4, 5};
    machine->secret = 9;
    machine->session = std::make_shared<Session>();
    machine->service = reward(2, "injected");
    machine->byId = Dictionary::make();
    machine->byId->set(Value(7), Value(reward(7, "seven")));
    machine->byId->set(Value("none"), Value::null());

    const Value written = mapper.toObject(Value(machine));
    auto o = written.asObject();
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->has("_type"));
    EXPECT_EQ(*o->get("count").asInteger(), 3);
    EXPECT_EQ(*o->get("openedAt").asNumber(), 1500000000000.0);
    EXPECT_EQ(*o->get("rewardClass").asString(), "dataModel.PendingReward");
    EXPECT_EQ(*o->get("onSpin").asString(), "function onSpin() {}");
    EXPECT_EQ(*o->get("doubled").asInteger(), 6);  // read-only accessors are written
    EXPECT_EQ(*o->get("level").asInteger(), 1);
    for (const char* left : {"secret", "session", "service", "instances", "alias"}) EXPECT_FALSE(o->has(left)) << left;
    EXPECT_TRUE(o->get("extra").isNull());
    EXPECT_TRUE(o->get("note").isNull());

    auto inner = o->get("reward").asObject();
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->has("_type"));  // a record field's value names no class
    EXPECT_EQ(*inner->get("label").asString(), "inner");
    ASSERT_NE(o->get("numbers").asArray(), nullptr);
    EXPECT_EQ(*o->get("numbers")[1].asInteger(), 5);

    auto byId = o->get("byId").asObject();
    ASSERT_NE(byId, nullptr);
    auto seven = byId->get("7").asObject();
    ASSERT_NE(seven, nullptr);
    // The same record class appears without _type under the reward field and with it here, inside
    // a dictionary held by a record.
    EXPECT_EQ(*seven->get("_type").asString(), "PendingReward");  // first, then the fields
    EXPECT_EQ(seven->members()[0].first, "_type");
    EXPECT_EQ(*seven->get("label").asString(), "seven");
    EXPECT_TRUE(byId->get("none").isNull());
}

TEST_F(SerializationWriteTest, lists_and_dictionaries_are_written_element_by_element) {
    auto dict = Dictionary::make();
    dict->set(Value("when"), Value(Date{86400000}));
    dict->set(Value("cls"), ClassValue::of(Node::classInfo()));
    dict->set(Value("n"), Value(2));
    // The filter multiplies by ten: 2 is written as 20, while the date stays 86400000 and the
    // class name stays text, so neither of those goes through it.
    mapper.filter = [](const Value& v) { return Value(Coercion::toNumber(v) * 10); };
    const Value written = mapper.toObject(Value(dict));
    EXPECT_EQ(*written["when"].asNumber(), 86400000);
    EXPECT_EQ(*written["cls"].asString(), "dataModel.Node");
    EXPECT_EQ(*written["n"].asNumber(), 20);  // primitives pass the filter

    auto records = Array::make({Value(reward(1, "a")), Value::null()});
    // Two elements are written into a target of three, so its size stays 3 and the third slot is
    // left over.
    const Value plain = mapper.toObject(Value(records), Value(Array::make({0, 0, 0})));
    ASSERT_NE(plain.asArray(), nullptr);
    EXPECT_EQ(plain.asArray()->size(), 3u);  // written into the given array
    EXPECT_FALSE(plain[0].asObject()->has("_type"));
    EXPECT_TRUE(plain[1].isNull());
    EXPECT_TRUE(mapper.toObject(Value::null()).isNull());
}

TEST_F(SerializationWriteTest, writing_a_record_that_contains_itself_is_an_error) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->next = b;
    b->next = a;
    // Writing follows next from a to b and back to a, which would not end by itself, so toObject
    // has to throw.
    EXPECT_THROW(mapper.toObject(Value(a)), Error);
    b->next = nullptr;  // let the pair go
    EXPECT_NO_THROW(mapper.toObject(Value(a)));
}

TEST_F(SerializationWriteTest, disposal_empties_a_decoded_tree_depth_first) {
    auto bytes = ByteArray::fromText("kept");
    auto innerObject = Object::make();
    innerObject->set("b", "text");
    auto innerList = Array::make({1, Value(innerObject)});
    auto entry = Object::make();
    entry->set("x", 1);
    auto dict = Dictionary::make();
    dict->set(Value("k"), Value(entry));
    auto top = Object::make();
    top->set("a", Value(innerList));
    top->set("bytes", Value(bytes));
    top->set("dict", Value(dict));
    // The object refers back to itself, so disposal must come to an end on a tree with a loop and
    // still clear this member.
    top->set("self", Value::backReference(Value(top)));

    Serialization::disposeObject(Value(top));
    for (const char* key : {"a", "bytes", "dict", "self"}) EXPECT_TRUE(top->get(key).isNull()) << key;
    // Lists and dictionaries end differently: the list nested in the object keeps its two slots,
    // both null, while the dictionary loses its entries.
    EXPECT_EQ(innerList->size(), 2u);
    EXPECT_TRUE(innerList->at(0).isNull() && innerList->at(1).isNull());
    EXPECT_TRUE(innerObject->get("b").isNull());
    EXPECT_EQ(dict->size(), 0u);
    EXPECT_TRUE(entry->get("x").isNull());
    // Just the reference to the byte array is dropped; its contents stay usable for another
    // holder.
    EXPECT_EQ(bytes->view(), "kept");
    EXPECT_TRUE(env.errors.reports.empty());
    EXPECT_NO_THROW(Serialization::disposeObject(Value::null()));
}

TEST_F(SerializationWriteTest, disposal_empties_the_writable_fields_of_records) {
    auto machine = std::make_shared<Machine>();
    auto held = reward(4, "held");
    machine->reward = held;
    machine->rewards = {reward(5, "listed")};
    // A second pointer taken before disposal, since the rewards list is empty afterwards and could
    // not lead to the record.
    auto listed = machine->rewards[0];
    machine->label = "text";
    // instances is static and belongs to no single record; disposal must leave it at 3, and the
    // last line resets it to 0 for later tests.
    Machine::instances = 3;
    Serialization::disposeObject(Value(machine));
    EXPECT_EQ(machine->reward, nullptr);
    EXPECT_EQ(held->id, 0);
    EXPECT_EQ(held->label, "");
    EXPECT_TRUE(machine->rewards.empty());
    EXPECT_EQ(listed->label, "");
    EXPECT_EQ(Machine::instances, 3);
    Machine::instances = 0;
}

TEST_F(SerializationWriteTest, a_disposal_error_stops_only_its_value_and_is_reported) {
    auto fragile = std::make_shared<Fragile>();
    fragile->first = "gone";
    auto after = Object::make();
    after->set("x", 1);
    // The failing record stands first in the list, so the emptied object after it proves that
    // disposal went on.
    Serialization::disposeObject(Value(Array::make({Value(fragile), Value(after)})));
    EXPECT_EQ(fragile->first, "");
    EXPECT_TRUE(after->get("x").isNull());
    ASSERT_EQ(env.errors.reports.size(), 1u);
    const auto& report = env.errors.reports[0];
    EXPECT_EQ(report.name, "Serialization::disposeObject error");
    EXPECT_EQ(report.message, "a fragile node cannot be emptied");
    EXPECT_FALSE(report.stackTrace.empty());
    // first is emptied before node fails, so the report names node as the field; index stays null
    // because the failure happened at a field and not at a list element.
    EXPECT_EQ(*report.details["field"].asString(), "node");
    EXPECT_TRUE(report.details["index"].isNull());
    EXPECT_EQ(*report.details["field_names"].asString(), "first, node");
}

TEST_F(SerializationWriteTest, disposal_of_a_value_nested_too_deeply_is_reported_not_a_crash) {
    Value deep = Value(Array::make());
    // Builds 1001 arrays inside one another, far past the limit of 256 named in the message.
    for (int i = 0; i < 1000; ++i) deep = Value(Array::make({deep}));
    Serialization::disposeObject(deep);
    ASSERT_EQ(env.errors.reports.size(), 1u);
    EXPECT_NE(env.errors.reports[0].message.find("deeper than 256"), std::string::npos);
    EXPECT_TRUE(env.errors.reports[0].details["index"].isNull());  // stopped before its first element
    EXPECT_TRUE(deep[0].isNull());
}

TEST_F(SerializationWriteTest, percentages) {
    struct Row { Value in; double expected; };
    // A percent sign is required at the end: "50" and the number 50 give NaN, while "50%" gives
    // 0.5. Blanks around the number are accepted, and a lone sign counts as 0.
    const Row rows[] = {
        {Value("50%"), 0.5}, {Value("50"), NAN}, {Value("%"), 0},     {Value(" 12.5 %"), 0.125},
        {Value("5%0%"), NAN}, {Value("abc%"), NAN}, {Value(50), NAN},  {Value::null(), NAN},
    };
    for (const auto& row : rows) {
        const double got = Serialization::getAsPercent(row.in);
        if (std::isnan(row.expected)) EXPECT_TRUE(std::isnan(got)) << Coercion::toText(row.in);
        else EXPECT_DOUBLE_EQ(got, row.expected) << Coercion::toText(row.in);
    }
    EXPECT_DOUBLE_EQ(Serialization::getAsPercent(Value("50%")), 0.5);  // again, from the cache
}
