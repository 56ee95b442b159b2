/*
 * Runs the steps that seat a player at a blackjack or video poker table, with a fake table service
 * whose answer each test triggers by hand. A step is injected and put on the hidden layer, asks
 * the service for a seat, and on success opens a screen through a factory that writes its
 * arguments to the log. The service, the factories and the loading signal write to one shared log,
 * so its order is the order of events. On failure the tests look for the lobby step on the hidden
 * layer instead.
 */
#include <gtest/gtest.h>

#include "core/signals/BaseSignal.h"
#include "core/view/ScreenEvents.h"
#include "server/dataModel/GameReference.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/processes/PlayBlackjack.h"
#include "server/processes/PlayVideoPoker.h"
#include "server/processes/ShowLobbyView.h"
#include "server/service/ITableGames.h"
#include "server/service/NullTableModel.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/server/support/SessionFlowBed.h"

using lumi::testing::call;
using lumi::testing::Log;
using lumi::testing::NamedScreen;
using lumi::testing::SessionFlowBed;
using namespace lumi;

namespace {

// Answers for a few fixed ids and gives nullopt for the rest, so a test chooses its theme by the
// spec id it uses.
class Specs : public IGameScreenSpecs {
public:
    std::optional<SlotMachineSpecInfo> getSlotsSpec(int32_t) override { return std::nullopt; }
    std::optional<std::string> getTableTheme(int32_t id) override {
        if (id == 3) return std::string("HighRollerRoom");
        // Spec 13 gives a theme that cannot serve as a bundle name, for the test where the sit
        // succeeds but the screen must not open.
        if (id == 13) return std::string("../../Data");
        return std::nullopt;
    }
    std::optional<std::string> getVideoPokerThemeType(int32_t id) override {
        return id == 12 ? std::optional<std::string>("Jacks") : std::nullopt;
    }
};

// One object stands for the blackjack service, its table model and the video poker service. It
// keeps the callbacks of the last sit only, so a second sit before an answer replaces the first
// one's pair.
class Tables : public ITableService, public NullTableModel, public IVideoPokerService {
public:
    explicit Tables(Log& log) : log_(log) {}
    void sitAtTheme(const std::string& theme, lumi::ServiceCallback s, lumi::ServiceCallback f) override {
        log_.push_back("sitAtTheme " + theme);
        success = std::move(s);
        failure = std::move(f);
    }
    std::string specTheme() const override { return "High Roller Room"; }
    void sit(int32_t spec, lumi::ServiceCallback s, lumi::ServiceCallback f) override {
        log_.push_back("video poker sit " + std::to_string(spec));
        success = std::move(s);
        failure = std::move(f);
    }
    // Like a service, a request's callbacks are let go once one has run.
    void succeed(std::vector<Value> args = {}) {
        // The callback leaves the member before it runs, so one that sits again stores a new pair
        // that is not wiped when this call returns.
        auto s = std::move(success);
        failure = nullptr;
        call(s, args);
    }
    void fail() {
        auto f = std::move(failure);
        success = nullptr;
        call(f, std::vector<Value>{});
    }
    lumi::ServiceCallback success, failure;

private:
    Log& log_;
};

class PlayTableGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        bed.in->mapInstance<IGameScreenSpecs>(std::make_shared<Specs>());
        // The same object goes in under three interfaces, so whichever one a step asks for, its
        // sit lands in the callbacks the test triggers.
        bed.in->mapInstance<ITableService>(tables);
        bed.in->mapInstance<ITableModel>(tables);
        bed.in->mapInstance<IVideoPokerService>(tables);
        // A shared pointer with an empty owner: the injector can hand out the bed's clock but
        // never deletes it, because the clock is a member of the bed.
        bed.in->mapInstance<IClock>(std::shared_ptr<IClock>(std::shared_ptr<void>(), &bed.clock));
        auto hide = std::make_shared<BaseSignal>("HideLoadingViewSignal");
        connection = hide->add([this](const ValueList&) { bed.log.push_back("HideLoadingViewSignal"); });
        bed.in->mapInstance<BaseSignal>(hide, "HideLoadingViewSignal");
        for (const char* view : {"BlackjackTableView", "VideoPokerView"}) {
            bed.factories->add(view, [this, view](Injector&, const Value& arguments) {
                // The line is the view's name, the spec id, then the name and each bundle if
                // given, as in "BlackjackTableView 3 BlackjackHighRollerRoom". A missing spec id
                // is written as 0.
                const auto args = arguments.asObject();
                std::string line = std::string(view) + " " +
                                   std::to_string(static_cast<int>(args->get("specId").asNumber().value_or(0)));
                if (const auto name = args->get("name").asString()) line += " " + std::string(*name);
                if (const auto bundles = args->get("bundleDependencies").asArray()) {
                    for (const Value& b : bundles->dense) line += " " + std::string(b.asString().value_or(""));
                }
                bed.log.push_back(line);
                // Kept so that the test can dispatch the layout event on the very screen the step
                // received.
                screen = std::make_shared<NamedScreen>(view);
                return std::static_pointer_cast<DisplayObject>(screen);
            });
        }
    }
    // The caller names the step's class and the argument's type is deduced. The step is injected
    // before it joins the layer, so its services are there when it starts, and the frame gives it
    // its turn.
    template <typename Step, typename Arg>
    void place(Arg arg) {
        auto step = std::make_shared<Step>(arg);
        bed.in->injectInto(*step);
        bed.layers->layerAddChild("hidden", step);
        bed.frame();
    }

    // The bed must stay declared before the tables, which are built with a reference to its log.
    SessionFlowBed bed;
    std::shared_ptr<Tables> tables = std::make_shared<Tables>(bed.log);
    std::shared_ptr<NamedScreen> screen;
    Connection connection;
};

