/*
 * Runs the lobby step inside a session flow bed and checks what it leaves behind: the shared log,
 * the children of the "game" layer, the load progress, the statistics and the player's free chip
 * claim. SetUp maps the clock, the loading signal and a "LobbyView" factory that write to the log
 * or feed the step. Each test then calls run(), which injects the step, places it on "hidden" and
 * plays one frame. Anything a test wants the step to see, such as a held lobby or a new player,
 * must be set before run().
 */
#include "server/processes/ShowLobbyView.h"

#include <gtest/gtest.h>

#include "core/signals/BaseSignal.h"
#include "src/server/support/SessionFlowBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

class ShowLobbyViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        bed.specs.specs.initialize(SpecStoreFixture::json(R"([{"_type": "x.FreeChipSpec", "id": 1, "chipDripMinutes": 60}])"));
        // The aliasing constructor is given an empty owner, so this pointer never deletes the
        // bed's clock, which is a plain member.
        bed.in->mapInstance<IClock>(std::shared_ptr<IClock>(std::shared_ptr<void>(), &bed.clock));
        auto loading = std::make_shared<BaseSignal>("ShowLoadingViewSignal");
        connection = loading->add([this](const ValueList&) { bed.log.push_back("ShowLoadingViewSignal"); });
        bed.in->mapInstance<BaseSignal>(loading, "ShowLoadingViewSignal");
        bed.factories->add("LobbyView", [this](Injector&, const Value& arguments) {
            const auto args = arguments.asObject();
            const auto section = args->get("section").asString();
            bed.log.push_back("LobbyView " + std::string(section.value_or("<none>")) + " " +
                              std::to_string(static_cast<int>(args->get("specId").asNumber().value_or(0))));
            return std::static_pointer_cast<DisplayObject>(std::make_shared<NamedScreen>("Lobby"));
        });
    }
    std::shared_ptr<ShowLobbyView> run(std::optional<std::string> section = std::nullopt, int32_t specId = -1) {
        auto step = std::make_shared<ShowLobbyView>(std::move(section), specId);
        bed.in->injectInto(*step);
        bed.layers->layerAddChild("hidden", step);
        bed.frame();
        return step;
    }
    int events(const Counter& counter) {
        return static_cast<int>(std::count_if(bed.stats->events.begin(), bed.stats->events.end(),
                                              [&](const FakeStats::Event& e) { return e.counter == counter; }));
    }

    SessionFlowBed bed;
    Connection connection;
};

TEST_F(ShowLobbyViewTest, opens_the_lobby_at_its_section_with_the_statistic_and_the_loading_screen) {
    bed.progress->setLoadSteps(5);
    bed.progress->setLoadStep(2);
    auto step = run(std::string("SIT_FAILED"), 12);
    EXPECT_EQ(bed.log, (Log{"ShowLoadingViewSignal", "LobbyView SIT_FAILED 12"}));
    EXPECT_EQ(bed.names("game"), std::vector<std::string>{"Lobby"});
    EXPECT_EQ(bed.progress->loadSteps(), 0u);
    // Stops the test when nothing was counted, since the next line reads events[0].
    ASSERT_EQ(events(Counter("Load", "funnel", "show_lobby", std::nullopt, "timer")), 1);
    EXPECT_EQ(bed.stats->events[0].value, 4321) << "the milliseconds since launch";
    EXPECT_FALSE(step->parent()) << "completes on the frame it is ready";
    EXPECT_EQ(events(Counter("Funnel", "ftue", "show_lobby")), 0);
}

TEST_F(ShowLobbyViewTest, a_lobby_already_on_game_is_left_alone) {
    bed.layers->layerAddChild("game", std::make_shared<NamedScreen>("Lobby"));
    auto step = run(std::string("TOURNAMENTS"));
    EXPECT_TRUE(bed.log.empty()) << "no loading screen, no new lobby";
    EXPECT_TRUE(bed.stats->events.empty());
    EXPECT_FALSE(step->parent());
}

TEST_F(ShowLobbyViewTest, a_new_player_gets_the_first_free_chips_30_seconds_later) {
    bed.player()->ftue = true;
    run();
    EXPECT_EQ(events(Counter("Funnel", "ftue", "show_lobby")), 1);
    ASSERT_TRUE(bed.player()->lastFreeChipsClaim);
    // The claim is dated 30 s minus 60 min from now, which is 3,570,000 ms in the past. With
    // chipDripMinutes at 60, the next chips then fall due 30 s from now.
    EXPECT_EQ(bed.player()->lastFreeChipsClaim->ms, static_cast<double>(bed.clock.wallClockMs()) + 30'000 - 60 * 60'000);

    bed.log.clear();
    // A lobby still on "game" would make the second run leave everything alone, and the claim
    // would stay empty for the wrong reason.
    bed.layers->layerRemoveChildren("game");
    bed.player()->lastFreeChipsClaim.reset();
    bed.player()->setHasSeenLobby(true);
    run();
    EXPECT_FALSE(bed.player()->lastFreeChipsClaim) << "only before the lobby was seen";
}

}  // namespace
