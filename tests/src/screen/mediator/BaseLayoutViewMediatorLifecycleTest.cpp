/*
 * Follows a mediator through the life of its screen: creation when the screen is added, the load
 * hooks, key events, removal and disposal, and then its button lookups. The screen and the
 * mediator write to one journal, and the tests compare the lines in exact order, filtered by
 * prefix. Work is spread over frames, so the frame calls between steps are part of what is tested.
 * In particular, the mediator leaves the map one frame after its screen leaves the stage.
 */
#include "screen/mediator/BaseLayoutViewMediator.h"

#include <gtest/gtest.h>

#include "platform/display/KeyboardEvent.h"
#include "platform/ui/Button.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {
namespace {

// A type of its own gives mediatorMap something to map to ShopMediator; the behaviour is all
// inherited.
class ShopScreen : public JournalScreen {
public:
    using JournalScreen::JournalScreen;
};

// Writes its hooks and the keys it hears into the journal.
class ShopMediator : public BaseLayoutViewMediator {
public:
    using BaseLayoutViewMediator::addButtonListeners;

protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<ShopScreen>(); }
    void registerListeners() override { note("registerListeners"); }
    void layoutComplete() override { note("layoutComplete"); }
    void onRemoveFromStage() override { note("onRemoveFromStage"); }
    void onMediatorRemove() override { note("onMediatorRemove"); }
    void onKeyDown(KeyboardEvent& e) override { note("keyDown " + std::to_string(e.keyCode())); }
    void onKeyUp(KeyboardEvent& e) override { note("keyUp " + std::to_string(e.keyCode())); }

private:
    // The prefix separates these lines from the screen's own in the shared journal, so a test can
    // pick them out with only("ShopMediator.").
    void note(const std::string& what) { journal().push_back("ShopMediator." + what); }
};

class BaseLayoutViewMediatorLifecycleTest : public ScreenTest {
protected:
    // The mapping has to exist before a test adds a screen, as adding is what brings the mediator
    // into being.
    BaseLayoutViewMediatorLifecycleTest() { mediatorMap.map<ShopScreen, ShopMediator>(); }

