/*
 * Drives a layout screen's mediator by hand and checks which hooks run, in what order, what
 * reaches the console and what stays subscribed. The main fixture binds a recording console and a
 * screen into an injector and makes the mediator from it. Tests then call onRegister(), dispatch
 * the screen's lifecycle signals themselves and read two journals: the mediator's hooks write one,
 * the screen's disposal writes the other. A derived fixture adds named controls to the same screen
 * for the lookup, button and context value tests. Two plain tests build their own injector,
 * because they need another mediator class or extra services.
 */
#include "screen/mediator/BaseLayoutViewMediator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/service/NullPromotionsService.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToggleButton.h"
#include "screen/view/AnimatedDisplayObjectContainer.h"
#include "screen/view/BaseLayoutView.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

using Journal = std::vector<std::string>;

// A screen whose disposal can be observed and made to fail. Its name is the "Probe" that the trace
// and warning lines are matched against.
class ProbeScreen : public BaseLayoutView {
public:
    ProbeScreen() { setName("Probe"); }
    // Not owned. It stays null in the tests that build a screen without the fixture, and then
    // disposal records nothing.
    Journal* journal = nullptr;
    bool failDisposal = false;

protected:
    void onDispose() override {
        // Recorded before the throw, so a disposal that fails still shows up as having been
        // reached.
        if (journal) journal->push_back("dispose");
        if (failDisposal) throw Error("dispose failed");
    }
};

// Writes each hook into the journal and raises in the one named by failIn.
class ProbeMediator : public BaseLayoutViewMediator {
public:
    using BaseLayoutViewMediator::addButtonListeners;
    using BaseLayoutViewMediator::addControlEventListener;
    using BaseLayoutViewMediator::addControlSignalListener;
    using BaseLayoutViewMediator::addListener;
    using BaseLayoutViewMediator::addOnceSignal;
    using BaseLayoutViewMediator::getContextValue;
    using BaseLayoutViewMediator::incrementContextValue;
    using BaseLayoutViewMediator::popupQueue;
    using BaseLayoutViewMediator::promotionsService;
    using BaseLayoutViewMediator::removeAllListeners;
    using BaseLayoutViewMediator::removeButtonListeners;
    using BaseLayoutViewMediator::removeListener;
    using BaseLayoutViewMediator::setContextValue;

    // Holds the mediator's hooks only; the screen's disposal goes to the fixture's journal.
    Journal journal;
    // Set this before onRegister(), because the first hook already runs inside that call.
    std::string failIn;

protected:
    // The fixture maps the screen as DisplayObject only, and this asks for it as ProbeScreen, so
    // the typed view comes out of that one mapping.
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<ProbeScreen>(); }
    void onMediatorRegister() override { step("onMediatorRegister"); }
    void onAddedToStage() override { step("onAddedToStage"); }
    void viewLoaded() override { step("viewLoaded"); }
    void internalRegisterListeners() override {
        // The entry is made, and a requested failure raised, before the base version is entered. A
        // failure here therefore skips all the base step would have done, which is why
        // registerListeners is absent from that row's expected journal.
        step("internalRegisterListeners");
        BaseLayoutViewMediator::internalRegisterListeners();
    }
    void registerListeners() override { step("registerListeners"); }
    void layoutComplete() override { step("layoutComplete"); }
    void onRemoveFromStage() override { step("onRemoveFromStage"); }
    void onMediatorRemove() override { step("onMediatorRemove"); }

private:
    // Journals first and throws second, so the failing hook is itself part of the expected list.
    // The text "<hook> failed" is what the error lines are compared with, so changing it here
    // means changing the tables below.
    void step(const std::string& name) {
        journal.push_back(name);
        if (name == failIn) throw Error(name + " failed");
    }
};

// A mediator that forgets to name its screen.
class ViewlessMediator : public BaseLayoutViewMediator {};

// An Image needs a texture to be built; the lookups never look at its size or content.
std::shared_ptr<Texture> texture() { return std::make_shared<Texture>(std::make_shared<TextureRoot>(4, 4)); }

