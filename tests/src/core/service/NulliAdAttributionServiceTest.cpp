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
    service.storeAttributionDetails([&] { ++calls; }, true);
    EXPECT_EQ(calls, 2) << "the retry flag changes nothing: the completion still runs inside the call";
    // A login must not run an earlier completion a second time, so the count stays at 2.
    service.onLoginSuccess();
    EXPECT_EQ(calls, 2);
}

TEST(NulliAdAttributionServiceTest, the_video_for_currency_stand_in_is_available_but_has_no_video) {
    AppLovinV4VCService service;
    EXPECT_TRUE(service.serviceAvailable());
    EXPECT_FALSE(service.isVideoAvailable("chips"));
    EXPECT_FALSE(service.isGrantApproved());
    int calls = 0;
    service.displayVideo("chips", [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "there is no video, so nothing ever calls back";
}

}  // namespace
}  // namespace lumi
