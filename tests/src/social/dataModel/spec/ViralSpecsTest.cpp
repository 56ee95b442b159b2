/*
 * Loads small JSON spec lists into a spec store and checks what the typed specs hold afterwards.
 * The fixture registers the social classes with the store's registry, each test loads its own
 * records, and the specs are then fetched by short class name and id. Two things matter
 * throughout: a field missing from the JSON keeps its C++ default, and a lookup that finds nothing
 * gives null. The feed spec's fields are also read and written through reflection, without a
 * store.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/record/ClassInfo.h"
#include "social/dataModel/spec/ViralFeedSpec.h"
#include "social/dataModel/spec/ViralRequestSpec.h"
#include "social/util/SocialClasses.h"
#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

class ViralSpecsTest : public ::testing::Test {
protected:
    // Registration comes before any load, because the records name their classes as text in
    // "_type" and the registry has to know those classes when the JSON is mapped.
    ViralSpecsTest() { registerSocialClasses(store.registry); }

    // The store stays not ready until this is called, which the last test relies on.
    void load(std::string_view json) { store.specs.initialize(SpecStoreFixture::json(json)); }

    SpecStoreFixture store;
};

// Payloads and spec records refer to the kinds by these literal names and numbers, so changing a
// constant would break the match with existing data.
TEST_F(ViralSpecsTest, the_request_kinds_are_the_static_datas_names_and_ids) {
    EXPECT_EQ(ViralRequestSpec::INVITE, "invite");
    EXPECT_EQ(ViralRequestSpec::INVITE_ID, 1);
    EXPECT_EQ(ViralRequestSpec::SEND_FREE_CHIPS, "sendFreeChips");
    EXPECT_EQ(ViralRequestSpec::SEND_FREE_CHIPS_ID, 2);
    EXPECT_EQ(ViralRequestSpec::REQUEST_CHIPS, "requestChips");
    EXPECT_EQ(ViralRequestSpec::REQUEST_CHIPS_ID, 3);
}

// Absent text and absent lists stay unset instead of becoming empty, so code that uses them must
// test for presence first.
TEST_F(ViralSpecsTest, a_request_spec_from_a_bare_record_keeps_every_default) {
    load(R"([{"_type": "com.server.ViralRequestSpec", "id": 4}])");
    auto spec = store.specs.getSpecAs<ViralRequestSpec>("ViralRequestSpec", 4);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->id(), 4);
    EXPECT_FALSE(spec->requestType);
    EXPECT_EQ(spec->hoursBetweenSends, 0);
    EXPECT_EQ(spec->validDurationDays, 0);
    EXPECT_EQ(spec->minBetQualifier, 0);
    // The default amount is NaN, not 0, which keeps "no amount given" apart from a real zero. NaN
    // is unequal even to itself, hence the isnan check.
    EXPECT_TRUE(std::isnan(spec->chipsAmount));
    EXPECT_FALSE(spec->accumulativeSpecs);
    EXPECT_FALSE(spec->a2u);
    for (const auto* text : {&spec->requestDialogTitle, &spec->requestMessage, &spec->icon, &spec->_comment,
                             &spec->rewardType, &spec->giftSendLimitExperiment, &spec->experimentVariable}) {
        EXPECT_FALSE(*text);
    }
    EXPECT_EQ(spec->minutesSends + spec->numberSends + spec->minutesAccepts + spec->numberAccepts, 0);
}

// The record also carries "unknownField", which no check reads back: a key the class does not know
// must not make the load fail or disturb its neighbours. The requestMessage left out of the JSON
// stays unset even though other fields were filled.
TEST_F(ViralSpecsTest, a_request_spec_maps_its_fields_by_name) {
    load(R"([{"_type": "com.server.ViralRequestSpec", "id": 2, "requestType": "sendFreeChips",
              "requestDialogTitle": "Gift", "validDurationDays": 7, "chipsAmount": 250.5, "minutesSends": 1440,
              "numberSends": 50, "minutesAccepts": 60, "numberAccepts": 20, "accumulativeSpecs": [3, 5],
              "a2u": true, "_comment": "gifts", "unknownField": 1}])");
    auto spec = store.specs.getSpecAs<ViralRequestSpec>("ViralRequestSpec", 2);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->requestType, "sendFreeChips");
    EXPECT_EQ(spec->requestDialogTitle, "Gift");
    EXPECT_EQ(spec->validDurationDays, 7);
    EXPECT_EQ(spec->chipsAmount, 250.5);
    EXPECT_EQ(spec->minutesSends, 1440);
    EXPECT_EQ(spec->numberSends, 50);
    EXPECT_EQ(spec->minutesAccepts, 60);
    EXPECT_EQ(spec->numberAccepts, 20);
    EXPECT_EQ(spec->accumulativeSpecs, (std::vector<int32_t>{3, 5}));
    EXPECT_TRUE(spec->a2u);
    EXPECT_EQ(spec->_comment, "gifts");
    EXPECT_FALSE(spec->requestMessage);
}

// The first record leaves the limits out and gets 5 minutes and a pause; the second writes 0 and
// false. Both values must survive, so a zero cannot be treated as "not given" and replaced by the
// default.
TEST_F(ViralSpecsTest, a_feed_spec_without_its_limits_shares_every_5_minutes_and_pauses) {
    load(R"([{"_type": "com.server.ViralFeedSpec", "id": 1, "name": "Big win"},
             {"_type": "com.server.ViralFeedSpec", "id": 2, "minutesBetweenShare": 0, "pauseOnFacebook": false,
              "retired": 1700000000000, "actions": [{"name": "Play", "link": "https://play.example/x"}]}])");
    auto bare = store.specs.getSpecAs<ViralFeedSpec>("ViralFeedSpec", 1);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->name, "Big win");
    EXPECT_EQ(bare->minutesBetweenShare, 5);
    EXPECT_TRUE(bare->pauseOnFacebook);
    EXPECT_TRUE(bare->actions.empty());
    EXPECT_FALSE(bare->retired);
    auto full = store.specs.getSpecAs<ViralFeedSpec>("ViralFeedSpec", 2);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->minutesBetweenShare, 0);
    EXPECT_FALSE(full->pauseOnFacebook);
    // The JSON number is milliseconds and arrives as a date object; the bare record above has no
    // date at all, so presence is checked before the value is read.
    ASSERT_TRUE(full->retired);
    EXPECT_EQ(full->retired->ms, 1700000000000.0);
    ASSERT_EQ(full->actions.size(), 1u);
    EXPECT_EQ(full->actions[0]->name, "Play");
    EXPECT_EQ(full->actions[0]->link, "https://play.example/x");
}

// ownFields holds just what one class declares, so the loop climbs from the given class to its
// superclasses until a name matches. The most derived match wins, and null means that no class in
// the chain has the name.
const FieldInfo* fieldNamed(const ClassInfo* cls, std::string_view name) {
    for (; cls; cls = cls->superclass()) {
        for (const FieldInfo& field : cls->ownFields())
            if (field.name == name) return &field;
    }
    return nullptr;
}

TEST_F(ViralSpecsTest, every_feed_field_is_readable_and_writable_by_name) {
    ViralFeedSpec spec;
    for (const char* name : {"_comment", "picture", "name", "caption", "description", "ref", "validDurationDays",
                             "numClaimsAllowed", "reward", "senderReward", "hoursBetweenSends", "retired",
                             "openGraphStoryName", "openGraphObjectName", "actions", "minutesBetweenShare",
                             "pauseOnFacebook", "id", "minimumClientVersion"}) {
        // The assertion on the pointer must come first, since the next line dereferences it. A
        // flag alone is not enough: the accessor behind it has to exist as well.
        const FieldInfo* field = fieldNamed(&spec.reflectedClass(), name);
        ASSERT_TRUE(field) << name;
        EXPECT_TRUE(field->readable && field->writable && field->get && field->set) << name;
    }
    // A write through the reflected setter must show up in the C++ member, and a read through the
    // getter must see the member's default of 5, here as a double.
    fieldNamed(&spec.reflectedClass(), "caption")->set(spec, Value("Share it"));
    EXPECT_EQ(spec.caption, "Share it");
    EXPECT_EQ(fieldNamed(&spec.reflectedClass(), "minutesBetweenShare")->get(spec).asNumber(), std::optional<double>(5));
}

// Three ways to find nothing: no load yet, an id that was not loaded (99), and a class without
// records. The first check has to stay ahead of load, which makes the store ready. Id 1 exists for
// the request class, so the feed lookup also shows that ids are separate for each class.
TEST_F(ViralSpecsTest, an_unknown_id_or_a_store_not_ready_gives_null) {
    EXPECT_FALSE(store.specs.getSpec("ViralRequestSpec", 1));
    load(R"([{"_type": "com.server.ViralRequestSpec", "id": 1, "requestType": "invite"}])");
    EXPECT_TRUE(store.specs.getSpec("ViralRequestSpec", 1));
    EXPECT_FALSE(store.specs.getSpec("ViralRequestSpec", 99));
    EXPECT_FALSE(store.specs.getSpec("ViralFeedSpec", 1));
}

}  // namespace