// A screen off the stage, so that only the test drives its lifecycle signals, and its
// mediator, made as the mediator map makes one, not yet registered.
class BaseLayoutViewMediatorTest : public ::testing::Test {
protected:
    // The member initialisers have already made the screen, console and injector when this body
    // runs. Both mappings must precede instantiate(), since the mediator takes its dependencies
    // from the injector as it is made.
    BaseLayoutViewMediatorTest() {
        screen->journal = &journal;
        scope->mapInstance<ConsoleModel>(console);
        scope->mapInstance<DisplayObject>(screen);
        mediator = scope->instantiate<ProbeMediator>();
    }

    // Fires the lifecycle signals whether or not anything listens, so a test can prove that a
    // removed mediator no longer reacts to them.
    void dispatchAll() {
        for (const auto& signal : {screen->addedToStageSignal(), screen->loadedSignal(), screen->layoutCompleteSignal(),
                                   screen->removeFromStageSignal()}) {
            signal->dispatch();
        }
    }

    // Every hook the mediator ran and the screen's disposals, in order.
    Journal calls() const {
        // The journals are joined end to end, so order holds within each one but not between them.
        // That is enough for comparing a snapshot taken before some action with one taken after
        // it.
        Journal all = mediator->journal;
        all.insert(all.end(), journal.begin(), journal.end());
        return all;
    }

    // Keeps the console's order and lets a test assert on one kind of line without fixing
    // everything else that was logged.
    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : console->lines) {
            if (line.starts_with(prefix)) out.push_back(line);
        }
        return out;
    }

    // Declared first and so destroyed last: the screen keeps a raw pointer to it and may be
    // disposed while the fixture is torn down.
    Journal journal;
    std::shared_ptr<testing::RecordingConsole> console = std::make_shared<testing::RecordingConsole>();
    std::shared_ptr<ProbeScreen> screen = std::make_shared<ProbeScreen>();
    std::shared_ptr<Injector> scope = Injector::create();
    // Filled in the constructor body rather than here, because it can only be made once the
    // mappings exist.
    std::shared_ptr<ProbeMediator> mediator;
};

// Walks one whole life, from registration to removal, with no failure on the way. The mediator's
// journal is compared exactly, so an extra, missing or repeated hook fails the test as surely as a
// swapped one.
TEST_F(BaseLayoutViewMediatorTest, hooks_and_trace_lines_follow_the_screen_signals_in_order) {
    mediator->onRegister();
    screen->addedToStageSignal()->dispatch();
    screen->loadedSignal()->dispatch();
    screen->layoutCompleteSignal()->dispatch();
    screen->removeFromStageSignal()->dispatch();
    mediator->onRemove();

    EXPECT_EQ(mediator->journal, (Journal{"onMediatorRegister", "onAddedToStage", "viewLoaded",
                                          "internalRegisterListeners", "registerListeners", "layoutComplete",
                                          "onRemoveFromStage", "onMediatorRemove"}));
    // Exactly one entry: the removal disposes of the screen, and the later onRemove() does not do
    // it a second time.
    EXPECT_EQ(journal, Journal{"dispose"});
    // onRemoveAllListeners() is traced once, for the screen leaving the stage. The onRemove() that
    // follows adds its own line but does not repeat that one.
    EXPECT_EQ(linesStartingWith("TRACE Probe."),
              (std::vector<std::string>{"TRACE Probe.onRegister()", "TRACE Probe._onViewLoaded()",
                                        "TRACE Probe._onLayoutComplete()", "TRACE Probe.onRemoveAllListeners()",
                                        "TRACE Probe.onRemove()"}));
    EXPECT_TRUE(linesStartingWith("ERROR").empty());
}

