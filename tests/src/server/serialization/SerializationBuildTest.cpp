/*
 * Exercises the mapper in its building direction, from untyped or typed data to records, lists and
 * dictionaries. fromObject() makes a new value, while copyFields() fills a target that already
 * exists; most tests call one of them and look at the result, the identity of held objects and the
 * captured trace. The tests separate what is merged in place from what is built anew, and errors
 * that reach the caller from errors that are swallowed. Options such as strict, arrayMergeBehavior
 * and the filters are set on the mapper before the call they should affect.
 */
#include "server/serialization/Serialization.h"

#include <gtest/gtest.h>

#include "core/record/BuiltinClasses.h"
#include "core/record/Coercion.h"
#include "platform/error/Error.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"
#include "src/server/serialization/MapperTestEnvironment.h"

using namespace lumi;
using namespace lumi::fixtures;

namespace {

using Members = std::vector<std::pair<std::string, Value>>;

// Takes a list rather than a map because the order of the members matters to some tests, such as
// the one where a fill stops halfway.
Value object(const Members& members) {
    auto o = Object::make();
    for (const auto& [k, v] : members) o->set(k, v);
    return Value(o);
}

Value list(std::vector<Value> elements) { return Value(Array::make(std::move(elements))); }

// env is declared before mapper, so the shared context already holds the fakes when the mapper is
// made and keeps them until it is gone.
class SerializationBuildTest : public ::testing::Test {
protected:
    test::MapperTestEnvironment env;
    Serialization mapper;
};

}  // namespace

TEST_F(SerializationBuildTest, untyped_plain_data_is_returned_as_it_is) {
    const Value data = object({{"a", 1}, {"nested", object({{"_type", "dataModel.Node"}})}});
    // sameAs checks that nothing was copied. The "_type" sits on a nested object and the top one
    // has none, so even that is left untouched.
    EXPECT_TRUE(mapper.fromObject(data).sameAs(data));
    EXPECT_TRUE(mapper.fromObject(Value(5)).sameAs(Value(5)));
    EXPECT_TRUE(mapper.fromObject(Value::null()).isNull());
}

TEST_F(SerializationBuildTest, a_typed_record_without_a_type_asked_is_copied_deeply) {
    auto source = std::make_shared<Machine>();
    source->count = 3;
    source->reward = std::make_shared<PrizeWheelPendingReward>();
    source->reward->label = "wheel";
    source->numbers = {1, 2};
    // No class is passed, so the source's own class decides what is built.
    auto copy = mapper.fromObject(Value(source)).asHost<Machine>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->count, 3);
    EXPECT_EQ(copy->numbers, (std::vector<int32_t>{1, 2}));
    ASSERT_NE(copy->reward, nullptr);
    EXPECT_NE(copy->reward, source->reward);
    EXPECT_EQ(copy->reward->label, "wheel");
    // The field is declared as PendingReward, but the copy follows the class of the value and
    // keeps the subclass.
    EXPECT_NE(std::dynamic_pointer_cast<PrizeWheelPendingReward>(copy->reward), nullptr);
}

TEST_F(SerializationBuildTest, a_record_held_by_a_field_is_merged_in_place_and_collections_are_replaced) {
    auto machine = std::make_shared<Machine>();
    auto held = std::make_shared<PendingReward>();
    held->id = 1;
    held->label = "keep";
    machine->reward = held;
    auto oldDictionary = Dictionary::make();
    machine->byId = oldDictionary;
    auto oldActions = Array::make();
    machine->actions = oldActions;
    machine->openedAt = Date{5};

    // Each field held something before the call. The record must survive as the same object, with
    // label untouched because the data does not name it, while the dictionary and the list are
    // swapped for new ones even though the data for them is empty.
    mapper.copyFields(object({{"reward", object({{"id", 2}})},
                              {"byId", object({})},
                              {"actions", list({})},
                              {"openedAt", 1000}}),
                      Value(machine));
    EXPECT_EQ(machine->reward, held);
    EXPECT_EQ(held->id, 2);
    EXPECT_EQ(held->label, "keep");
    EXPECT_NE(machine->byId, oldDictionary);
    EXPECT_NE(machine->actions, oldActions);
    EXPECT_EQ(machine->openedAt->ms, 1000);
}

