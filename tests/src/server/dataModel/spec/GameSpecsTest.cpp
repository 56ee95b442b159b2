/*
 * Checks the store that indexes raw static data by short type name and id and maps it to spec
 * records. Initialisation takes a bundle or plain JSON and replaces what was there; most types are
 * mapped when first asked for, and the mapped record is then kept. Slot machine specs are the
 * exception and are mapped during indexing. The cases also cover skipped entries, failed mappings,
 * and adding and removing specs by hand.
 */
#include "server/dataModel/spec/GameSpecs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/record/RecordClass.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/LevelSpec.h"
#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Stands for the slot machine spec, which the store maps as soon as it is indexed.
class SlotMachineSpec : public BaseSpec {
    LUMI_RECORD(SlotMachineSpec)
    std::string name;
};

// The registered name puts the class in the spec package, where the store looks for the short name
// "SlotMachineSpec". Extending the base spec brings in its id, and the static is built once, on
// first use.
const ClassInfo& SlotMachineSpec::classInfo() {
    static const ClassInfo info = RecordClass<SlotMachineSpec>("dataModel.spec.SlotMachineSpec")
                                      .extends<BaseSpec>()
                                      .field("name", &SlotMachineSpec::name)
                                      .build();
    return info;
}

// A class under the spec package that is no spec: mapping it fails as a type error.
class NotASpec : public Record {
    LUMI_RECORD(NotASpec)
};

// It does not extend the base spec, so the store can find the class by name but cannot hand the
// result out as a spec.
const ClassInfo& NotASpec::classInfo() {
    static const ClassInfo info = RecordClass<NotASpec>("dataModel.spec.NotASpec").build();
    return info;
}

// Gives each case a fresh store and registers the two local classes before any data is indexed;
// slot machine specs need their class at that moment.
class GameSpecsTest : public ::testing::Test {
protected:
    GameSpecsTest() { fixture.registry.add<SlotMachineSpec, NotASpec>(); }

    // Wraps the given JSON as the "index" member of a bundle object, which is where the store
    // looks for its entries.
    Value bundle(std::string_view indexJson) {
        auto b = Object::make("DataBundle");
        b->set("index", SpecStoreFixture::json(indexJson));
        return Value(b);
    }

    SpecStoreFixture fixture;
    // Refers into the fixture, so it has to stay declared after it: members are initialised in
    // order of declaration.
    GameSpecs& specs = fixture.specs;
};

}  // namespace

TEST_F(GameSpecsTest, nothing_is_found_before_the_first_initialisation) {
    EXPECT_FALSE(specs.isReady());
    EXPECT_FALSE(specs.getSpec("GameSettings", 1));
    EXPECT_FALSE(specs.getSpecs("GameSettings"));
    // The static accessor leads to the fixture's store, so code that goes through it sees the same
    // specs as the test.
    EXPECT_EQ(GameSpecs::instance(), &specs);
}

TEST_F(GameSpecsTest, a_bundle_is_indexed_by_short_type_and_id_without_its_manifest) {
    const Value b = bundle(R"({
        "__manifest": {"_type": "com.server.spec.GameSettings", "id": 99},
        "settings": {"_type": "com.server.spec.GameSettings", "id": 1, "tournamentLockedLevel": 8},
        "levels": {"_type": "com.server.spec.LevelSpec", "id": 1, "xpToNextLevel": [0, 100, 200]}
    })");
    specs.initializeFromBundle(b);
    EXPECT_TRUE(specs.isReady());
    // The manifest is removed from the caller's own object, so the bundle passed in is changed by
    // the call.
    EXPECT_FALSE(b["index"].asObject()->has("__manifest"));

    auto settings = specs.getSpecAs<GameSettings>("GameSettings", 1);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->tournamentLockedLevel, 8);
    EXPECT_EQ(settings->id(), 1);
    EXPECT_EQ(specs.getSpec("GameSettings", 1), settings) << "asking twice gives the same record";
    EXPECT_FALSE(specs.getSpec("GameSettings", 99)) << "the manifest is not a spec";

    auto levels = specs.getSpecAs<LevelSpec>("LevelSpec", 1);
    ASSERT_TRUE(levels);
    // Mapping also yields the summed table: 0, then 0 + 100, then 100 + 200.
    EXPECT_EQ(levels->absXpToLevel(), (std::vector<double>{0, 100, 300}));
}

