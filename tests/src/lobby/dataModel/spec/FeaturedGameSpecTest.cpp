/*
 * Maps a loosely typed object into a FeaturedGameSpec through the serializer, with the server and
 * lobby classes registered first, and checks the id, the start date and the default and given
 * durations.
 */
#include "lobby/dataModel/spec/FeaturedGameSpec.h"

#include <gtest/gtest.h>

#include "core/record/ClassRegistry.h"
#include "lobby/util/LobbyClasses.h"
#include "platform/value/Object.h"
#include "server/serialization/Serialization.h"
#include "server/serialization/SerializationContext.h"
#include "server/util/ServerClasses.h"

using namespace lumi;

TEST(FeaturedGameSpecTest, static_data_naming_it_maps_with_a_three_day_default) {
    ClassRegistry records;
    registerServerClasses(records);
    registerLobbyClasses(records);
    SerializationContext context;
    context.setRegistry(records);
    Serialization mapper(context, false, true, false);
    mapper.addDefaultPackage("dataModel.spec");

    auto data = Object::make();
    // The mapper picks the class to build from this name; the cast to FeaturedGameSpec below
    // depends on it.
    data->set("_type", "com.vantrelgames.slots.data.FeaturedGameSpec");
    data->set("id", 4);
    data->set("startDate", 1767225600000.0);
    auto spec = mapper.fromObject(Value(data)).asHost<FeaturedGameSpec>();
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->id(), 4);
    ASSERT_TRUE(spec->startDate);
    EXPECT_EQ(spec->startDate->ms, 1767225600000.0);
    // No duration was set yet, so 3 is the default; the second mapping sets 7 and gets 7.
    EXPECT_EQ(spec->durationInDays, 3);

    data->set("durationInDays", 7);
    EXPECT_EQ(mapper.fromObject(Value(data)).asHost<FeaturedGameSpec>()->durationInDays, 7);
}