TEST_F(SerializationBuildTest, an_empty_field_and_a_write_only_accessor_get_new_values) {
    auto machine = std::make_shared<Machine>();
    // reward is null here, so there is nothing to merge into and "_type" is free to choose the
    // subclass.
    mapper.copyFields(object({{"reward", object({{"_type", "dataModel.PrizeWheelPendingReward"}, {"spins", 3}})},
                              {"extra", object({{"_type", "com.vantrelgames.slots.MachineExtraInfo"}, {"theme", "gold"}})},
                              {"alias", "lucky"}}),
                      Value(machine));
    auto wheel = std::dynamic_pointer_cast<PrizeWheelPendingReward>(machine->reward);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->spins, 3);
    // The full name in the data is not registered. Only its short name, joined to the field's
    // package "dataModel.slots", leads to this class; the class of the same name in "dataModel"
    // would not fit the field.
    ASSERT_NE(machine->extra, nullptr);
    EXPECT_EQ(machine->extra->theme, "gold");  // found in the field's package
    EXPECT_EQ(machine->alias(), "lucky");
}

TEST_F(SerializationBuildTest, a_primitive_for_a_record_already_held_is_ignored) {
    auto machine = std::make_shared<Machine>();
    auto held = std::make_shared<PendingReward>();
    machine->reward = held;
    // 5 holds no fields to merge, so the held record stays and the mapper only writes a trace
    // line.
    mapper.copyFields(object({{"reward", 5}}), Value(machine));
    EXPECT_EQ(machine->reward, held);
    EXPECT_TRUE(env.trace.has("ignoring a primitive value for the field reward"));
}

TEST_F(SerializationBuildTest, replace_and_merge_of_lists) {
    struct Row { const char* behaviour; std::size_t length; std::vector<int> expected; };
    // Two elements are copied over five. REPLACE cuts the target to 2, while MERGE overwrites
    // positions 0 and 1 and keeps 3, 4, 5 behind them.
    const Row rows[] = {{"REPLACE", 2, {10, 20}}, {"MERGE", 5, {10, 20, 3, 4, 5}}};
    for (const auto& row : rows) {
        mapper.arrayMergeBehavior = row.behaviour;
        // Untyped, typed as numbers, and of records.
        auto plain = Array::make({1, 2, 3, 4, 5});
        mapper.copyFields(list({10, 20}), Value(plain));
        ASSERT_EQ(plain->size(), row.length) << row.behaviour;
        for (std::size_t i = 0; i < row.length; ++i) EXPECT_EQ(*plain->at(i).asInteger(), row.expected[i]) << row.behaviour;

        Value ints = BuiltinClasses::vectorOf(&BuiltinClasses::int32()).newInstance();
        ints.asVector()->ints() = {1, 2, 3, 4, 5};
        // The text "20" is coerced to the vector's element type, so both elements end up as
        // integers.
        mapper.copyFields(list({10, "20"}), ints);
        EXPECT_EQ(ints.asVector()->ints(), std::vector<int32_t>(row.expected.begin(), row.expected.end())) << row.behaviour;

        Value rewards = BuiltinClasses::vectorOf(&PendingReward::classInfo()).newInstance();
        for (int i = 0; i < 5; ++i) rewards.asVector()->objects().push_back(Value(std::make_shared<PendingReward>()));
        // Holding the old element keeps it alive, so its address cannot be reused by the new one
        // and the identity check below means something.
        auto first = rewards.asVector()->at(0);
        mapper.copyFields(list({object({{"id", 10}}), object({{"id", 20}})}), rewards);
        ASSERT_EQ(rewards.asVector()->size(), row.length) << row.behaviour;
        EXPECT_EQ(rewards.asVector()->at(1).asHost<PendingReward>()->id, 20);
        // Holds under MERGE too: for a typed list, merging concerns the positions beyond the new
        // data, not the elements that are overwritten.
        EXPECT_FALSE(rewards.asVector()->at(0).sameAs(first)) << "elements of a typed list are built anew";
    }
}