TEST_F(GameSpecsTest, a_typed_entry_without_a_type_member_is_indexed_by_its_class_name) {
    // As a bundle packed from tagged JSON carries its specs: the class in the object's traits.
    auto settings = Object::make("com.server.spec.GameSettings");
    settings->set("id", Value(1));
    settings->set("tournamentLockedLevel", Value(9));
    auto anonymous = Object::make();
    anonymous->set("id", Value(2));
    auto index = Object::make();
    index->set("GameSettings.json", Value(settings));
    index->set("Anonymous.json", Value(anonymous));
    auto b = Object::make("DataBundle");
    b->set("index", Value(index));

    specs.initializeFromBundle(Value(b));
    auto found = specs.getSpecAs<GameSettings>("GameSettings", 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->tournamentLockedLevel, 9);
    const auto& lines = fixture.trace.lines();
    // Exactly one report is expected: the typed entry must be accepted through its class name, and
    // the anonymous one, which has an id but no type, must be skipped.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "GameSpecs: skipped a static-data entry without \"_type\" or a numeric \"id\""),
              1)
        << "an anonymous object names no class";
}

TEST_F(GameSpecsTest, unknown_types_ids_and_full_names_give_none) {
    specs.initialize(SpecStoreFixture::json(R"([{"_type": "x.GameSettings", "id": 1}])"));
    EXPECT_FALSE(specs.getSpec("GameSettings", 2));
    EXPECT_FALSE(specs.getSpec("PrizeWheelSpec", 1)) << "no such class";
    // The index is keyed by the short type, so a name with its package finds nothing, even though
    // id 1 exists.
    EXPECT_FALSE(specs.getSpec("dataModel.spec.GameSettings", 1));
    EXPECT_FALSE(specs.getSpecs("TableSpec"));
    // The failed requests before this one leave the store intact.
    EXPECT_TRUE(specs.getSpec("GameSettings", 1));
}

TEST_F(GameSpecsTest, get_specs_maps_every_raw_object_of_the_type) {
    specs.initialize(SpecStoreFixture::json(R"({
        "a": {"_type": "s.Theme", "id": 3, "codeName": "egypt"},
        "b": {"_type": "s.Theme", "id": 1, "codeName": "space"},
        "c": {"_type": "s.GameSettings", "id": 1}
    })"));
    const auto themes = specs.getSpecs("Theme");
    ASSERT_TRUE(themes);
    EXPECT_EQ(themes->size(), 2u);
    // The data lists id 3 first, but the map begins with 1, so the order comes from the ids and
    // not from the input.
    EXPECT_EQ(themes->begin()->first, 1);
    // A single lookup after the bulk one gives the very same record, not a second mapping.
    EXPECT_EQ(specs.getSpec("Theme", 3), themes->at(3));
}

TEST_F(GameSpecsTest, a_later_raw_object_of_the_same_type_and_id_replaces_the_earlier) {
    specs.initialize(SpecStoreFixture::json(R"([
        {"_type": "s.GameSettings", "id": 1, "tournamentLockedLevel": 6},
        {"_type": "s.GameSettings", "id": 1, "tournamentLockedLevel": 7}
    ])"));
    // Nothing is mapped while indexing here, so the second raw object simply takes the place of
    // the first, and the request maps 7.
    EXPECT_EQ(specs.getSpecAs<GameSettings>("GameSettings", 1)->tournamentLockedLevel, 7);
}

// The first object is mapped at once and answers single lookups. The second has the same id and
// waits as raw data, until the request for the whole type maps it and puts it over the first.
TEST_F(GameSpecsTest, slot_machine_specs_are_mapped_while_indexing_and_the_first_stays_until_all_are_asked_for) {
    specs.initialize(SpecStoreFixture::json(R"([
        {"_type": "s.SlotMachineSpec", "id": 5, "name": "first"},
        {"_type": "s.SlotMachineSpec", "id": 5, "name": "second"}
    ])"));
    auto direct = std::dynamic_pointer_cast<SlotMachineSpec>(specs.getSpec("SlotMachineSpec", 5));
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->name, "first");
    const auto all = specs.getSpecs("SlotMachineSpec");
    ASSERT_TRUE(all);
    EXPECT_EQ(std::dynamic_pointer_cast<SlotMachineSpec>(all->at(5))->name, "second");
}

