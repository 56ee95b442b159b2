/*
 * Maps small JSON texts to the two wheel specs through the real serialization, with the server and
 * lobby classes registered. Each test passes its text to the fixture's reader, which parses it and
 * maps the object to the class its type name stands for, then casts the result to the expected
 * spec. One test is about plain numbers and their absence, the other about dictionaries with free
 * keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/record/ClassRegistry.h"
#include "lobby/dataModel/spec/PrizeWheelSpec.h"
#include "lobby/dataModel/spec/SuperWheelSpec.h"
#include "lobby/util/LobbyClasses.h"
#include "platform/json/JsonReader.h"
#include "server/serialization/Serialization.h"
#include "server/serialization/SerializationContext.h"
#include "server/util/ServerClasses.h"

using namespace lumi;

namespace {

class WheelSpecsTest : public ::testing::Test {
protected:
    WheelSpecsTest() {
        registerServerClasses(records);
        registerLobbyClasses(records);
        context.setRegistry(records);
        mapper.addDefaultPackage("dataModel.spec");
    }
    Value read(const char* json) { return mapper.fromObject(json::parse(json).value); }

    ClassRegistry records;
    // Declared before the mapper, which takes it in its own initializer.
    SerializationContext context;
    Serialization mapper{context, false, true, false};
};

TEST_F(WheelSpecsTest, the_daily_wheels_scalars_map_and_stay_unset_when_absent) {
    auto spec = read(R"({"_type": "com.vantrelgames.slots.data.PrizeWheelSpec", "id": 1, "levelScalar": 1.5,
        "daysScalar": 2, "friendsScalar": 0.25})").asHost<PrizeWheelSpec>();
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->id(), 1);
    EXPECT_EQ(spec->levelScalar, 1.5);
    EXPECT_EQ(spec->daysScalar, 2);
    EXPECT_EQ(spec->friendsScalar, 0.25);
    auto bare = read(R"({"_type": "com.vantrelgames.slots.data.PrizeWheelSpec", "id": 1})").asHost<PrizeWheelSpec>();
    ASSERT_TRUE(bare);
    // NaN marks a scalar that was not sent, which keeps it apart from a sent 0. It equals nothing,
    // itself included, so only isnan can check it.
    EXPECT_TRUE(std::isnan(bare->levelScalar));
}

TEST_F(WheelSpecsTest, the_super_wheels_dictionaries_are_kept_by_experiment_tag) {
    // The tags contain dots but are looked up as whole keys, not as paths. The second default
    // wedge has no weight and still maps, so index 1 gives 5000.
    auto spec = read(R"({"_type": "com.vantrelgames.slots.data.SuperWheelSpec", "id": 1,
        "weightedWheels": {"default": [{"element": 1000, "weight": 3}, {"element": 5000}],
                           "exp.super_wheel_values.v2": [{"element": 2000}]},
        "productID": {"default": 31, "exp.super_wheel_product.cheap": 32}})")
                    .asHost<SuperWheelSpec>();
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->weightedWheels["default"][1]["element"].asNumber(), 5000);
    EXPECT_EQ(spec->weightedWheels["exp.super_wheel_values.v2"][0]["element"].asNumber(), 2000);
    EXPECT_EQ(spec->productID["default"].asNumber(), 31);
    EXPECT_EQ(spec->productID["exp.super_wheel_product.cheap"].asNumber(), 32);
}

}  // namespace