TEST_F(SerializationBuildTest, untyped_list_elements_are_merged_into_those_in_place_unless_replacing) {
    auto held = Object::make();
    held->set("keep", 1);
    auto target = Array::make({Value(held)});
    // No behaviour is set, so the default merge applies: the object in place gains "add" beside
    // "keep" and has two members.
    mapper.copyFields(list({object({{"add", 2}})}), Value(target));
    EXPECT_EQ(target->at(0).asObject(), held);
    EXPECT_EQ(held->size(), 2u);

    mapper.arrayMergeBehavior = Serialization::ARRAY_REPLACE;
    mapper.copyFields(list({object({{"add", 3}})}), Value(target));
    // With replacing on, the same position gets a new object and the held one is no longer used.
    EXPECT_NE(target->at(0).asObject(), held);
}

TEST_F(SerializationBuildTest, typed_list_elements_that_fail_or_are_of_another_class_are_dropped) {
    auto machine = std::make_shared<Machine>();
    // Four elements go in and three come out. The null is kept as a null entry, the record of the
    // wrong class is dropped without leaving a gap, and id 4 moves from index 3 to index 2.
    mapper.copyFields(object({{"rewards", list({object({{"id", 1}}), Value::null(),
                                                object({{"_type", "dataModel.slots.MachineExtraInfo"}}),
                                                object({{"id", 4}})})}}),
                      Value(machine));
    ASSERT_EQ(machine->rewards.size(), 3u);
    EXPECT_EQ(machine->rewards[0]->id, 1);
    EXPECT_EQ(machine->rewards[1], nullptr);
    EXPECT_EQ(machine->rewards[2]->id, 4);
}

TEST_F(SerializationBuildTest, an_interface_element_type_is_an_error_of_each_element) {
    Value rewards = BuiltinClasses::vectorOf(&IReward::classInfo()).newInstance();
    mapper.copyFields(list({object({{"spins", 1}}), Value::null()}), rewards);
    // The object fails because its element type is an interface, and it leaves no entry. The null
    // needs no instance and so becomes the only element, at index 0.
    ASSERT_EQ(rewards.asVector()->size(), 1u);
    EXPECT_TRUE(rewards.asVector()->at(0).isNull());
    EXPECT_TRUE(env.trace.has("swallowing serialization error from index 0 Error: Cannot create an instance of "
                              "dataModel.IReward: it is an interface"));
    // Named by its data, an implementing class is built.
    mapper.copyFields(list({object({{"_type", "dataModel.PrizeWheelPendingReward"}, {"spins", 2}})}), rewards);
    // The null left by the first fill sat at this index and has been overwritten.
    EXPECT_EQ(rewards.asVector()->at(0).asHost<PrizeWheelPendingReward>()->spins, 2);
}

TEST_F(SerializationBuildTest, game_actions_are_built_from_their_type_in_their_package) {
    // Both modes drop the unknown action and keep the other two; they differ in how the failure is
    // traced.
    for (bool strict : {true, false}) {
        mapper.strict = strict;
        // The strict message contains the lenient one as a part, so lines left from the strict
        // pass would let the lenient check succeed by themselves.
        env.trace.lines.clear();
        auto machine = std::make_shared<Machine>();
        mapper.copyFields(object({{"actions", list({object({{"type", "DealAction"}, {"card", 9}}),
                                                    object({{"type", "ShuffleAction"}}),
                                                    object({{"type", "HitAction"}, {"revision", 2}})})}}),
                          Value(machine));
        ASSERT_NE(machine->actions, nullptr);
        ASSERT_EQ(machine->actions->size(), 2u) << (strict ? "strict" : "lenient");
        auto deal = machine->actions->at(0).asHost<DealAction>();
        ASSERT_NE(deal, nullptr);
        EXPECT_EQ(deal->card, 9);
        // HitAction was third in the data; it is at index 1 because the unknown action took no
        // place.
        EXPECT_EQ(machine->actions->at(1).asHost<HitAction>()->revision, 2);
        const std::string notFound =
            "Could not find class \"dataModel.action.ShuffleAction\" on client for \"ShuffleAction\"";
        // Strict mode raises an error that the list fill catches and traces with the element's
        // index, so the other elements are still built.
        if (strict) EXPECT_TRUE(env.trace.has("swallowing serialization error from index 1 Error: " + notFound));
        else EXPECT_TRUE(env.trace.has(notFound));
    }
}

