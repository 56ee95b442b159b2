/*
 * Registers a small class hierarchy and reaches it by name: creating objects, reading and writing
 * properties, calling operations, asking for kinds and wrapping objects made in code. The builder
 * functions describe each class, and Fixture adds them to a fresh registry for each test. Calls
 * report through a status and message, while mistakes in registration throw. The tables name the
 * expected status of each call, and the tests then look at the C++ object itself to see that
 * refused calls changed nothing.
 */
#include "platform/reflect/ReflectRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error/Error.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/value/Object.h"

using namespace lumi;

namespace {

// Keeps Model apart from the layout classes, so that a lookup in the wrong group can be told from
// a name that does not exist.
constexpr ReflectGroup kModels{"models"};

// A small element hierarchy: a base with a position, an interface reached at an offset (the
// second base of Lamp), and a derived class that adds a colour, a level and operations.
struct Widget {
    // Makes the type polymorphic, so that the real class of a Lamp held through a Widget pointer
    // can be found at run time, as wrapping needs.
    virtual ~Widget() = default;
    double x = 0;
    std::string label;
    int readOnlyCount = 3;
    double x2() const { return x * 2; }
    void setX(double v) { x = v; }
};

struct Glowing {
    virtual ~Glowing() = default;
    double glow = 0;
};

struct Lamp : Widget, Glowing {
    Lamp() = default;
    Lamp(double startX, uint32_t c) : color(c) { x = startX; }
    uint32_t color = 0xFFFFFF;
    int level = 0;
    // Counts the writes to sink, which has no getter and would otherwise leave no trace.
    int calls = 0;
    void brighten() { ++level; }
    int brightenBy(int by) {
        // Throws before level is touched, so the failed call in the operations table leaves the
        // level at 7.
        if (by < 0) throw std::runtime_error("cannot dim by brightening");
        level += by;
        return level;
    }
    void setWriteOnly(double) { ++calls; }
};

// Known to the registry only through its base.
struct Nightlight : Lamp {};

// Derives from a registered class, but its own type is never added to a registry.
struct Unregistered : Widget {};

struct Model {
    double value = 0;
};

// Returns a new builder on each call, because several tests add the class to registries of their
// own, and one test adds it twice.
ReflectClassBuilder<Widget> widgetClass() {
    ReflectClassBuilder<Widget> b("test.Widget");
    b.group(kLayoutElements)
        .constructor<>()
        .property("x", [](const Widget& w) { return w.x; }, &Widget::setX)
        .field("label", &Widget::label)
        .readOnly("doubleX", &Widget::x2)
        .readOnly("count", [](const Widget& w) { return w.readOnlyCount; });
    return b;
}

// Has neither group nor constructor, so it cannot be created by name; it serves as a base whose
// properties and kind others take on.
ReflectClassBuilder<Glowing> glowingInterface() {
    ReflectClassBuilder<Glowing> b("test.IGlowing");
    b.interface().field("glow", &Glowing::glow);
    return b;
}

ReflectClassBuilder<Lamp> lampClass() {
    // The two constructors and the two brighten operations are told apart by the arguments given.
    // In levelPlus the second number may be left out and then counts as 100: with level 7, one
    // argument of 1 gives 7 + 1 + 100 = 108.
    ReflectClassBuilder<Lamp> b("test.things.Lamp");
    b.group(kLayoutElements)
        .extends<Widget>()
        .extends<Glowing>()
        .constructor<>()
        .constructor<double, RgbColor>()
        .property<RgbColor>("color", [](const Lamp& l) { return l.color; }, [](Lamp& l, uint32_t c) { l.color = c; })
        .field("level", &Lamp::level)
        .writeOnly<double>("sink", &Lamp::setWriteOnly)
        .operation("brighten", &Lamp::brighten)
        .operation("brighten", &Lamp::brightenBy)
        .operation("levelPlus", [](const Lamp& l, int a, std::optional<int> b) { return l.level + a + b.value_or(100); });
    return b;
}

// Registered derived class first: the bases arrive later.
struct Fixture {
    ReflectRegistry registry;
    Fixture() {
        registry.add(lampClass());
        registry.add(widgetClass());
        registry.add(glowingInterface());
        registry.add(ReflectClassBuilder<Model>("test.Model").group(kModels).constructor<>().field("value", &Model::value));
    }
    Value make(std::string_view name, std::initializer_list<Value> args = {}) {
        auto r = registry.create(kLayoutElements, name, args);
        // An EXPECT and not an ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(r.ok()) << r.message();
        return r.value();
    }
};

}  // namespace

