/*
 * Checks that the registry finds record classes by full name, accepts the same class repeatedly
 * and refuses a different class under a name already taken.
 */
#include "core/record/ClassRegistry.h"

#include <gtest/gtest.h>

#include "core/record/RecordClass.h"
#include "platform/error/Error.h"

using namespace lumi;

namespace {

class GameSettings : public Record {
    LUMI_RECORD(GameSettings)
};
const ClassInfo& GameSettings::classInfo() {
    static const ClassInfo info = RecordClass<GameSettings>("dataModel.spec.GameSettings").build();
    return info;
}

class Impostor : public Record {
    LUMI_RECORD(Impostor)
};
const ClassInfo& Impostor::classInfo() {
    // Deliberately uses the name of `GameSettings`; its `ClassInfo` is a separate object, which
    // makes this a real clash.
    static const ClassInfo info = RecordClass<Impostor>("dataModel.spec.GameSettings").build();
    return info;
}

}  // namespace

TEST(ClassRegistry, finds_a_class_by_its_full_name_and_reports_a_missing_one_as_null) {
    ClassRegistry registry;
    registry.add<GameSettings>();
    EXPECT_EQ(registry.find("dataModel.spec.GameSettings"), &GameSettings::classInfo());
    // The short name is not enough; the package prefix is part of the key.
    EXPECT_EQ(registry.find("GameSettings"), nullptr);
    EXPECT_EQ(registry.find("dataModel.spec.LevelSpec"), nullptr);
}

TEST(ClassRegistry, a_class_listed_twice_is_registered_once) {
    ClassRegistry registry;
    // All three registrations pass the same static `ClassInfo`, so they count as one entry and do
    // not throw.
    registry.add<GameSettings, GameSettings>();
    registry.add(GameSettings::classInfo());
    EXPECT_EQ(registry.size(), 1u);
}

TEST(ClassRegistry, another_class_under_a_taken_name_is_refused) {
    ClassRegistry registry;
    registry.add<GameSettings>();
    EXPECT_THROW(registry.add<Impostor>(), Error);
    // The refused class must not have replaced the first entry.
    EXPECT_EQ(registry.find("dataModel.spec.GameSettings"), &GameSettings::classInfo());
}
