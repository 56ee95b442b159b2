/*
 * Pins how Serialization chooses a class for incoming data and how it reports and remembers the
 * outcome. Most tests hand getObjectType, decodeType or fromObject a small object named by "_type"
 * or by its traits, then compare the returned ClassInfo address or the error text. Each test gets
 * its own mapper with two default packages, while lookups and traces are observed through the
 * environment and the caches through the shared context. The closing tests cover annotation lookup
 * and the emptiness and primitive checks.
 */
#include "server/serialization/Serialization.h"

#include <gtest/gtest.h>

#include "core/record/BuiltinClasses.h"
#include "core/record/ClassValue.h"
#include "platform/error/Error.h"
#include "platform/value/Object.h"
#include "src/server/serialization/MapperTestEnvironment.h"

using namespace lumi;
using namespace lumi::fixtures;

namespace {

Value typed(const std::string& typeName) {
    auto o = Object::make();
    o->set("_type", typeName);
    return Value(o);
}

// An object whose traits name its class, as AMF3 and tagged JSON give it.
Value traited(const std::string& className) { return Value(Object::make(SharedString(className))); }

class SerializationResolveTest : public ::testing::Test {
protected:
    // Packages are searched in the order they are added, so "dataModel" goes before
    // "dataModel.event".
    SerializationResolveTest() {
        mapper.addDefaultPackage("dataModel");
        mapper.addDefaultPackage("dataModel.event");
    }
    // Callers keep the reference or its address, so the list behind ownFields() has to outlive
    // this call. An unknown name throws, as there is no field to refer to.
    const FieldInfo& machineField(std::string_view name) {
        for (const auto& f : Machine::classInfo().ownFields())
            if (f.name == name) return f;
        throw std::runtime_error("no such field");
    }
    // Gives the error text, or "(found)" when nothing was thrown, which matches none of the
    // expected messages. It needs a strict mapper to see a missing class, since a lenient one
    // traces the message instead. Exceptions other than Error pass through and fail the test.
    std::string notFound(const Value& object, const ClassInfo* type = nullptr, const FieldInfo* field = nullptr) {
        try {
            mapper.getObjectType(object, type, field);
        } catch (const Error& e) {
            return e.what();
        }
        return "(found)";
    }

    // Declared before the mapper, so it is built first and destroyed last.
    test::MapperTestEnvironment env;
    Serialization mapper;
};

}  // namespace

TEST_F(SerializationResolveTest, class_of_an_object_by_its_type_name) {
    struct Row {
        const char* what;
        Value object;
        const ClassInfo* requested;
        // Compared by address, so a class must give the same ClassInfo on each call; null means no
        // class.
        const ClassInfo* expected;
    };
    // The rows fix the precedence. With PendingReward requested, a server name whose short form is
    // PrizeWheelPendingReward doesn't displace it, but the exact client name
    // "dataModel.PrizeWheelPendingReward" does. With nothing requested, the short form is enough.
    // Records and lists go by what they are, whatever was requested.
    const Row rows[] = {
        {"server name, no type asked: short name in a default package",
         typed("com.vantrelgames.common.data.PrizeWheelPendingReward"), nullptr, &PrizeWheelPendingReward::classInfo()},
        {"a requested record class stays when the name is another class's",
         typed("com.vantrelgames.common.data.PrizeWheelPendingReward"), &PendingReward::classInfo(), &PendingReward::classInfo()},
        {"the client's own full name wins over the requested class",
         typed("dataModel.PrizeWheelPendingReward"), &PendingReward::classInfo(), &PrizeWheelPendingReward::classInfo()},
        {"a class named by the object's traits, as by a type name",
         traited("com.vantrelgames.common.data.PrizeWheelPendingReward"), nullptr, &PrizeWheelPendingReward::classInfo()},
        {"a \"_type\" member goes before the traits' class name",
         [] {
             // The traits name and "_type" disagree on purpose, so the result shows which one was
             // used.
             auto o = Object::make(SharedString("com.vantrelgames.common.data.Unknown"));
             o->set("_type", "dataModel.PrizeWheelPendingReward");
             return Value(o);
         }(),
         nullptr, &PrizeWheelPendingReward::classInfo()},
        {"a requested record class stays when the traits name another class's",
         traited("com.vantrelgames.common.data.PrizeWheelPendingReward"), &PendingReward::classInfo(), &PendingReward::classInfo()},
        {"an untyped plain object keeps the requested class", Value(Object::make()), &Machine::classInfo(), &Machine::classInfo()},
        {"an untyped plain object with nothing asked has no class", Value(Object::make()), nullptr, nullptr},
        {"a record is of its own class", Value(std::make_shared<DealAction>()), &ActionData::classInfo(), &DealAction::classInfo()},
        {"a list asked as a plain object is a list", Value(Array::make()), &BuiltinClasses::object(), &BuiltinClasses::array()},
        {"a primitive keeps the requested class", Value(5), &Version::classInfo(), &Version::classInfo()},
    };
    for (const auto& row : rows) EXPECT_EQ(mapper.getObjectType(row.object, row.requested), row.expected) << row.what;
}

