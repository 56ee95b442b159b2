#include "screen/context/ScreenStartupBindings.h"

#include "src/core/context/SceneGameContextFixture.h"

#include "screen/model/LayoutDataModel.h"

namespace lumi {
namespace {

class ScreenStartupBindingsTest : public SceneGameContextTest {};

TEST_F(ScreenStartupBindingsTest, the_last_common_step_binds_one_packed_layout_store_that_stays_empty_and_not_ready) {
    auto& c = make();
    bool boundBefore = true;
    c.addStepBinder("startup11", [&](SceneGameContext& ctx) { boundBefore = ctx.injector()->hasMapping<ILayoutDataModel>(); });
    addScreenStartupBindings(c);
    c.startup();
    frame();
    frame();

    auto& in = *c.injector();
    EXPECT_FALSE(boundBefore);
    auto store = in.get<ILayoutDataModel>();
    ASSERT_TRUE(std::dynamic_pointer_cast<LayoutDataModel>(store));
    EXPECT_EQ(store, in.get<ILayoutDataModel>());
    EXPECT_FALSE(store->isReady());
    EXPECT_FALSE(store->initialDataBarrierHit());
    EXPECT_FALSE(store->hasLayoutData("a"));
}

}  // namespace
}  // namespace lumi