// Covers three sources of calls: the screen's own lifecycle signals, a signal from elsewhere and
// an event from an unrelated sprite.
TEST_F(BaseLayoutViewMediatorTest, after_removal_no_subscription_made_through_the_base_reaches_the_mediator) {
    BaseSignal own;
    int heard = 0;
    mediator->onRegister();
    // Neither this signal nor the sprite below belongs to the screen, so disposing of the screen
    // cannot silence them. Only the mediator dropping its own subscriptions can.
    mediator->addControlSignalListener(own, ListenerManager::signalListener([&](const ValueList&) { ++heard; }));
    auto box = std::make_shared<Sprite>();
    mediator->addListener(box.get(), "poke", ListenerManager::eventListener([&](Event&) { ++heard; }));

    screen->removeFromStageSignal()->dispatch();
    // Taken after the removal, because the removal itself runs hooks and a disposal. What counts
    // is that the dispatches below add nothing more.
    const Journal afterRemoval = calls();
    dispatchAll();
    own.dispatch();
    box->dispatchEventWith("poke");

    EXPECT_EQ(heard, 0);
    EXPECT_EQ(calls(), afterRemoval);
    // Empty records show that the subscriptions were released, not merely ignored when they fired.
    EXPECT_EQ(mediator->listenerManager().eventRecordCount(), 0u);
    EXPECT_EQ(mediator->listenerManager().signalRecordCount(), 0u);
}

// One row per hook that raises: the hook's name, the text the log puts in front of the error, and
// the hooks expected in the mediator's journal afterwards, the failing one included.
struct FailingStep {
    const char* hook;
    // Ends with a space, since the expected line is built by plain concatenation, as in "ERROR
    // layoutComplete() layoutComplete failed".
    const char* label;
    Journal ran;
};

// Joins the fixture with the parameter, so each row starts with a fresh mediator, journal and
// console.
class FailingLayoutStep : public BaseLayoutViewMediatorTest, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(FailingLayoutStep, is_logged_under_its_label_and_the_next_step_still_runs) {
    // Has to be set before the signals below, which run the hook that is to fail.
    mediator->failIn = GetParam().hook;
    mediator->onRegister();
    // The added-to-stage signal is left out on purpose of brevity in the rows: that is why no
    // expected journal contains onAddedToStage.
    screen->loadedSignal()->dispatch();
    screen->layoutCompleteSignal()->dispatch();

    const std::vector<std::string> errors = linesStartingWith("ERROR");
    // Fatal on a mismatch, because errors[0] is read next and would be out of range on an empty
    // list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with(std::string("ERROR ") + GetParam().label + GetParam().hook + " failed\n"))
        << errors[0];
    // The line must be longer than its known start. For layoutComplete that start is 6 + 17 + 14 +
    // 8 = 45 characters, so at least one character has to follow the line break.
    EXPECT_GT(errors[0].size(), std::string("ERROR ").size() + std::string(GetParam().label).size() +
                                    std::string(GetParam().hook).size() + std::string(" failed\n").size())
        << "the stack trace follows the line break";
    EXPECT_EQ(mediator->journal, GetParam().ran);
}

// A failure in registerListeners is logged under internalRegisterListeners(), so the first two
// rows share a label and differ only in whether registerListeners was reached. In every row
// layoutComplete still runs, which is the point of the test.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingLayoutStep,
    ::testing::Values(
        FailingStep{"registerListeners", "internalRegisterListeners() ",
                    {"onMediatorRegister", "viewLoaded", "internalRegisterListeners", "registerListeners",
                     "layoutComplete"}},
        FailingStep{"internalRegisterListeners", "internalRegisterListeners() ",
                    {"onMediatorRegister", "viewLoaded", "internalRegisterListeners", "layoutComplete"}},
        FailingStep{"layoutComplete", "layoutComplete() ",
                    {"onMediatorRegister", "viewLoaded", "internalRegisterListeners", "registerListeners",
                     "layoutComplete"}}));