TEST(ReflectRegistryTest, creation_results_by_name_group_and_arguments) {
    Fixture f;
    struct Row {
        ReflectGroup group;
        std::string name;
        std::vector<Value> args;
        ReflectStatus status;
    };
    // The last separator may be written as a dot or as ::, but earlier ones may not, so
    // "test::things::Lamp" is unknown. One argument fits neither constructor of Lamp, and -1 is no
    // colour. The explicit length in the last row keeps the zero byte inside the name; without it
    // the text would end there.
    const std::vector<Row> rows{
        {kLayoutElements, "test.things.Lamp", {}, ReflectStatus::Ok},
        {kLayoutElements, "test.things.Lamp", {12, 0xFF0000}, ReflectStatus::Ok},
        {kLayoutElements, "test.things::Lamp", {}, ReflectStatus::Ok},
        {kLayoutElements, "Lamp", {}, ReflectStatus::Ok},
        {kLayoutElements, "test.things.Lamp", {12}, ReflectStatus::CannotConstruct},
        {kLayoutElements, "test.things.Lamp", {"twelve", 0xFF0000}, ReflectStatus::CannotConstruct},
        {kLayoutElements, "test.things.Lamp", {12, -1}, ReflectStatus::CannotConstruct},
        {kLayoutElements, "test.things.Lamp", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ReflectStatus::CannotConstruct},
        {kLayoutElements, "test.IGlowing", {}, ReflectStatus::NoSuchClass},  // in no group
        {kLayoutElements, "test.Model", {}, ReflectStatus::NoSuchClass},     // another group's
        {kModels, "test.Model", {}, ReflectStatus::Ok},
        {kModels, "test.things.Lamp", {}, ReflectStatus::NoSuchClass},
        {kLayoutElements, "test.things.Lampe", {}, ReflectStatus::NoSuchClass},
        {kLayoutElements, "", {}, ReflectStatus::NoSuchClass},
        {kLayoutElements, "::", {}, ReflectStatus::NoSuchClass},
        {kLayoutElements, "test::things::Lamp", {}, ReflectStatus::NoSuchClass},
        {kLayoutElements, "test.things.Lamp::", {}, ReflectStatus::NoSuchClass},
        {kLayoutElements, std::string(100000, 'x'), {}, ReflectStatus::NoSuchClass},
        {kLayoutElements, std::string("test.\0\x01\"Lamp", 13), {}, ReflectStatus::NoSuchClass},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.substr(0, 40));
        const ReflectResult r = f.registry.create(row.group, row.name, row.args);
        EXPECT_EQ(r.status(), row.status) << r.message();
        // A failed creation carries an undefined value, so a caller cannot mistake it for an
        // object.
        EXPECT_EQ(r.value().isUndefined(), !r.ok());
        // CannotConstruct means that the class was found and only the arguments did not fit, so
        // hasClass is still true there.
        EXPECT_EQ(f.registry.hasClass(row.group, row.name), row.status != ReflectStatus::NoSuchClass);
        EXPECT_LT(r.message().size(), 400u);  // names from data are clipped in messages
    }
    // Uses the short name and a colour given as text, to show that arguments go through the same
    // conversions as properties.
    auto lamp = f.registry.cast<Lamp>(f.registry.create(kLayoutElements, "Lamp", {12, "#00FF00"}).value());
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->x, 12);
    EXPECT_EQ(lamp->color, 0x00FF00u);
}