TEST_F(SerializationBuildTest, dictionaries_of_records_build_new_entries_and_merge_into_held_ones) {
    auto machine = std::make_shared<Machine>();
    mapper.copyFields(object({{"rewardsByKey", object({{"a", object({{"id", 1}})}, {"b", object({{"label", "x"}})}})},
                              {"byId", object({{"7", object({{"id", 7}})}, {"8", "not a record"}})}}),
                      Value(machine));
    ASSERT_EQ(machine->rewardsByKey.size(), 2u);
    EXPECT_EQ(machine->rewardsByKey["a"]->id, 1);
    EXPECT_EQ(machine->rewardsByKey["b"]->label, "x");
    ASSERT_NE(machine->byId, nullptr);
    // The dictionary is keyed by the data's member names, so the key is the text "7" and not the
    // number.
    EXPECT_EQ(machine->byId->get(Value("7")).asHost<PendingReward>()->id, 7);
    EXPECT_EQ(machine->byId->get(Value("8")).asHost<PendingReward>()->id, 0);  // built from a primitive: empty

    auto dict = Dictionary::make();
    auto held = std::make_shared<PendingReward>();
    held->label = "keep";
    dict->set(Value("k"), Value(held));
    // A bare Dictionary says nothing about its values, so the element class is passed along. The
    // entry at "k" is already held and is merged, which keeps its label.
    mapper.copyFields(object({{"k", object({{"id", 3}})}}), Value(dict), nullptr, &PendingReward::classInfo());
    EXPECT_EQ(held->id, 3);
    EXPECT_EQ(held->label, "keep");
}

TEST_F(SerializationBuildTest, json_creators_are_built_from_the_raw_value) {
    auto machine = std::make_shared<Machine>();
    mapper.copyFields(object({{"version", "1.2.3"}}), Value(machine));
    ASSERT_NE(machine->version, nullptr);
    EXPECT_EQ(machine->version->text, "1.2.3");
    // created is 1 only in the constructor that takes a raw value, so this proves the text went
    // through it and was not set as a field.
    EXPECT_EQ(machine->version->created, 1);

    auto other = std::make_shared<Version>(Value("2.0.0"));
    mapper.copyFields(object({{"version", Value(other)}}), Value(machine));  // an instance: merged into the held one
    EXPECT_EQ(machine->version->text, "2.0.0");

    mapper.copyFields(object({{"version", "3.0.0"}}), Value(machine));  // a raw value: a new instance
    EXPECT_EQ(machine->version->text, "3.0.0");
    EXPECT_NE(machine->version, other);

    // Asking for a Version from another Version does not copy the fields. The source first writes
    // itself as its jsonValue, "2.0.0", and the result is built from that.
    auto fromWriter = mapper.fromObject(Value(other), &Version::classInfo()).asHost<Version>();
    ASSERT_NE(fromWriter, nullptr);
    EXPECT_EQ(fromWriter->text, "2.0.0");  // given other's jsonValue
}

TEST_F(SerializationBuildTest, transient_and_injected_fields_are_never_copied_from_a_typed_source) {
    auto source = std::make_shared<Machine>();
    source->secret = 5;
    source->session = std::make_shared<Session>();
    source->service = std::make_shared<PendingReward>();
    // An ordinary field set beside the excluded ones; finding it in the copy shows that the copy
    // took place and the others were left out on purpose.
    source->count = 1;
    auto copy = mapper.fromObjectAs<Machine>(Value(source));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->count, 1);
    EXPECT_EQ(copy->secret, 0);
    EXPECT_EQ(copy->session, nullptr);
    EXPECT_EQ(copy->service, nullptr);
}