TEST_F(SerializationResolveTest, a_field_package_is_searched_before_the_default_packages) {
    const FieldInfo& extra = machineField("extra");  // pkg "dataModel.slots"
    // The short name MachineExtraInfo exists in both "dataModel.slots" and "dataModel", so the
    // package searched first decides the class.
    EXPECT_EQ(mapper.getObjectType(typed("com.vantrelgames.slots.data.MachineExtraInfo"), nullptr, &extra),
              &MachineExtraInfo::classInfo());
    // The same type name without the field must give the other class, so an answer found for the
    // field's package can't be reused here.
    EXPECT_EQ(mapper.getObjectType(typed("com.vantrelgames.slots.data.MachineExtraInfo")), &LegacyMachineExtraInfo::classInfo());
    EXPECT_EQ(mapper.getObjectType(traited("com.vantrelgames.slots.data.MachineExtraInfo"), nullptr, &extra),
              &MachineExtraInfo::classInfo());
}

TEST_F(SerializationResolveTest, default_packages_are_searched_front_to_back) {
    Serialization slotsFirst;
    slotsFirst.addDefaultPackage("dataModel.slots");
    slotsFirst.addDefaultPackage("dataModel");
    EXPECT_EQ(slotsFirst.getObjectType(typed("x.y.MachineExtraInfo")), &MachineExtraInfo::classInfo());
    // Same type name, opposite package order. The caches are reached through a shared context, so
    // a result remembered for one mapper must not be served to another whose packages differ.
    EXPECT_EQ(mapper.getObjectType(typed("x.y.MachineExtraInfo")), &LegacyMachineExtraInfo::classInfo());
}

TEST_F(SerializationResolveTest, a_missing_class_raises_when_strict_and_is_traced_when_lenient) {
    const Value poker = typed("com.vantrelgames.poker.data.PokerTableSpec");
    const std::string message =
        "Could not find class \"PokerTableSpec\" on client for \"com.vantrelgames.poker.data.PokerTableSpec\"";
    EXPECT_EQ(notFound(poker), message);
    // The name has already failed once above; a repeated failure must raise again.
    EXPECT_THROW(mapper.fromObject(poker), Error);

    mapper.strict = false;
    // A lenient mapper hands the unresolved object back as it came and leaves the message in the
    // trace.
    EXPECT_TRUE(mapper.fromObject(poker).sameAs(poker));
    EXPECT_TRUE(env.trace.has(message));
}

TEST_F(SerializationResolveTest, short_names_drop_the_package_and_an_outer_class) {
    struct Row { const char* typeName; const char* message; };
    // The package is cut first, then the outer class: "a.b.Outer$Inner" becomes "Outer$Inner",
    // then "Inner". Without a dot the name is kept whole, "$" included.
    const Row rows[] = {
        {"a.b.Outer$Inner", "Could not find class \"Inner\" on client for \"a.b.Outer$Inner\""},
        {"Outer$Inner", "Could not find class \"Outer$Inner\" on client for \"Outer$Inner\""},
        {"Plain", "Could not find class \"Plain\" on client for \"Plain\""},
    };
    for (const auto& row : rows) EXPECT_EQ(notFound(typed(row.typeName)), row.message);
    const FieldInfo& extra = machineField("extra");
    // When a field supplies a package, the message quotes the short name joined to that package.
    EXPECT_EQ(notFound(typed("a.b.Gone"), nullptr, &extra),
              "Could not find class \"dataModel.slots.Gone\" on client for \"a.b.Gone\"");
}

TEST_F(SerializationResolveTest, an_interface_is_no_class_to_build) {
    const Value reward = typed("com.vantrelgames.common.data.IReward");
    // The name does resolve to a registered type, but strict mode reports it as missing because it
    // is an interface.
    EXPECT_EQ(notFound(reward), "Could not find class \"IReward\" on client for \"com.vantrelgames.common.data.IReward\"");
    mapper.strict = false;
    // Lenient mode returns the interface and still traces the message.
    EXPECT_EQ(mapper.getObjectType(reward), &IReward::classInfo());
    EXPECT_TRUE(env.trace.has("Could not find class \"IReward\""));
    EXPECT_THROW(mapper.fromObject(reward), Error);  // lenient or not, it cannot be built
}

