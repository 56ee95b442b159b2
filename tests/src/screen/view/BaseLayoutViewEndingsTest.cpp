#include <gtest/gtest.h>

#include <ostream>

#include "core/signals/BaseSignal.h"
#include "platform/error/UncaughtErrors.h"
#include "screen/view/BaseLayoutView.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {
namespace {

// How the screen leaves in a row.
enum class Leaves {
    ByItself,       // its load fails and it removes itself
    BeforeItsBuild, // removed once its bundles answered, before the build runs
    WhenStuck,      // it waits for ever (its own bundle failed); then removed, as a screen switch does
    WhenShown,      // removed after it showed
};

// A moment a screen can fail or leave, and what must hold once it is gone. The screen "Lobby"
// hosts the sub-view "Badge" in its control "top"; both bundles are ready unless the row says
// the own one fails, so the badge shows in "hidden" before the parent's build places it.
struct Moment {
    const char* name;
    const char* screenFailsIn;    // a hook of the screen that raises
    const char* mediatorFailsIn;  // a hook of its mediator that raises
    bool ownBundleFails;
    Leaves leaves;
    // What must hold afterwards.
    bool shown;
    int addedDispatched;
    int loadedDispatched;
    Lines mediatorHooks;
    unsigned progressSteps;  // finished steps of the two declared, the badge's included
    const char* reported;    // a text that reached the console's errors or the error hook
};

std::ostream& operator<<(std::ostream& out, const Moment& m) { return out << m.name; }

const Moment kMoments[] = {
    {"its_registerResources_hook_raises", "registerResources", "", false, Leaves::ByItself,
     false, 0, 0, {"onRegister", "onRemoveFromStage"}, 0, "Lobby fails in registerResources"},
    {"its_mediator_viewLoaded_raises", "", "LobbyMediator.viewLoaded", false, Leaves::ByItself,
     false, 1, 1, {"onRegister", "onAddedToStage", "viewLoaded", "onRemoveFromStage"}, 1,
     "LobbyMediator.viewLoaded fails"},
    {"its_layoutComplete_hook_raises", "layoutComplete", "", false, Leaves::ByItself,
     false, 1, 1, {"onRegister", "onAddedToStage", "viewLoaded", "onRemoveFromStage"}, 1,
     "Lobby fails in layoutComplete"},
    {"its_processLoadedResources_hook_raises", "processLoadedResources", "", false, Leaves::ByItself,
     false, 1, 0, {"onRegister", "onAddedToStage", "onRemoveFromStage"}, 0, "Lobby fails in processLoadedResources"},
    {"removed_before_its_build", "", "", false, Leaves::BeforeItsBuild,
     false, 1, 0, {"onRegister", "onAddedToStage", "onRemoveFromStage"}, 0, ""},
    {"its_own_bundle_fails", "", "", true, Leaves::WhenStuck,
     false, 1, 0, {"onRegister", "onAddedToStage", "onRemoveFromStage"}, 1, "Dependency \"Lobby\" is not ready."},
    {"its_removeFromStage_hook_raises", "removeFromStage", "", false, Leaves::WhenShown,
     true, 1, 1, {"onRegister", "onAddedToStage", "viewLoaded", "registerListeners visible=1", "layoutComplete",
               "onRemoveFromStage"},
     2, "Lobby fails in removeFromStage"},
};

// A screen's world that records what reaches the error hook.
class EndingsBed : public ScreenTest {
protected:
    EndingsBed() {
        previousHook_ = UncaughtErrors::setHook([this](const UncaughtError& e) { raised.push_back(e.message); });
    }
    ~EndingsBed() override { UncaughtErrors::setHook(std::move(previousHook_)); }

    // The lines of one writer, without its prefix.
    static Lines hooksOf(const std::string& prefix) {
        Lines out;
        for (const auto& line : only(prefix)) out.push_back(line.substr(prefix.size()));
        return out;
    }
    bool wasReported(const std::string& text) const {
        for (const auto& line : errors())
            if (line.find(text) != std::string::npos) return true;
        for (const auto& message : raised)
            if (message.find(text) != std::string::npos) return true;
        return false;
    }