TEST_F(SerializationBuildTest, class_and_byte_array_fields) {
    auto machine = std::make_shared<Machine>();
    auto bytes = ByteArray::fromText("raw");
    mapper.copyFields(object({{"rewardClass", "com.vantrelgames.common.PendingReward"}, {"blob", Value(bytes)}}),
                      Value(machine));
    // The package in the data is not the registered one; the short name PendingReward is looked up
    // in the field's package "dataModel". Comparing pointers is enough because each class has one
    // ClassInfo.
    EXPECT_EQ(machine->rewardClass, &PendingReward::classInfo());
    ASSERT_NE(machine->blob, nullptr);
    // Byte arrays are copied, so later changes to the source's bytes do not reach the record.
    EXPECT_NE(machine->blob, bytes);
    EXPECT_EQ(machine->blob->view(), "raw");
    // A class name that leads to no class is an error for the caller, as the mapper is strict
    // unless told otherwise.
    EXPECT_THROW(mapper.copyFields(object({{"rewardClass", "NoPackage"}}), Value(machine)), Error);
}

TEST_F(SerializationBuildTest, strict_errors_reach_the_caller_and_lenient_ones_leave_a_partly_filled_record) {
    // The order is the point: count comes before the unknown class and label after it, so a fill
    // that stops at the error sets 3 and never reaches "late".
    const Value data = object({{"count", 3}, {"extra", object({{"_type", "a.Gone"}})}, {"label", "late"}});
    EXPECT_THROW(mapper.fromObject(data, &Machine::classInfo()), Error);

    mapper.strict = false;
    auto machine = mapper.fromObjectAs<Machine>(data);
    // Lenient mode returns the record it had begun, so a caller gets a non-null result that may be
    // incomplete.
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->count, 3);
    EXPECT_EQ(machine->label, "seven");  // the fill stopped at the error
    EXPECT_TRUE(env.trace.has("swallowing serialization error. to: [object Machine] from: [object Object] Error: "));
}

TEST_F(SerializationBuildTest, an_error_in_a_collection_fill_leaves_the_packages_and_the_stack_as_before) {
    Serialization stacked(false, true, true);
    // Given without a dot but listed as "dataModel.", because the mapper stores packages ready to
    // be put in front of a name.
    stacked.addDefaultPackage("dataModel");
    std::vector<std::string> packagesDuringFill;
    // The filter serves as a probe: it runs in the middle of the fill and records the packages in
    // force there, then returns the value unchanged.
    stacked.filter = [&](const Value& v) {
        packagesDuringFill = stacked.defaultPackages();
        return v;
    };
    auto looped = Object::make();
    looped->set("_type", "dataModel.Node");
    looped->set("payload", Value::backReference(Value(looped)));
    // The 1 comes first so that the filter runs, and takes its snapshot, before the looped record
    // fails.
    const Value data = object({{"events", list({1, Value(looped)})}});
    EXPECT_THROW(stacked.copyFields(data, Value(std::make_shared<Machine>())), Error);
    // While events is filled, the field's own package stands before the default one and is
    // therefore the first in the list.
    EXPECT_EQ(packagesDuringFill, (std::vector<std::string>{"dataModel.event.", "dataModel."}));
    // The field's package must be taken off again on the error path as well; otherwise later calls
    // on the same mapper would look up names in the wrong package.
    EXPECT_EQ(stacked.defaultPackages(), std::vector<std::string>{"dataModel."});
    EXPECT_EQ(stacked.stackDepth(), 0u);
}