TEST_F(GameSpecsTest, a_raw_object_that_fails_to_map_stays_for_a_later_request) {
    specs.initialize(SpecStoreFixture::json(R"([{"_type": "s.NotASpec", "id": 1}])"));
    EXPECT_FALSE(specs.getSpec("NotASpec", 1));
    // Remembers how much was traced after the first failure, so that the growth below proves a new
    // attempt and not a remembered failure.
    const std::size_t lines = fixture.trace.lines().size();
    EXPECT_GT(lines, 0u) << "the failure goes to the developer trace";
    EXPECT_FALSE(specs.getSpec("NotASpec", 1));
    EXPECT_GT(fixture.trace.lines().size(), lines) << "the second request tried again";
}

TEST_F(GameSpecsTest, entries_without_type_or_id_are_skipped) {
    // The id has to be a number: the text "1" is refused as well as a missing id. An entry that is
    // plain text is passed over too, and none of these stops the good entry from being indexed.
    specs.initializeFromBundle(bundle(R"({
        "noType": {"id": 1},
        "noId": {"_type": "s.GameSettings"},
        "textId": {"_type": "s.GameSettings", "id": "1"},
        "text": "a plain file",
        "ok": {"_type": "s.LevelSpec", "id": 1}
    })"));
    EXPECT_TRUE(specs.isReady());
    EXPECT_FALSE(specs.getSpec("GameSettings", 1));
    EXPECT_TRUE(specs.getSpec("LevelSpec", 1));
    EXPECT_TRUE(fixture.trace.contains("skipped a static-data entry"));
    specs.initializeFromBundle(Value(Object::make()));
    EXPECT_TRUE(specs.isReady()) << "a bundle without an index leaves an empty store";
    // The level spec indexed a moment ago is gone, so a bundle without an index still clears the
    // store.
    EXPECT_FALSE(specs.getSpec("LevelSpec", 1));
}

TEST_F(GameSpecsTest, a_new_initialisation_drops_every_spec) {
    specs.initialize(SpecStoreFixture::json(R"([{"_type": "s.GameSettings", "id": 1}])"));
    auto before = specs.getSpec("GameSettings", 1);
    specs.initialize(SpecStoreFixture::json(R"([{"_type": "s.GameSettings", "id": 1}])"));
    auto after = specs.getSpec("GameSettings", 1);
    ASSERT_TRUE(after);
    // The earlier record is still held here, so its address cannot be reused and differing
    // pointers do prove a new record.
    EXPECT_NE(before, after);
    // An empty value is accepted and leaves no specs behind.
    specs.initialize(Value());
    EXPECT_FALSE(specs.getSpec("GameSettings", 1));
}

TEST_F(GameSpecsTest, specs_can_be_added_and_removed) {
    specs.initialize(Value());
    auto settings = std::make_shared<GameSettings>();
    settings->setId(1);
    specs.addSpec(settings);
    // An added spec is filed under its class's short name and its id, and the same object comes
    // back without any mapping.
    EXPECT_EQ(specs.getSpec("GameSettings", 1), settings);
    specs.addSpec(std::make_shared<BaseSpec>());
    EXPECT_FALSE(specs.getSpecs("BaseSpec")) << "a plain base spec is not filed";

    // While this flag is set a removal request is ignored without an error; it has to be cleared
    // before the same call takes effect.
    specs.disableRemoveSpec = true;
    specs.removeSpecByID("GameSettings", 1);
    EXPECT_TRUE(specs.getSpec("GameSettings", 1));
    specs.disableRemoveSpec = false;
    specs.removeSpecByID("GameSettings", 1);
    EXPECT_FALSE(specs.getSpec("GameSettings", 1));

    specs.addSpec(settings);
    // Removal by object finds the entry through the spec's own type and id, with the same result
    // as removal by name.
    specs.removeSpec(settings);
    EXPECT_FALSE(specs.getSpec("GameSettings", 1));
}

TEST_F(GameSpecsTest, the_start_up_data_is_kept) {
    specs.setStartupData(Value(Object::make()));
    EXPECT_TRUE(specs.startupData().asObject());
}
