/*
 * Checks that loading the asset addresses announces success in two steps: the HTTP poll takes in
 * the answer and sets a timer, and the timer poll then raises the signal. The plain-text body
 * shows that the answer is not parsed.
 */
#include "server/service/AssetUrlService.h"

#include <gtest/gtest.h>

#include "core/signals/BaseSignal.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

TEST(AssetUrlServiceTest, a_raw_answer_is_announced_from_a_zero_delay_timer) {
    ServiceTestBed bed;
    AssetUrlService service(bed.dependencies());
    int loaded = 0;
    service.assetUrlsLoaded()->add([&loaded](const ValueList&) { ++loaded; });
    EXPECT_EQ(service.assetUrlsLoaded()->name(), "AssetUrlsLoadedSignal");

    FakeHttpAnswer answer;
    answer.headers = {{"Content-Type", "text/plain"}};
    answer.body = "not json at all";  // raw text: nothing decodes it
    bed.transport->script(std::move(answer));
    service.loadAssetUrls();
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/asset_urls");
    EXPECT_TRUE(bed.log->mentions("loading asset_urls time: "));

    // The two polls are run apart so that the count can be read between them.
    bed.http->poll();
    EXPECT_EQ(loaded, 0) << "not inside the answer's handling";
    bed.timers->poll();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(bed.log->mentions(" asset_urls time: "));
    EXPECT_TRUE(bed.errors->reports.empty());
}