// A removal has several duties: the hook, the disposal and the release of the listeners. Each row
// breaks one of the first two and checks that the others still happen.
TEST_F(BaseLayoutViewMediatorTest, a_failing_removal_hook_or_disposal_still_finishes_the_removal) {
    struct Row {
        const char* mediatorFails;
        bool disposalFails;
        const char* error;
    };
    // Both failures are reported under the same onRemoveFromStage() label; only the message after
    // it tells the hook from the disposal.
    const Row rows[] = {{"onRemoveFromStage", false, "ERROR onRemoveFromStage() onRemoveFromStage failed\n"},
                        {"", true, "ERROR onRemoveFromStage() dispose failed\n"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        // Without clearing the journal and the console, the second row would also count the first
        // row's disposal, error and trace line.
        journal.clear();
        console->lines.clear();
        screen = std::make_shared<ProbeScreen>();
        screen->journal = &journal;
        screen->failDisposal = row.disposalFails;
        // Mapped again before the next instantiate(), so that the new mediator receives this row's
        // screen and not the previous one.
        scope->mapInstance<DisplayObject>(screen);
        mediator = scope->instantiate<ProbeMediator>();
        mediator->failIn = row.mediatorFails;
        mediator->onRegister();
        // onRemove() is not called here, so everything checked below is the work of this one
        // signal.
        screen->removeFromStageSignal()->dispatch();

        const std::vector<std::string> errors = linesStartingWith("ERROR");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with(row.error)) << errors[0];
        // In the first row this shows that disposal still follows a failed hook. In the second the
        // entry was written just before the disposal threw.
        EXPECT_EQ(journal, Journal{"dispose"});
        EXPECT_EQ(linesStartingWith("TRACE Probe.onRemoveAllListeners()").size(), 1u);
        EXPECT_EQ(mediator->listenerManager().signalRecordCount(), 0u);
    }
}

// Uses a real MediatorMap, since the refusal has to be seen from the map's side: the error does
// not come out of viewAddedToStage() but is reported as an uncaught one, and the map keeps no
// mediator for the screen.
TEST(BaseLayoutViewMediatorRefusal, a_mediator_that_gives_no_screen_is_not_registered) {
    std::vector<std::string> reported;
    // The hook is global and captures a local by reference, so it must be put back before this
    // test returns. That is done ahead of the expectations, right after the one call that needs
    // it.
    UncaughtErrors::Hook previous =
        UncaughtErrors::setHook([&](const UncaughtError& e) { reported.push_back(e.message); });
    auto root = std::make_shared<Sprite>();
    auto screen = std::make_shared<ProbeScreen>();
    root->addChild(screen);
    MediatorMap map(Injector::create(), root);
    map.map<ProbeScreen, ViewlessMediator>();

    // The map is told about the screen directly, so the test needs no stage.
    map.viewAddedToStage(screen);
    UncaughtErrors::setHook(previous);

    EXPECT_EQ(reported, std::vector<std::string>{"Classes extending BaseViewMediator must override the getView() function."});
    EXPECT_FALSE(map.hasMediator(screen));
}

// Null dispatchers are tolerated, with a difference: the plain add and remove calls warn, while
// the control variant accepts null silently.
TEST_F(BaseLayoutViewMediatorTest, a_dispatcher_that_is_none_only_warns) {
    const auto listener = ListenerManager::eventListener([](Event&) {});
    struct Row {
        // Wrapping each call in a function lets methods with different names share one loop.
        std::function<void()> call;
        std::vector<std::string> lines;
    };
    const std::vector<Row> rows = {
        {[&] { mediator->addListener(nullptr, "touch", listener); }, {"WARNING Warning: Null passed to addListener."}},
        {[&] { mediator->removeListener(nullptr, "touch", listener); },
         {"WARNING Warning: Null passed to removeListener."}},
        {[&] { mediator->addControlEventListener(nullptr, "touch", listener); }, {}},
    };
    for (const Row& row : rows) {
        // The comparison below is with the whole console, so lines from the previous row must be
        // gone.
        console->lines.clear();
        row.call();
        EXPECT_EQ(console->lines, row.lines);
        EXPECT_EQ(mediator->listenerManager().eventRecordCount(), 0u);
    }
}

// Controls placed on the screen by hand, found by the dotted-path lookup.
class MediatorControlsTest : public BaseLayoutViewMediatorTest {
protected:
    // The children are added before onRegister(), so the mediator is registered on a screen that
    // already has its controls. Registering also writes to the console, which is why tests that
    // compare all lines clear it first.
    MediatorControlsTest() {
        add(button, "Buy");
        add(std::make_shared<ui::ToggleButton>(), "Mute");
        add(std::make_shared<Image>(texture()), "Logo");
        add(std::make_shared<Sprite>(), "Box");
        add(std::make_shared<Quad>(4, 4), "Bar");
        add(std::make_shared<ui::Label>(), "Title");
        add(std::make_shared<ui::Slider>(), "Volume");
        add(std::make_shared<ui::ScrollContainer>(), "List");
        add(std::make_shared<AnimatedDisplayObjectContainer>(), "Burst");
        mediator->onRegister();
    }
    void add(const std::shared_ptr<DisplayObject>& child, const std::string& name) {
        child->setName(name);
        screen->addChild(child);
    }
    // Kept as a member because tests dispatch events on it and compare it with what the mediator
    // returns.
    std::shared_ptr<ui::Button> button = std::make_shared<ui::Button>();
};

