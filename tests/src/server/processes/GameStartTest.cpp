/*
 * Follows the start of a session from the version refresh to the loading screens. GameStart goes
 * on "hidden" and asks for the static data version; when that request ends, well or badly, the
 * login step appears with the loading step and its two loads nested inside. The screens reach
 * "overlay" once those loads are done, so a failing static data load holds them back until a retry
 * succeeds.
 */
#include "server/processes/GameStart.h"

#include <gtest/gtest.h>

#include "server/processes/LoadResourceCache.h"
#include "server/processes/LoadStaticData.h"
#include "server/processes/ShowLoadingView.h"
#include "server/processes/TryLogin.h"
#include "src/server/support/SessionFlowBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// GameStart's tree once the version refresh is over: the login holding the loading screen's
// step holding the two loads.
void expectLoginTree(SessionFlowBed& bed) {
    auto hidden = bed.layer("hidden");
    std::shared_ptr<TryLogin> login;
    for (int i = 0; i < hidden->numChildren(); ++i) {
        if (auto l = std::dynamic_pointer_cast<TryLogin>(hidden->getChildAt(i))) login = l;
    }
    // A failed ASSERT leaves just this helper; the calling test goes on with its remaining checks.
    ASSERT_TRUE(login);
    ASSERT_EQ(login->numChildren(), 1);
    auto loading = std::dynamic_pointer_cast<ShowLoadingView>(login->getChildAt(0));
    ASSERT_TRUE(loading);
    ASSERT_EQ(loading->numChildren(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoadResourceCache>(loading->getChildAt(0))) << "the cache first";
    EXPECT_TRUE(std::dynamic_pointer_cast<LoadStaticData>(loading->getChildAt(1)));
}

}  // namespace

TEST(GameStartTest, the_version_refresh_leads_to_the_login_holding_the_loads_whatever_its_outcome) {
    for (bool refreshed : {true, false}) {
        SCOPED_TRACE(refreshed);
        // A new bed for each outcome keeps the log and the layers of the first run out of the
        // second.
        SessionFlowBed bed;
        bed.cache->setVersion("1.12.33");
        bed.cache->setStaticDataVersion("1");
        auto start = bed.in->instantiate<GameStart>();
        bed.layers->layerAddChild("hidden", start);
        bed.frame();
        EXPECT_EQ(bed.log, Log{"upgradeStaticDataVersion"});
        EXPECT_EQ(bed.names("hidden").size(), 1u) << "nothing else until the refresh ends";

        if (refreshed) {
            bed.status->succeed();
        } else {
            bed.status->fail();
        }
        expectLoginTree(bed);
        bed.frames(3);
        EXPECT_FALSE(start->parent()) << "GameStart completes once its child has gone";
    }
}

TEST(GameStartTest, the_loading_screens_go_on_overlay_once_the_loads_have_completed) {
    SessionFlowBed bed;
    // Both versions match the session's, so the resource cache is up to date and the static data
    // is what the loading screens wait for.
    bed.cache->setVersion("1.12.33");
    bed.cache->setStaticDataVersion("1");
    bed.layers->layerAddChild("hidden", bed.in->instantiate<GameStart>());
    bed.frame();
    bed.status->succeed();
    bed.frames(2);
    EXPECT_TRUE(bed.names("overlay").empty()) << "the static data has not loaded";

    // Supplied after the first attempt has failed, so the load can succeed no earlier than its
    // retry.
    bed.resources->content["Amf/Data/1/Data.amf"] = SpecStoreFixture::json(R"({"index": {}})");
    bed.advance(500);  // the first retry pause, in ms
    bed.frames(3);
    EXPECT_EQ(bed.names("overlay"), (std::vector<std::string>{"ChipSpin", "Loading"}));
}

TEST(GameStartTest, a_loading_screen_already_there_is_not_added_again) {
    SessionFlowBed bed;
    // A screen named "Loading" is enough to stop the step, which then adds no "ChipSpin" either
    // and still leaves "hidden".
    bed.layers->layerAddChild("overlay", std::make_shared<NamedScreen>("Loading"));
    bed.layers->layerAddChild("hidden", bed.in->instantiate<ShowLoadingView>());
    bed.frame();
    EXPECT_EQ(bed.names("overlay"), std::vector<std::string>{"Loading"});
    EXPECT_TRUE(bed.names("hidden").empty());
}