TEST_F(SerializationResolveTest, the_requested_full_name_in_the_data_needs_no_lookup) {
    Serialization plain;  // no default packages
    auto built = plain.fromObject(typed("dataModel.PendingReward"), &PendingReward::classInfo());
    EXPECT_NE(built.asHost<PendingReward>(), nullptr);
    // The type name equals the requested class's full name, so the registry is never asked and the
    // absence of packages doesn't matter.
    EXPECT_TRUE(env.registry.lookups.empty());
}

TEST_F(SerializationResolveTest, names_without_a_package_are_never_looked_up) {
    // In ".PendingReward" the only dot is the first character, so it counts as having no package.
    // "Vector.<int>" passes that test, is looked up and isn't found.
    for (const char* name : {"PendingReward", ".PendingReward", "", "Vector.<int>"}) EXPECT_EQ(mapper.decodeType(name), nullptr);
    EXPECT_EQ(env.registry.lookups.size(), 1u);  // only "Vector.<int>" holds a "." past its first character
    // Comes after the count above, as this name may add a lookup of its own.
    EXPECT_EQ(mapper.decodeType("dataModel.PendingReward"), &PendingReward::classInfo());
}

TEST_F(SerializationResolveTest, lookups_are_remembered_until_their_entries_expire) {
    // Asked twice to show that a miss is remembered just like a hit: two calls, one registry
    // lookup.
    EXPECT_EQ(mapper.decodeType("dataModel.Nope"), nullptr);
    EXPECT_EQ(mapper.decodeType("dataModel.Nope"), nullptr);
    EXPECT_EQ(mapper.decodeType("dataModel.Node"), &Node::classInfo());
    EXPECT_EQ(mapper.decodeType("dataModel.Node"), &Node::classInfo());
    EXPECT_EQ(env.registry.lookupsOf("dataModel.Nope"), 1u);
    EXPECT_EQ(env.registry.lookupsOf("dataModel.Node"), 1u);

    env.timers.advance(300000);  // unused for one time to live: swept
    EXPECT_EQ(mapper.decodeType("dataModel.Nope"), nullptr);
    // The remembered miss has gone with the sweep, so the registry was asked a second time.
    EXPECT_EQ(env.registry.lookupsOf("dataModel.Nope"), 2u);
}

TEST_F(SerializationResolveTest, clearing_the_caches_keeps_short_names_and_percentages) {
    Value withDottedKey = typed("dataModel.Machine");
    // The object needs a key with a dot in it as part of filling the caches checked below.
    withDottedKey.asObject()->set("a.b", 1);
    mapper.fromObject(withDottedKey);
    // "dataModel.Gone" has no class and would raise in strict mode, ending the test before the
    // caches are checked.
    mapper.strict = false;
    mapper.fromObject(typed("dataModel.Gone"), &Machine::classInfo(), &machineField("extra"));
    Serialization::getAsPercent(Value("50%"));
    auto& caches = SerializationContext::shared().caches();
    // Every cache must hold something before the clear, or the zero counts afterwards would prove
    // nothing.
    for (std::size_t n : {caches._typeCache.count(), caches._unknownTypeCache.count(), caches._typeNameLookup.count(),
                          caches._pkgLookup.count(), caches._typeFullNames.count(), caches._typeElementMap.count(),
                          caches._objectFieldLookup.count(), caches.percentCache.count()})
        EXPECT_GT(n, 0u);

    Serialization::clearAllCaches();
    EXPECT_EQ(caches._typeCache.count(), 0u);
    EXPECT_EQ(caches._unknownTypeCache.count(), 0u);
    EXPECT_EQ(caches._pkgLookup.count(), 0u);
    EXPECT_EQ(caches._typeFullNames.count(), 0u);
    EXPECT_EQ(caches._typeElementMap.count(), 0u);
    EXPECT_EQ(caches._objectFieldLookup.count(), 0u);
    // These two survive the clear; the six above are emptied.
    EXPECT_GT(caches._typeNameLookup.count(), 0u);
    EXPECT_GT(caches.percentCache.count(), 0u);
}