TEST(ReflectRegistryTest, short_names_resolve_only_when_unique_in_the_group) {
    Fixture f;
    struct OtherLamp {};
    f.registry.add(ReflectClassBuilder<OtherLamp>("test.other.Lamp").group(kModels).constructor<>());
    // The second Lamp is in the models group, so each group still has just one and the short name
    // works in both.
    EXPECT_TRUE(f.registry.hasClass(kLayoutElements, "Lamp"));
    EXPECT_TRUE(f.registry.hasClass(kModels, "Lamp"));
    struct ThirdLamp {};
    f.registry.add(ReflectClassBuilder<ThirdLamp>("test.third.Lamp").group(kLayoutElements).constructor<>());
    // Two classes of this group now end in Lamp. The short name is refused instead of picking one
    // by order of registration, while full names go on working.
    EXPECT_FALSE(f.registry.hasClass(kLayoutElements, "Lamp"));
    EXPECT_TRUE(f.registry.hasClass(kLayoutElements, "test.third.Lamp"));
}

TEST(ReflectRegistryTest, properties_by_name_give_each_result_and_leave_the_object_unchanged_on_failure) {
    Fixture f;
    const Value lamp = f.make("test.things.Lamp");
    struct Row {
        const char* name;
        Value value;
        ReflectStatus status;
    };
    // The refused writes to x and color follow or precede good ones on the same lamp, so the
    // values checked after the loop also show that a failed conversion stored nothing.
    const std::vector<Row> rows{
        {"x", 5, ReflectStatus::Ok},
        {"x", "abc", ReflectStatus::CannotConvert},
        {"glow", 0.5, ReflectStatus::Ok},  // through the second base
        {"color", "0x1A2B3C", ReflectStatus::Ok},
        {"color", "red", ReflectStatus::CannotConvert},
        {"doubleX", 1, ReflectStatus::NotWritable},
        {"nope", 1, ReflectStatus::NoSuchProperty},
        {"", 1, ReflectStatus::NoSuchProperty},
        {"brighten", 1, ReflectStatus::NoSuchProperty},  // an operation is no property
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ReflectResult r = f.registry.setProperty(lamp, row.name, row.value);
        EXPECT_EQ(r.status(), row.status) << r.message();
    }
    // The temporary shared pointer ends with this line, but lamp goes on holding the object, so
    // the raw pointer stays valid.
    const auto* l = f.registry.cast<Lamp>(lamp).get();
    EXPECT_EQ(l->x, 5);
    EXPECT_EQ(l->glow, 0.5);
    EXPECT_EQ(l->color, 0x1A2B3Cu);
    // Worked out from x on reading: 5 * 2 = 10.
    EXPECT_EQ(f.registry.getProperty(lamp, "doubleX").value().asNumber(), 10);
    EXPECT_EQ(f.registry.getProperty(lamp, "count").value().asInteger(), 3);
    EXPECT_EQ(f.registry.getProperty(lamp, "glow").value().asNumber(), 0.5);
    EXPECT_EQ(f.registry.getProperty(lamp, "sink").status(), ReflectStatus::NotReadable);
    EXPECT_TRUE(f.registry.setProperty(lamp, "sink", 1).ok());
    EXPECT_EQ(l->calls, 1);

    // The message names the class, the property and what was given.
    const ReflectResult bad = f.registry.setProperty(lamp, "x", "abc");
    EXPECT_NE(bad.message().find("test.things.Lamp.x"), std::string::npos) << bad.message();
    EXPECT_NE(bad.message().find("text \"abc\""), std::string::npos) << bad.message();
    EXPECT_NE(bad.message().find("a number"), std::string::npos) << bad.message();
}