TEST(PlayBlackjackLabel, the_theme_in_lower_case_with_its_first_blank_joined) {
    EXPECT_EQ(PlayBlackjack::loadLabel("High Roller Room"), "high_roller room");
    EXPECT_EQ(PlayBlackjack::loadLabel("Classic"), "classic");
}

TEST_F(PlayTableGamesTest, blackjack_opens_the_tables_screen_and_records_its_load_time) {
    place<PlayBlackjack>(std::string("High Roller Room"));
    EXPECT_EQ(bed.log, Log{"sitAtTheme High Roller Room"});
    bed.clock.advance(250);
    auto data = Object::make();
    data->set("specId", Value(3));
    tables->succeed({Value(data)});
    // The bundle is "Blackjack" followed by the theme that the specs give for id 3, which has no
    // blanks, unlike the theme the player asked to sit at.
    EXPECT_EQ(bed.log.back(), "BlackjackTableView 3 BlackjackHighRollerRoom");
    EXPECT_EQ(bed.names("game"), std::vector<std::string>{"BlackjackTableView"});
    bed.clock.advance(100);
    screen->dispatchEventWith(ScreenEvents::LAYOUT_COMPLETE);
    EXPECT_EQ(bed.log.back(), "HideLoadingViewSignal");
    ASSERT_EQ(bed.stats->events.size(), 1u);
    EXPECT_EQ(bed.stats->events[0].counter, Counter("Table", "load", "high_roller room", "elapsed"));
    // The time covers the wait for the seat as well as the layout: 250 ms before the service
    // answered plus 100 ms until the layout was complete.
    EXPECT_EQ(bed.stats->events[0].value, 350);
}

TEST_F(PlayTableGamesTest, a_table_theme_that_is_no_bundle_name_is_reported_and_fails_to_the_lobby) {
    lumi::ErrorReportingReset resetReporting;
    auto reports = lumi::RecordingErrorReporter::install();
    place<PlayBlackjack>(std::string("Classic"));
    auto data = Object::make();
    data->set("specId", Value(13));
    // The seat itself is granted here. The failure comes afterwards, when spec 13's theme is
    // looked up, and still ends in the lobby with the section for a failed sit.
    tables->succeed({Value(data)});
    EXPECT_TRUE(bed.names("game").empty());
    ASSERT_EQ(reports->reports.size(), 1u);
    EXPECT_NE(reports->reports[0].message.value_or("").find("../../Data"), std::string::npos);
    ASSERT_EQ(bed.layer("hidden")->numChildren(), 1);
    auto lobby = std::dynamic_pointer_cast<ShowLobbyView>(bed.layer("hidden")->getChildAt(0));
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->section(), std::optional<std::string>("SIT_FAILED"));
}

TEST_F(PlayTableGamesTest, video_poker_records_the_game_before_the_sit_and_keeps_it_on_failure) {
    // Read before the step runs and compared with the recorded play time below, so this relies on
    // the clock standing still while the frame runs.
    const double now = static_cast<double>(bed.clock.wallClockMs());
    place<PlayVideoPoker>(12);
    // The service has not answered yet, so all the player fields checked next were written before
    // the outcome of the sit was known.
    EXPECT_EQ(bed.log, Log{"video poker sit 12"});
    const auto player = bed.player();
    ASSERT_TRUE(player->inGame);
    EXPECT_EQ(player->inGame->gameSpecId, 12u);
    EXPECT_EQ(player->inGame->gameId, 12u);
    EXPECT_EQ(player->inGame->gameSpecClass.value_or(""), "com.vantrelgames.videopoker.data.VideoPokerSpec");
    EXPECT_EQ(player->lastGame, player->inGame);
    EXPECT_EQ(player->lastSpecPlays["12"], now);

    tables->fail();
    EXPECT_TRUE(player->inGame) << "kept on failure";
    ASSERT_EQ(bed.layer("hidden")->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ShowLobbyView>(bed.layer("hidden")->getChildAt(0)));
}

TEST_F(PlayTableGamesTest, video_poker_opens_the_machines_screen) {
    place<PlayVideoPoker>(12);
    // The answer carries no arguments: the spec id 12 is the step's own, and the bundle is "Vp"
    // followed by the theme type "Jacks".
    tables->succeed();
    EXPECT_EQ(bed.log.back(), "VideoPokerView 12 VpJacks");
    screen->dispatchEventWith(ScreenEvents::LAYOUT_COMPLETE);
    EXPECT_EQ(bed.log.back(), "HideLoadingViewSignal");
}

}  // namespace
