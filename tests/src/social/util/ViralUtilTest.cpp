/*
 * Checks that a viral request's type is looked up by spec id, and that nothing is returned for an
 * uninitialized store, an unknown id, a spec without a type or no store at all.
 */
#include "social/util/ViralUtil.h"

#include <gtest/gtest.h>

#include "social/util/SocialClasses.h"
#include "src/server/support/SpecStoreFixture.h"

namespace lumi::testing {
namespace {

TEST(ViralUtilTest, the_request_type_comes_from_the_spec_of_that_id) {
    auto store = std::make_shared<SpecStoreFixture>();
    // The spec classes must be registered before initialize() maps the entries below.
    registerSocialClasses(store->registry);
    // This pointer addresses the specs member but shares ownership of the whole fixture, so the
    // fixture lives as long as the utility holds it.
    std::shared_ptr<IGameSpecs> specs(store, &store->specs);
    ViralUtil util(specs);
    EXPECT_FALSE(util.getViralRequestType(2)) << "store not ready";
    store->specs.initialize(SpecStoreFixture::json(R"([
        {"_type": "com.server.ViralRequestSpec", "id": 1, "requestType": "invite"},
        {"_type": "com.server.ViralRequestSpec", "id": 2, "requestType": "sendFreeChips"},
        {"_type": "com.server.ViralRequestSpec", "id": 4}])"));
    EXPECT_EQ(util.getViralRequestType(2), "sendFreeChips");
    EXPECT_EQ(util.getViralRequestType(1), "invite");
    EXPECT_FALSE(util.getViralRequestType(4)) << "a spec without a kind";
    EXPECT_FALSE(util.getViralRequestType(99));
    EXPECT_FALSE(ViralUtil().getViralRequestType(2)) << "no store";
}

}  // namespace
}  // namespace lumi::testing