TEST(ReflectRegistryTest, targets_that_are_no_object_of_the_registry_are_refused) {
    Fixture f;
    ReflectRegistry other;
    other.add(widgetClass());
    // Has the same class name and C++ type as a Widget of the fixture, but was made by another
    // registry, which alone is enough for refusal.
    const Value foreign = other.create(kLayoutElements, "test.Widget").value();
    // The text is the name of a registered class, yet a name is not an object.
    for (const Value& target : {Value(), Value(5), Value("test.Widget"), Value(Object::make()), foreign}) {
        EXPECT_EQ(f.registry.setProperty(target, "x", 1).status(), ReflectStatus::NotAnInstance);
        EXPECT_EQ(f.registry.getProperty(target, "x").status(), ReflectStatus::NotAnInstance);
        EXPECT_EQ(f.registry.callOperation(target, "brighten").status(), ReflectStatus::NotAnInstance);
        EXPECT_FALSE(f.registry.hasMember(target, "x"));
        EXPECT_FALSE(f.registry.isKindOf(target, "test.Widget"));
        EXPECT_EQ(f.registry.cast<Widget>(target), nullptr);
    }
}

TEST(ReflectRegistryTest, operations_are_called_only_from_their_table) {
    Fixture f;
    const Value lamp = f.make("test.things.Lamp");
    auto* l = f.registry.cast<Lamp>(lamp).get();
    struct Row {
        const char* name;
        std::vector<Value> args;
        ReflectStatus status;
        Value result;
        int level;  // afterwards
    };
    // The rows run in order on one lamp, so the level carries over: 0 + 1 = 1, then + 2 = 3, then
    // + 4 = 7, where it stays. Wrong arguments are told from a call that ran and threw, which
    // gives Failed. A C++ member or a property is not callable just because it exists.
    const std::vector<Row> rows{
        {"brighten", {}, ReflectStatus::Ok, Value(), 1},
        {"brighten", {2}, ReflectStatus::Ok, 3, 3},
        {"brighten", {"4"}, ReflectStatus::Ok, 7, 7},
        {"brighten", {"four"}, ReflectStatus::WrongArguments, {}, 7},
        {"brighten", {1, 2}, ReflectStatus::WrongArguments, {}, 7},
        {"brighten", {-1}, ReflectStatus::Failed, {}, 7},
        {"levelPlus", {1}, ReflectStatus::Ok, 108, 7},
        {"levelPlus", {1, 2}, ReflectStatus::Ok, 10, 7},
        {"levelPlus", {}, ReflectStatus::WrongArguments, {}, 7},
        {"setX", {1}, ReflectStatus::NoSuchOperation, {}, 7},  // a C++ member that is not listed
        {"x", {}, ReflectStatus::NoSuchOperation, {}, 7},
        {"dispose", {}, ReflectStatus::NoSuchOperation, {}, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " with " + std::to_string(row.args.size()));
        const ReflectResult r = f.registry.callOperation(lamp, row.name, row.args);
        EXPECT_EQ(r.status(), row.status) << r.message();
        // An operation that returns nothing gives an undefined value, and so does a refused or
        // failed call.
        EXPECT_TRUE(r.value().sameAs(row.result)) << r.value().kindName();
        EXPECT_EQ(l->level, row.level);
    }
    // The text of the exception is passed on in the message.
    EXPECT_NE(f.registry.callOperation(lamp, "brighten", {-1}).message().find("cannot dim"), std::string::npos);

    struct Member {
        const char* name;
        bool property, operation;
    };
    // sink counts as a property although it cannot be read, since the question is whether the name
    // is listed and not what can be done with it.
    for (const Member& m : std::vector<Member>{{"x", true, false},
                                               {"glow", true, false},
                                               {"sink", true, false},
                                               {"brighten", false, true},
                                               {"levelPlus", false, true},
                                               {"setX", false, false},
                                               {"", false, false}}) {
        EXPECT_EQ(f.registry.hasProperty(lamp, m.name), m.property) << m.name;
        EXPECT_EQ(f.registry.hasOperation(lamp, m.name), m.operation) << m.name;
        EXPECT_EQ(f.registry.hasMember(lamp, m.name), m.property || m.operation) << m.name;
    }
}