    // Sends a full key stroke, down and then up, through the stage, so a listening mediator notes
    // two lines for each press.
    void press(int keyCode) {
        KeyboardEvent down(KeyboardEvent::KEY_DOWN, keyCode);
        stage->dispatchKey(down);
        KeyboardEvent up(KeyboardEvent::KEY_UP, keyCode);
        stage->dispatchKey(up);
    }
    Lines traces() const {
        Lines out;
        // rfind with position 0 is a starts-with test. The dot matters: "Shop.onRemove()" is kept,
        // while a line starting with "ShopMediator." is not.
        for (const auto& line : bed.consoleLines("TRACE"))
            if (line.rfind("Shop.", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(BaseLayoutViewMediatorLifecycleTest, a_shown_screen_tells_its_mediator_in_order_and_keys_stop_at_its_removal) {
    layoutBundle("Shop", quad("bg"));
    auto screen = std::make_shared<ShopScreen>("Shop");
    add(screen);
    // Pressed before any frame has run, so the expected lines begin with the keys, ahead of
    // registerListeners: the mediator hears keys while its screen is still loading.
    press(KeyCode::BACK);
    frame(2);
    ASSERT_TRUE(screen->isLoaded());
    screen->removeFromParent();
    // The mediator is still in the map here, but ESCAPE must leave no line in the journal: key
    // listening ends with the removal from the stage, not with the mediator's own removal a frame
    // later.
    press(KeyCode::ESCAPE);
    EXPECT_TRUE(mediatorMap.hasMediator(screen)) << "it goes on the next frame";
    frame();

    EXPECT_EQ(only("ShopMediator."), (Lines{"ShopMediator.keyDown 16777238", "ShopMediator.keyUp 16777238",
                                             "ShopMediator.registerListeners", "ShopMediator.layoutComplete",
                                             "ShopMediator.onRemoveFromStage", "ShopMediator.onMediatorRemove"}));
    EXPECT_EQ(traces(), (Lines{"Shop.onRegister()", "Shop._onViewLoaded()", "Shop._onLayoutComplete()",
                               "Shop.onRemoveAllListeners()", "Shop.onRemove()"}));
    EXPECT_EQ(only("Shop.onDispose").size(), 1u) << "the mediator disposes the screen once";
    EXPECT_FALSE(mediatorMap.hasMediator(screen));
}

TEST_F(BaseLayoutViewMediatorLifecycleTest, a_screen_that_never_finishes_loading_is_still_disposed_by_its_mediator) {
    layoutBundle("Shop", quad("bg"));
    auto screen = std::make_shared<ShopScreen>("Shop");
    // The screen also needs the bundle Slow, for which no content is set up, so it is still
    // unloaded after three frames.
    screen->registered = {"Slow"};
    scriptSilence();
    add(screen);
    frame(3);
    ASSERT_FALSE(screen->isLoaded());
    screen->removeFromParent();
    frame();

    // registerListeners and layoutComplete never ran, yet both removal hooks did. Cleanup code in
    // those hooks cannot assume that loading was completed.
    EXPECT_EQ(only("ShopMediator."), (Lines{"ShopMediator.onRemoveFromStage", "ShopMediator.onMediatorRemove"}));
    EXPECT_EQ(only("Shop.onDispose").size(), 1u);
    EXPECT_TRUE(screen->resourceBundles().empty()) << "its bundles are released";
}

TEST_F(BaseLayoutViewMediatorLifecycleTest, buttons_are_found_by_name_or_by_tag_group_with_the_screen_warnings) {
    // Three buttons share one tag and so form a single group with indexes 0 to 2. Logo is a plain
    // quad, which serves as the lookup that must fail.
    const std::string button = R"({"cls": "control.controls.Button", "customParams": {"tag": "BuyButton"}, "params": {}})";
    layoutBundle("Shop", button + "," + button + "," + button + "," + quad("Logo"));
    auto screen = std::make_shared<ShopScreen>("Shop");
    add(screen);
    frame(2);
    auto mediator = std::dynamic_pointer_cast<ShopMediator>(mediatorMap.mediatorOf(screen));
    ASSERT_TRUE(mediator);
    // Cleared after loading, so the warnings compared at the end come from the lookups alone.
    bed.console->lines.clear();

    int triggered = 0;
    const auto onTriggered = ListenerManager::eventListener([&](Event&) { ++triggered; });
    // BuyButton is a tag here, not a control's name; the call returns the first button of the
    // group, and one trigger on it raises the count to 1.
    std::shared_ptr<ui::Button> first = mediator->addButtonListeners("BuyButton", onTriggered);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, screen->controlGroups().at("BuyButton").front());
    first->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(triggered, 1);

    EXPECT_EQ(mediator->getControlGroupLength("BuyButton"), 3);
    EXPECT_EQ(mediator->getButtonFromGroup("BuyButton", 2), screen->controlGroups().at("BuyButton").back());
    // An index past the end gives null and a warning that states the valid range, here 0 to 2 for
    // three buttons.
    EXPECT_EQ(mediator->getControlFromGroup("BuyButton", 9), nullptr);
    EXPECT_EQ(mediator->addButtonListeners("Logo", onTriggered), nullptr);
    // The lookups that succeeded add nothing. Index 9 accounts for the first line, and Logo for
    // the other two: no such group, then no Button by that name.
    EXPECT_EQ(bed.consoleLines("WARNING"), (Lines{"Control group BuyButton index 9 not between 0 and 2",
                                                  "No group named Logo found.",
                                                  "Logo is not a Button or cannot be found on Shop"}));
}

}  // namespace
}  // namespace lumi::testing
