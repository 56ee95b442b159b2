#include "core/service/NulliAdAttributionService.h"

#include <gtest/gtest.h>

#include "core/service/AppLovinV4VCService.h"

namespace lumi {
namespace {

TEST(NulliAdAttributionServiceTest, store_attribution_details_completes_at_once) {
    NulliAdAttributionService service;
    int calls = 0;
    service.storeAttributionDetails([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    service.storeAttributionDetails(nullptr);  // no completion: nothing to call, no crash
    service.onLoginSuccess();
    EXPECT_EQ(calls, 1);
}

TEST(NulliAdAttributionServiceTest, the_video_for_currency_stand_in_is_available_but_has_no_video) {
    AppLovinV4VCService service;
    EXPECT_TRUE(service.isAvailable());
    EXPECT_FALSE(service.hasVideo());
}

}  // namespace
}  // namespace lumi