TEST(ReflectRegistryTest, kinds_follow_the_registered_classes_and_interfaces) {
    Fixture f;
    const Value lamp = f.make("test.things.Lamp");
    const Value widget = f.make("test.Widget");
    EXPECT_TRUE(f.registry.isKindOf(lamp, "test.things.Lamp"));
    EXPECT_TRUE(f.registry.isKindOf(lamp, "test.Widget"));
    EXPECT_TRUE(f.registry.isKindOf(lamp, "test.IGlowing"));
    EXPECT_TRUE(f.registry.isKindOf(lamp, "test.things::Lamp"));
    EXPECT_FALSE(f.registry.isKindOf(widget, "test.things.Lamp"));
    EXPECT_FALSE(f.registry.isKindOf(widget, "test.IGlowing"));
    EXPECT_FALSE(f.registry.isKindOf(lamp, "test.Model"));
    EXPECT_FALSE(f.registry.isKindOf(lamp, "Lamp"));  // kinds are named in full
    // The object is a plain Widget, so asking for the derived type gives null, not a pointer of
    // the wrong type.
    EXPECT_EQ(f.registry.cast<Lamp>(widget), nullptr);
    // Reached through another base, the object is the same.
    auto glowing = f.registry.cast<Glowing>(lamp);
    auto asLamp = f.registry.cast<Lamp>(lamp);
    ASSERT_TRUE(glowing && asLamp);
    // Glowing is the second base and normally lies at an offset within Lamp, so handing out the
    // object's bare address would be wrong. The compiler's own conversion gives the address to
    // compare with.
    EXPECT_EQ(glowing.get(), static_cast<Glowing*>(asLamp.get()));
    EXPECT_EQ(f.registry.classOf(lamp)->name(), "test.things.Lamp");
}

TEST(ReflectRegistryTest, objects_made_in_code_are_wrapped_as_their_most_derived_registered_class) {
    Fixture f;
    std::shared_ptr<Widget> lamp = std::make_shared<Lamp>(3, 0);
    // Its own type is unknown to the registry, so wrapping has to settle on Lamp, the nearest
    // registered class, and not on Widget, the type of the pointer.
    std::shared_ptr<Widget> night = std::make_shared<Nightlight>();
    std::shared_ptr<Widget> plain = std::make_shared<Widget>();

    const ReflectResult wrapped = f.registry.wrap(lamp);
    ASSERT_TRUE(wrapped.ok());
    EXPECT_EQ(f.registry.classOf(wrapped.value())->name(), "test.things.Lamp");
    EXPECT_TRUE(f.registry.setProperty(wrapped.value(), "glow", 2).ok());
    // Written by name and read through the original pointer: the wrapper shares the object and
    // does not copy it.
    EXPECT_EQ(std::static_pointer_cast<Lamp>(lamp)->glow, 2);
    EXPECT_EQ(f.registry.cast<Widget>(wrapped.value()), lamp);

    EXPECT_EQ(f.registry.classOf(f.registry.wrap(night).value())->name(), "test.things.Lamp");
    EXPECT_EQ(f.registry.classOf(f.registry.wrap(plain).value())->name(), "test.Widget");
    // Here the pointer itself is of an unregistered type. The Nightlight above was passed through
    // a Widget pointer, whose type the registry knows.
    EXPECT_EQ(f.registry.wrap(std::make_shared<Unregistered>()).status(), ReflectStatus::NoSuchClass);
    // A null pointer is no error and becomes a null value.
    EXPECT_TRUE(f.registry.wrap(std::shared_ptr<Widget>()).value().isNull());

    // Two holders of one object tell that they hold the same.
    const auto a = f.registry.wrap(lamp).value().asHost<ReflectedObject>();
    // The same lamp goes in once as a Widget and once as a Lamp pointer; the identity must not
    // depend on that type.
    const auto b = f.registry.wrap(std::static_pointer_cast<Lamp>(lamp)).value().asHost<ReflectedObject>();
    EXPECT_EQ(a->identity(), b->identity());
    EXPECT_EQ(a->describe(), "[test.things.Lamp]");
}

