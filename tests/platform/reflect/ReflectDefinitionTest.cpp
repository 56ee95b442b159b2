/*
 * Builds objects from JSON definitions that name a class, its constructor arguments and its
 * params, and checks the result through the typed pointers behind the registry's values.
 * Definitions may stand inside params or in a list property, where finished objects are accepted
 * too. The refusals matter as much: a wrong element must leave the old list in place, and nesting
 * has a limit. Each test starts with a fresh registry from the fixture.
 */
#include "platform/reflect/ReflectDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"

using namespace lumi;

namespace {

// A second group, so that a class can be registered and still be out of reach for definitions read
// under kLayoutElements.
constexpr ReflectGroup kOther{"other"};

struct Item {
    // Not registered as a property, so a value other than 0 shows that the constructor argument
    // arrived.
    double weight = 0;
    std::string label;
    std::shared_ptr<Item> inner;
};
struct Shelf {
    std::vector<std::shared_ptr<Item>> items;
};
struct Secret {};

class ReflectDefinitionTest : public ::testing::Test {
protected:
    ReflectDefinitionTest() {
        registry.add(ReflectClassBuilder<Item>("test.Item")
                         .group(kLayoutElements)
                         .constructor<>()
                         .constructor([](double weight) {
                             auto item = std::make_shared<Item>();
                             item->weight = weight;
                             return item;
                         })
                         .field("label", &Item::label)
                         .field("inner", &Item::inner));
        registry.add(ReflectClassBuilder<Shelf>("test.Shelf").group(kLayoutElements).constructor<>().field("items", &Shelf::items));
        registry.add(ReflectClassBuilder<Secret>("test.Secret").group(kOther).constructor<>());
    }
    static Value json(std::string_view text) { return json::parse(text).value; }
    ReflectRegistry registry;
};

TEST_F(ReflectDefinitionTest, a_definition_makes_its_object_with_arguments_and_params_nested_ones_first) {
    const ReflectResult made = ReflectDefinition::create(registry, kLayoutElements, json(R"(
        {"cls": "test.Item", "constructorParams": [{"value": 2.5}],
         "params": {"label": "top", "inner": {"cls": "test.Item", "params": {"label": "inside"}}}})"));
    ASSERT_TRUE(made.ok()) << made.message();
    const auto item = registry.cast<Item>(made.value());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->weight, 2.5);
    EXPECT_EQ(item->label, "top");
    ASSERT_TRUE(item->inner);
    EXPECT_EQ(item->inner->label, "inside");
}

TEST_F(ReflectDefinitionTest, a_list_of_objects_takes_objects_and_definitions_and_refuses_anything_else_whole) {
    const Value shelf = registry.create(kLayoutElements, "test.Shelf").value();
    const auto s = registry.cast<Shelf>(shelf);
    const Value made = registry.create(kLayoutElements, "test.Item").value();
    auto list = json(R"([{"cls": "test.Item", "params": {"label": "a"}}])");
    // The list now holds one definition and one finished object, so both forms are converted in a
    // single set.
    list.asArray()->push(made);
    ASSERT_TRUE(registry.setProperty(shelf, "items", list).ok());
    ASSERT_EQ(s->items.size(), 2u);
    EXPECT_EQ(s->items[0]->label, "a");
    // Equal pointers show that the finished object itself was put in the list and not a copy of
    // it.
    EXPECT_EQ(s->items[1], registry.cast<Item>(made));
    // The cases are a number, an object without cls, an unknown class, a class of another group,
    // an unknown param, params and constructor arguments of the wrong form, and at last a
    // definition that is not inside a list.
    for (const char* bad : {R"([3])", R"([{"label": "no cls"}])", R"([{"cls": "test.Nothing"}])", R"([{"cls": "test.Secret"}])",
                            R"([{"cls": "test.Item", "params": {"unknown": 1}}])", R"([{"cls": "test.Item", "params": 4}])",
                            R"([{"cls": "test.Item", "constructorParams": [5]}])", R"({"cls": "test.Item"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(registry.setProperty(shelf, "items", json(bad)).ok());
        EXPECT_EQ(s->items.size(), 2u) << "the list before stays";
    }
    ASSERT_TRUE(registry.setProperty(shelf, "items", Value::null()).ok());
    EXPECT_TRUE(s->items.empty());
}

TEST_F(ReflectDefinitionTest, definitions_nested_too_deeply_are_refused) {
    std::string text = R"({"cls": "test.Item"})";
    // The loop wraps the first definition MAX_DEPTH times, giving MAX_DEPTH + 1 levels. The
    // message is checked as well, so that a refusal for some other reason does not pass.
    for (int i = 0; i < ReflectDefinition::MAX_DEPTH; ++i) text = R"({"cls": "test.Item", "params": {"inner": )" + text + "}}";
    const ReflectResult made = ReflectDefinition::create(registry, kLayoutElements, json(text));
    EXPECT_FALSE(made.ok());
    EXPECT_NE(made.message().find("nested"), std::string::npos) << made.message();
}

}  // namespace