TEST_F(SerializationBuildTest, value_hooks_of_untyped_and_typed_elements) {
    std::vector<std::string> converted;
    // The hook always answers 3, whatever the expression, so the tests check which text reaches it
    // and where its answer goes.
    mapper.convertStringToNumber = [&](std::string_view s) {
        converted.emplace_back(s);
        return 3.0;
    };
    auto target = Array::make();
    mapper.copyFields(list({"!(1+2)", "plain", Value::null()}), Value(target));
    // Only a text starting with "!" is converted, and the hook gets it without that mark. "plain"
    // never reaches the hook.
    EXPECT_EQ(converted, std::vector<std::string>{"(1+2)"});
    EXPECT_EQ(*target->at(0).asNumber(), 3);
    EXPECT_EQ(*target->at(1).asString(), "plain");
    EXPECT_TRUE(target->at(2).isNull());

    // Doubles whatever it is given, so a value that passed through it can be told from one that
    // did not.
    mapper.filter = [](const Value& v) { return v.isNull() ? Value("was null") : Value(Coercion::toNumber(v) * 2); };
    mapper.stringFilter = [](std::string_view s) { return "!" + std::string(s); };
    mapper.copyFields(list({Value::null(), "(5)"}), Value(target));
    EXPECT_EQ(*target->at(0).asString(), "was null");  // the filter sees null too
    // The string filter runs before the check for "!", so its output can turn a plain text into an
    // expression. The result is 3 and not 6, which shows that the general filter does not run on a
    // converted text.
    EXPECT_EQ(*target->at(1).asNumber(), 3);            // filtered to "!(5)", then converted

    Value names = BuiltinClasses::vectorOf(&BuiltinClasses::string()).newInstance();
    Value numbers = BuiltinClasses::vectorOf(&BuiltinClasses::number()).newInstance();
    mapper.stringFilter = nullptr;
    mapper.copyFields(list({4}), names);
    mapper.copyFields(list({4}), numbers);
    // Were the filter applied, 4 would have become "8".
    EXPECT_EQ(*names.asVector()->at(0).asString(), "4");   // no filter for texts
    // Here the same 4 is doubled, since the element type is a number.
    EXPECT_EQ(*numbers.asVector()->at(0).asNumber(), 8);   // the filter for the rest
}

TEST_F(SerializationBuildTest, the_kept_stack_names_the_key_written_at_each_level) {
    Serialization stacked(false, true, true);
    std::vector<std::vector<std::string>> keysAtFilter;
    stacked.filter = [&](const Value& v) {
        std::vector<std::string> keys;
        // Only the first stackDepth() entries are in use; the vector itself can be longer because
        // entries stay in it after their level ends.
        for (std::size_t i = 0; i < stacked.stackDepth(); ++i) keys.push_back(Coercion::toText(stacked.stack()[i]->fieldKey));
        // current() is the deepest entry in use, the same one the last index gives.
        EXPECT_EQ(stacked.current(), stacked.stack()[stacked.stackDepth() - 1]);
        keysAtFilter.push_back(keys);
        return v;
    };
    auto machine = std::make_shared<Machine>();
    stacked.copyFields(object({{"events", list({1, list({"x", "y"})})}}), Value(machine));
    // The data is {"events": [1, ["x", "y"]]}. The 1 is seen at events, 0; x and y sit in the
    // inner list at index 1, so they are seen at events, 1, 0 and events, 1, 1.
    const std::vector<std::vector<std::string>> expected = {{"events", "0"}, {"events", "1", "0"}, {"events", "1", "1"}};
    EXPECT_EQ(keysAtFilter, expected);
    EXPECT_EQ(stacked.stackDepth(), 0u);
    // The depth is back to 0, yet the three entries for the record, its list and the inner list
    // remain and still refer to their targets.
    ASSERT_EQ(stacked.stack().size(), 3u);
    EXPECT_TRUE(stacked.stack()[0]->toObject.sameAs(Value(machine)));
    EXPECT_EQ(stacked.current(), nullptr);
    stacked.disposeStack();
    // disposeStack() clears what the entries refer to but keeps the entries. Without that call the
    // stack goes on holding the last machine.
    EXPECT_TRUE(stacked.stack()[0]->toObject.isUndefined());
    EXPECT_EQ(stacked.stack().size(), 3u);
}