// A getter must return null both for a missing name and for a control of another kind, so a caller
// cannot get a wrongly typed object.
TEST_F(MediatorControlsTest, typed_getters_give_a_control_of_their_kind_only) {
    struct Row {
        const char* name;
        // Reducing each getter to a yes or no hides the differing return types, so one table can
        // hold them all.
        std::function<bool(const char*)> found;
        bool expected;
    };
    ProbeMediator& m = *mediator;
    // The rows expecting false mark the boundaries between kinds: a ToggleButton is not handed out
    // by getButton, a plain Quad is not an Image, and neither a Button nor its caption counts as a
    // Sprite or Label.
    const std::vector<Row> rows = {
        {"Buy", [&](const char* n) { return m.getButton(n) != nullptr; }, true},
        {"Logo", [&](const char* n) { return m.getButton(n) != nullptr; }, false},
        {"Mute", [&](const char* n) { return m.getButton(n) != nullptr; }, false},
        {"Logo", [&](const char* n) { return m.getImage(n) != nullptr; }, true},
        {"Bar", [&](const char* n) { return m.getImage(n) != nullptr; }, false},
        {"Bar", [&](const char* n) { return m.getQuad(n) != nullptr; }, true},
        {"Box", [&](const char* n) { return m.getSprite(n) != nullptr; }, true},
        {"Buy", [&](const char* n) { return m.getSprite(n) != nullptr; }, false},
        {"Title", [&](const char* n) { return m.getLabel(n) != nullptr; }, true},
        {"Buy", [&](const char* n) { return m.getLabel(n) != nullptr; }, false},
        {"Volume", [&](const char* n) { return m.getSlider(n) != nullptr; }, true},
        {"List", [&](const char* n) { return m.getScrollContainer(n) != nullptr; }, true},
        {"Burst", [&](const char* n) { return m.getAnimatedDisplayObjectContainer(n) != nullptr; }, true},
        {"Missing", [&](const char* n) { return m.getDisplayObject(n) != nullptr; }, false},
        {"Box", [&](const char* n) { return m.hasControl(n); }, true},
    };
    for (const Row& row : rows) EXPECT_EQ(row.found(row.name), row.expected) << row.name;
}

// "Logo" exists on the screen but is an Image. The name fails as a button, is then tried as a
// group, which gives the first warning, and the second reports the overall failure.
TEST_F(MediatorControlsTest, a_name_that_is_no_button_warns_twice_and_subscribes_nothing) {
    const auto triggered = ListenerManager::eventListener([](Event&) {});
    // Drops what the registration logged, as the next comparison expects exactly two lines.
    console->lines.clear();
    EXPECT_EQ(mediator->addButtonListeners("Logo", triggered), nullptr);
    EXPECT_EQ(console->lines, (std::vector<std::string>{"WARNING No group named Logo found.",
                                                         "WARNING Logo is not a Button or cannot be found on Probe"}));
    EXPECT_EQ(mediator->listenerManager().eventRecordCount(), 0u);
}