TEST(ReflectRegistryTest, property_kinds_are_named_for_a_class_and_its_bases) {
    Fixture f;
    EXPECT_EQ(f.registry.propertyKind("test.things.Lamp", "x"), ReflectKind::Number);
    EXPECT_EQ(f.registry.propertyKind("test.things.Lamp", "color"), ReflectKind::Color);
    EXPECT_EQ(f.registry.propertyKind("test.things.Lamp", "level"), ReflectKind::Integer);
    EXPECT_EQ(f.registry.propertyKind("test.things.Lamp", "label"), ReflectKind::Text);
    EXPECT_EQ(f.registry.propertyKind("test.things.Lamp", "glow"), ReflectKind::Number);
    // The search goes from a class to its bases and not the other way, so Widget does not know the
    // colour of Lamp. An unknown class gives the same empty answer.
    EXPECT_EQ(f.registry.propertyKind("test.Widget", "color"), std::nullopt);
    EXPECT_EQ(f.registry.propertyKind("test.Nowhere", "x"), std::nullopt);
    EXPECT_TRUE(f.registry.problems().empty());
}

TEST(ReflectRegistryTest, registration_mistakes_throw_and_missing_classes_are_listed) {
    ReflectRegistry r;
    r.add(lampClass());
    const auto problems = r.problems();
    // One entry for each missing base, Widget and Glowing.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("test.things.Lamp extends the unregistered C++ type"), std::string::npos) << problems[0];
    // Without its bases the class keeps its own table.
    const Value lamp = r.create(kLayoutElements, "test.things.Lamp").value();
    EXPECT_TRUE(r.hasProperty(lamp, "color"));
    EXPECT_FALSE(r.hasProperty(lamp, "x"));
    // lamp was created before this call, and it still gains x, because lookups use the table of
    // its class and not one fixed at creation.
    r.add(widgetClass());
    EXPECT_TRUE(r.hasProperty(lamp, "x"));  // joined again after the base arrived

    EXPECT_THROW(r.add(widgetClass()), Error);  // the same name again
    // A C++ type may belong to one class only, as wrapping finds the class by the type.
    EXPECT_THROW(r.add(ReflectClassBuilder<Widget>("test.Widget2")), Error);  // the same C++ type
    struct Twice {
        double a = 0;
    };
    // The builder itself throws here, since no registry takes part in the expression.
    EXPECT_THROW(ReflectClassBuilder<Twice>("t.Twice").field("a", &Twice::a).field("a", &Twice::a), Error);
    // Properties and operations share their names within a class, so one name cannot be both.
    EXPECT_THROW(r.add(ReflectClassBuilder<Twice>("t.Twice").field("a", &Twice::a).operation("a", [](Twice&) {})),
                 Error);
    // The :: form is accepted when looking a class up, not when registering it.
    EXPECT_THROW(r.add(ReflectClassBuilder<Twice>("t::Twice")), Error);
    struct Holder {
        std::shared_ptr<Model> model;
    };
    r.add(ReflectClassBuilder<Holder>("t.Holder").field("model", &Holder::model));
    // Widget has arrived since the first count, which leaves one entry for Glowing, and the model
    // field of Holder adds one for its unregistered type.
    EXPECT_EQ(r.problems().size(), 2u);  // Glowing still missing, and Model
}