TEST_F(SerializationBuildTest, plain_copy_mode_makes_plain_objects_and_arrays_only) {
    // The first argument turns on plain copying, in which "_type" is an ordinary member and no
    // class is built from it.
    Serialization copier(true);
    auto record = std::make_shared<Machine>();
    Value ints = BuiltinClasses::vectorOf(&BuiltinClasses::int32()).newInstance();
    ints.asVector()->ints() = {1, 2};
    const Value data = object({{"_type", "dataModel.Machine"}, {"record", Value(record)}, {"when", Value(Date{5})},
                               {"ints", ints}, {"nested", object({{"_type", "dataModel.Node"}, {"name", "n"}})}});
    const Value copy = copier.fromObject(data);
    auto o = copy.asObject();
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o, data.asObject());
    // A record comes out as an empty plain object, since its fields are not read in this mode. A
    // Date does the same.
    EXPECT_TRUE(o->get("record").asObject() && o->get("record").asObject()->empty());
    EXPECT_TRUE(o->get("when").asObject() && o->get("when").asObject()->empty());
    ASSERT_NE(o->get("ints").asArray(), nullptr);
    // A typed vector becomes a plain Array with the same number of elements.
    EXPECT_EQ(o->get("ints").asArray()->size(), 2u);
    EXPECT_EQ(*o->get("nested")["name"].asString(), "n");
    EXPECT_EQ(*o->get("_type").asString(), "dataModel.Machine");
    EXPECT_TRUE(copier.fromObject(Value("text")).sameAs(Value("text")));
    // Even with two "_type" members in the data, no class name was looked up.
    EXPECT_TRUE(env.registry.lookups.empty());

    auto target = Array::make();  // a direct copy without a type goes by key, lists included
    copier.copyFields(object({{"1", "b"}, {"0", "a"}, {"name", "n"}}), Value(target));
    // "1" and "0" are taken as positions, whatever order they come in, so the length is 2. "name"
    // is not an index and becomes a member that does not count towards the length.
    EXPECT_EQ(target->size(), 2u);
    EXPECT_EQ(*target->member("name").asString(), "n");
}

TEST_F(SerializationBuildTest, keys_holding_a_dot_name_no_field_unless_a_renaming_is_registered) {
    auto machine = std::make_shared<Machine>();
    const Value data = object({{"count", 2}, {"label.text", "dotted"}, {".hidden", 1}});
    // The mapper is strict, yet the dotted keys raise no error: a typed target passes over them
    // and still fills count.
    mapper.copyFields(data, Value(machine));
    EXPECT_EQ(machine->count, 2);
    EXPECT_EQ(machine->label, "seven");

    auto plain = Object::make();
    mapper.copyFields(data, Value(plain));  // open targets keep every key under its own name
    EXPECT_EQ(*plain->get("label.text").asString(), "dotted");

    // A renaming belongs to a set of keys and not to a class, so it applies to any data with the
    // same signature as this object. It maps "label.text" to the field label, and an empty name
    // drops the key.
    SerializationContext::shared().registerFieldRenaming(Serialization::keySetSignature(data),
                                                         {{"label.text", "label"}, {"count", ""}});
    auto renamed = std::make_shared<Machine>();
    mapper.copyFields(data, Value(renamed));
    EXPECT_EQ(renamed->label, "dotted");
    // 7 is the field's initial value; the 2 from the data was never written.
    EXPECT_EQ(renamed->count, 7);  // mapped to nothing: skipped

    auto crowded = Object::make();
    crowded->set("a.b", 1);
    // With "a.b" this makes 100 keys. Data that large with a dotted key is refused for a typed
    // target instead of being filled.
    for (int i = 0; i < 99; ++i) crowded->set(std::string("k").append(std::to_string(i)), i);
    EXPECT_THROW(mapper.copyFields(Value(crowded), Value(std::make_shared<Machine>())), Error);
}

TEST_F(SerializationBuildTest, values_that_contain_themselves_or_nest_too_deeply_are_errors_not_crashes) {
    auto looped = Object::make();
    looped->set("next", Value::backReference(Value(looped)));
    // The loop has no end, so the mapper has to stop by itself and report an error before the call
    // stack runs out.
    EXPECT_THROW(mapper.fromObject(Value(looped), &Node::classInfo()), Error);

    Value deep = object({{"name", "bottom"}});
    // 400 wrappers around the bottom object give 401 nested levels, well past the limit of 256.
    for (int i = 0; i < 400; ++i) deep = object({{"next", deep}});
    EXPECT_THROW(mapper.fromObject(deep, &Node::classInfo()), Error);

    mapper.strict = false;
    auto top = mapper.fromObjectAs<Node>(deep);
    // Walks the chain that was built: 256 filled nodes and one empty node where the error stopped
    // the fill. The remaining 144 levels of the data, with the name "bottom", are lost.
    std::size_t length = 0;
    for (auto n = top; n; n = n->next) ++length;
    EXPECT_EQ(length, 257u);  // the node at the level too deep is left empty
    EXPECT_TRUE(env.trace.has("nests deeper than 256 levels"));
}