    Lines raised;

private:
    UncaughtErrors::Hook previousHook_;
};

class BaseLayoutViewEndingsTest : public EndingsBed, public ::testing::WithParamInterface<Moment> {};
class BaseLayoutViewLoadedErrorsTest : public EndingsBed {};

TEST_P(BaseLayoutViewEndingsTest, the_screen_and_its_sub_view_are_released_and_nothing_further_of_the_load_runs) {
    const Moment& row = GetParam();
    layoutBundle("Badge", quad("star"));
    if (row.ownBundleFails) {
        scriptFailure();
    } else {
        layoutBundle("Lobby", sprite("top") + "," + quad("flat"));
    }
    auto badge = std::make_shared<JournalScreen>("Badge");
    badge->_showActivity = false;
    auto screen = std::make_shared<JournalScreen>("Lobby", row.screenFailsIn);
    screen->addSubView("top", badge);
    failingMediatorHook() = row.mediatorFailsIn;
    int added = 0;
    int loaded = 0;
    int layoutCompleted = 0;
    screen->addedToStageSignal()->add([&](const ValueList&) { ++added; });
    screen->loadedSignal()->add([&](const ValueList&) { ++loaded; });
    screen->layoutCompleteSignal()->add([&](const ValueList&) { ++layoutCompleted; });

    add(screen);
    const std::string schedulers[] = {screen->viewProcessManagerName(), badge->viewProcessManagerName()};
    switch (row.leaves) {
        case Leaves::ByItself:
            ASSERT_TRUE(frameUntil([&] { return screen->tornDown(); }, 10));
            break;
        case Leaves::BeforeItsBuild:
            frame();
            ASSERT_EQ(only("Lobby.processLoadedResources").size(), 1u);
            screen->removeFromParent();
            break;
        case Leaves::WhenStuck:
            ASSERT_TRUE(frameUntil([&] { return !raised.empty(); }));
            frame(3);
            EXPECT_FALSE(screen->tornDown()) << "it keeps its state until it is removed";
            EXPECT_FALSE(screen->visible());
            screen->removeFromParent();
            break;
        case Leaves::WhenShown:
            ASSERT_TRUE(frameUntil([&] { return screen->isLoaded(); }, 10));
            screen->removeFromParent();
            break;
    }
    frame(5);  // late answers and pending builds find nothing to do

    EXPECT_EQ(screen->isLoaded(), row.shown);
    EXPECT_EQ(screen->visible(), row.shown);
    EXPECT_EQ(bed.bed.log.only("stat Performance/load_time layout lobby/").size(), row.shown ? 1u : 0u) << "its load time";
    EXPECT_EQ(added, row.addedDispatched);
    EXPECT_EQ(loaded, row.loadedDispatched);
    EXPECT_EQ(layoutCompleted, row.shown ? 1 : 0);
    EXPECT_EQ(only("activity off").size(), 1u) << "the indicator is never left on";
    EXPECT_EQ(hooksOf("LobbyMediator."), row.mediatorHooks);
    EXPECT_EQ(progress->loadSteps(), 2u);
    EXPECT_EQ(progress->loadStep(), row.progressSteps);
    if (*row.reported) {
        EXPECT_TRUE(wasReported(row.reported)) << row.reported;
    }

    // Released, the sub-view with it, whether it was placed or still parked.
    EXPECT_TRUE(screen->tornDown());
    EXPECT_FALSE(screen->parent());
    EXPECT_EQ(screen->numChildren(), 0);
    EXPECT_TRUE(badge->tornDown());
    EXPECT_FALSE(badge->parent());
    EXPECT_EQ(layers->getLayer("hidden")->numChildren(), 0);
    EXPECT_EQ(only("BadgeMediator.onRemoveFromStage").size(), 1u);
    EXPECT_EQ(only("Lobby.removeFromStage").size(), 1u);
    for (const char* bundle : {"Lobby", "Badge"}) EXPECT_FALSE(bed.manager->findResourceBundle(bundle)) << bundle;
    for (const std::string& scheduler : schedulers) EXPECT_FALSE(bed.scheduler->getMiniProcessManager(scheduler)) << scheduler;
    EXPECT_FALSE(sounds->getMiniSoundManager(screen->qualifiedClassName()));
    EXPECT_TRUE(screen->resourceBundles().empty());
    EXPECT_TRUE(badge->resourceBundles().empty());
    EXPECT_EQ(screen->listenerManager().eventRecordCount() + screen->listenerManager().signalRecordCount(), 0u);
    EXPECT_EQ(mediatorMap.size(), 0u) << "both mediators are gone";
}

INSTANTIATE_TEST_SUITE_P(Moments, BaseLayoutViewEndingsTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

TEST_F(BaseLayoutViewLoadedErrorsTest, an_error_a_loaded_listener_only_reported_of_nested_work_leaves_the_load_going) {
    layoutBundle("Lobby");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    BaseSignal nested;
    nested.add([](const ValueList&) { throw Error("a nested listener fails"); });
    screen->loadedSignal()->add([&](const ValueList&) { nested.dispatch(); });
    add(screen);
    frame(2);
    EXPECT_TRUE(screen->isLoaded());
    EXPECT_TRUE(only("Lobby.onViewLoadFailed").empty());
    EXPECT_EQ(raised, (Lines{"a nested listener fails"})) << "reported where it happened, once";
}

}  // namespace
}  // namespace lumi::testing