TEST_F(SerializationResolveTest, a_type_provider_picks_the_class_from_the_holding_object) {
    // Stays null if Typed has no such field, in which case the calls below would run without a
    // provider.
    const FieldInfo* shape = nullptr;
    for (const auto& f : Typed::classInfo().ownFields())
        if (f.name == "shape") shape = &f;
    auto parent = Object::make();
    parent->set("kind", "deal");
    // The holder's "kind" of "deal" selects DealAction even though the object names itself
    // "dataModel.Node".
    EXPECT_EQ(mapper.getObjectType(typed("dataModel.Node"), nullptr, shape, Value(parent)), &DealAction::classInfo());
    // With no "kind" in the holder the provider answers HitAction, and the object needs no type
    // name.
    EXPECT_EQ(mapper.getObjectType(Value(Object::make()), nullptr, shape, Value(Object::make())), &HitAction::classInfo());
}

TEST_F(SerializationResolveTest, metadata_values_by_key_and_by_position) {
    FieldInfo f;
    // An empty key marks an unnamed argument. Two annotations share the name "ElementType" to show
    // that only the first is consulted.
    f.annotations.push_back({"ElementType", {{"", Value("dataModel.SlotsWin")}, {"pkg", Value("dataModel.slots")}}});
    f.annotations.push_back({"ElementType", {{"", Value("ignored")}, {"typeField", Value("type")}}});
    f.annotations.push_back({"Custom", {{"key", Value(1)}, {"", Value(2)}}});
    // Without a key or position, the unnamed argument is returned.
    EXPECT_EQ(*Serialization::getMetadataValue(f, "ElementType")->asString(), "dataModel.SlotsWin");
    EXPECT_EQ(*Serialization::getMetadataValue(f, "ElementType", "pkg")->asString(), "dataModel.slots");
    EXPECT_FALSE(Serialization::getMetadataValue(f, "ElementType", "typeField"));  // on the second, which never counts
    // Positions count all arguments, named ones included. In "Custom", position 0 is the named
    // "key" and gives nothing, while position 1 is the unnamed 2.
    EXPECT_FALSE(Serialization::getMetadataValue(f, "Custom", std::size_t{0}));      // that position has a key
    EXPECT_EQ(*Serialization::getMetadataValue(f, "Custom", std::size_t{1})->asInteger(), 2);
    EXPECT_EQ(*Serialization::getMetadataValue(f, "Custom", "key")->asInteger(), 1);
    EXPECT_FALSE(Serialization::getMetadataValue(f, "Transient"));
    // A position past the end gives no value rather than an error.
    EXPECT_FALSE(Serialization::getMetadataValue(f, "ElementType", std::size_t{5}));
    // A class can be queried in the same way as a field, with the same empty result when nothing
    // matches.
    EXPECT_TRUE(Serialization::getMetadataValue(Session::classInfo(), "Transient", "x") == std::nullopt);
}

TEST_F(SerializationResolveTest, value_tests) {
    auto withKey = Object::make();
    // A key holding null still makes the object non-empty: keys count, not their values.
    withKey->set("k", Value::null());
    struct Row { Value v; bool empty; bool primitive; };
    // Emptiness is about dynamic keys and list elements. A Machine is therefore empty despite its
    // declared fields, and so are primitives, even "text" and 1.5. Null is empty too but isn't
    // primitive.
    const Row rows[] = {
        {Value(Object::make()), true, false},       {Value(withKey), false, false},
        {Value(Array::make()), true, false},        {Value(Array::make({1})), false, false},
        {Value(std::make_shared<Machine>()), true, false}, {Value::null(), true, false},
        {Value("text"), true, true},                {Value(0), true, true},
        {Value(1.5), true, true},                   {Value(false), true, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Serialization::objectIsEmpty(row.v), row.empty) << row.v.kindName();
        EXPECT_EQ(Serialization::isPrimitiveValue(row.v), row.primitive) << row.v.kindName();
    }
    for (const ClassInfo* c : {&BuiltinClasses::boolean(), &BuiltinClasses::int32(), &BuiltinClasses::uint32(),
                               &BuiltinClasses::number(), &BuiltinClasses::string()})
        EXPECT_TRUE(Serialization::isPrimitive(c)) << c->fullName();
    // A date counts as non-primitive, alongside plain objects and records.
    for (const ClassInfo* c : {&BuiltinClasses::date(), &BuiltinClasses::object(), &Machine::classInfo()})
        EXPECT_FALSE(Serialization::isPrimitive(c)) << c->fullName();
    // A null class is accepted and answers false, so callers may pass the "no class" result
    // straight in.
    EXPECT_FALSE(Serialization::isPrimitive(nullptr));
}