// The first half uses the mediator's own manager, the second a separate one. Removal must name the
// same manager as the add did.
TEST_F(MediatorControlsTest, button_listeners_live_in_the_manager_they_were_given) {
    int triggeredCount = 0;
    int touches = 0;
    const auto triggered = ListenerManager::eventListener([&](Event&) { ++triggeredCount; });
    const auto touch = ListenerManager::eventListener<TouchEvent>([&](TouchEvent&) { ++touches; });

    EXPECT_EQ(mediator->addButtonListeners("Buy", triggered, touch), button);
    button->dispatchEventWith(ui::Button::TRIGGERED);
    // After this call the same event no longer counts, so the count stays at 1 through the second
    // dispatch.
    EXPECT_EQ(mediator->removeButtonListeners("Buy", triggered, touch), button);
    button->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(triggeredCount, 1);
    EXPECT_EQ(mediator->listenerManager().eventRecordCount(), 0u);

    // Stands for listeners with a lifetime of their own, shorter or longer than the mediator's.
    ListenerManager state;
    mediator->addButtonListeners("Buy", triggered, nullptr, &state);
    // Clears the mediator's manager only. The subscription in the other one survives, so the next
    // dispatch raises the count from 1 to 2.
    mediator->removeAllListeners();
    button->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(triggeredCount, 2);
    // Only this call, given the same manager, ends the subscription; the last dispatch leaves the
    // count at 2.
    mediator->removeButtonListeners("Buy", triggered, nullptr, &state);
    button->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(triggeredCount, 2);
    EXPECT_EQ(state.eventRecordCount(), 0u);
    // The touch listener was subscribed for a while, but only triggered events were sent, so it
    // must not have run.
    EXPECT_EQ(touches, 0);
}

// The mediator keeps no controls or values of its own here: what it returns has to match what the
// screen holds.
TEST_F(MediatorControlsTest, screen_access_passes_to_the_screen) {
    console->lines.clear();
    EXPECT_EQ(mediator->getControlFromGroup("Row", 0), nullptr);
    EXPECT_EQ(mediator->getControlGroupLength("Row"), 0);
    // Two lookups of a missing group leave a single warning between them.
    EXPECT_EQ(console->lines, std::vector<std::string>{"WARNING No group named Row found."});

    struct Row {
        Value start;
        double amount;
        double expected;
    };
    // The amount loses its fraction, so 3 plus 0.5 stays 3. The stored value keeps its own, and
    // text is read as a number, so "2.5" plus 1 gives 3.5.
    const Row rows[] = {{Value(3), 1, 4}, {Value(3), 0.5, 3}, {Value("2.5"), 1, 3.5}};
    for (const Row& row : rows) {
        mediator->setContextValue("count", row.start);
        // The returned value, the screen's value and the mediator's later read must agree, which
        // shows that the result was stored and not just computed.
        EXPECT_EQ(mediator->incrementContextValue("count", row.amount).asNumber(), row.expected);
        EXPECT_EQ(screen->getContextValue("count").asNumber(), row.expected);
        EXPECT_EQ(mediator->getContextValue("count").asNumber(), row.expected);
    }
    // Incrementing a value that was never set gives NaN and does not start from 0. An empty result
    // would become 0 through value_or and fail the check.
    EXPECT_TRUE(std::isnan(mediator->incrementContextValue("absent").asNumber().value_or(0)));
    EXPECT_EQ(mediator->localProcessManager(), screen->viewProcessManager());
}

// Works on a mediator that was never registered. The class name is written without its namespace.
TEST_F(BaseLayoutViewMediatorTest, logFunctionCall_writes_the_mediator_name_and_the_call) {
    mediator->logFunctionCall("refresh");
    EXPECT_EQ(console->lines, std::vector<std::string>{"DEBUG ProbeMediator::refresh()"});
    EXPECT_EQ(mediator->mediatorName(), "ProbeMediator");
}

// The services arrive while the mediator is being made, so no onRegister() is needed before using
// them.
TEST(BaseLayoutViewMediatorInjection, every_mediator_receives_the_promotions_service_and_the_popup_queue) {
    auto screen = std::make_shared<ProbeScreen>();
    auto scope = Injector::create();
    auto promotions = std::make_shared<NullPromotionsService>();
    auto queue = std::make_shared<PopupQueue>();
    // Mapped under the interface, which is the type the mediator asks for; the screen likewise
    // goes in as DisplayObject.
    scope->mapInstance<IPromotionsService>(promotions);
    scope->mapInstance<PopupQueue>(queue);
    scope->mapInstance<DisplayObject>(screen);
    auto mediator = scope->instantiate<ProbeMediator>();
    // Comparing shared pointers checks that these are the very objects that were mapped.
    EXPECT_EQ(mediator->promotionsService(), promotions);
    EXPECT_EQ(mediator->popupQueue(), queue);
    EXPECT_EQ(mediator->screen(), screen);
}

}  // namespace
}  // namespace lumi
