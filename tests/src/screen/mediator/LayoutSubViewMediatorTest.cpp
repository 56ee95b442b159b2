/*
 * Checks how the mediator of a sub-view follows the loading and disposal of its page. A page is
 * put on the stage and announced to a mediator map, which makes the mediator and injects the page
 * into it. The mediator's onLoad then runs during the page's load or, if the page was loaded
 * earlier, on the next frame. Page and mediator write to one shared log, so its order shows which
 * of them acted first.
 */
#include "screen/mediator/LayoutSubViewMediator.h"

#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/TouchEvent.h"
#include "platform/inject/MediatorMap.h"
#include "platform/ui/Button.h"
#include "src/screen/view/SubViewFixture.h"

namespace lumi::test {
namespace {

using Lines = std::vector<std::string>;

// A page's mediator, given its page by the mediator map; it writes down its hooks and hears
// the page's button.
class PageMediator : public LayoutSubViewMediator {
public:
    // Extends the base injection instead of replacing it. getView() has nothing to return until
    // the page has been filled in here.
    void inject(Injector& in) override {
        LayoutSubViewMediator::inject(in);
        in.fill(page);
    }
    // Gives null once the page has been destroyed, and the lookups must cope with that.
    std::shared_ptr<LayoutSubView> getView() override { return page.lock(); }

    void onLoad() override {
        if (auto p = page.lock(); p && p->log) p->log->push_back("mediator onLoad");
        // Subscribed through the mediator's own addListener, so it is recorded in the listener
        // manager and goes away with the rest on disposal.
        addListener(getButton("Buy").get(), ui::Button::TRIGGERED, [this](Event&) { ++pressed; });
    }
    void onDispose() override {
        if (auto p = page.lock(); p && p->log) p->log->push_back("mediator onDispose");
        // The base version still has to run; this override only puts a log entry in front of it.
        LayoutSubViewMediator::onDispose();
    }

    using LayoutSubViewMediator::addButtonListeners;

    // Weak, so that a mediator which outlives its page does not keep it alive. The last test
    // depends on this.
    std::weak_ptr<ProbeSubView> page;
    int pressed = 0;
};

// Leaves getView() as the base class has it, which is what gets it refused.
class ViewlessMediator : public LayoutSubViewMediator {};

class LayoutSubViewMediatorTest : public SubViewTest {
protected:
    // With this rule in place, announcing a ProbeSubView to the map is enough to get a
    // PageMediator for it.
    LayoutSubViewMediatorTest() { mediators.map<ProbeSubView, PageMediator>(); }

    // On the stage as the context puts a sub-view there: services first, then the mediator.
    void arrive(const std::shared_ptr<ProbeSubView>& view) {
        putOnStage(view);
        mediators.viewAddedToStage(view);
    }
    // Null when the map has no mediator for the view or one of another class.
    std::shared_ptr<PageMediator> mediatorOf(const std::shared_ptr<ProbeSubView>& view) {
        return std::dynamic_pointer_cast<PageMediator>(mediators.mediatorOf(view));
    }

    MediatorMap mediators{injector, stage};
};

TEST_F(LayoutSubViewMediatorTest, registered_after_the_load_its_onLoad_runs_once_on_the_next_frame) {
    auto page = make("Page", bundle);
    page->load(jsonValue(kPage));
    // Drops the entry of the page's own load, so that only the mediator's entries are compared
    // from here on.
    log.clear();
    arrive(page);
    auto mediator = mediatorOf(page);
    ASSERT_NE(mediator, nullptr);
    EXPECT_EQ(mediator->name(), "PageMediator");
    EXPECT_EQ(mediator->localProcessManager(), page->processManager());
    // Registration alone must not call onLoad, even though the page is already loaded; the call
    // waits for a frame.
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_EQ(log, Lines{"mediator onLoad"});
    // A further frame shows that the deferred call was made once and is not repeated.
    frame();
    EXPECT_EQ(log, Lines{"mediator onLoad"});
}

// Here the page is announced while still unloaded, so load() itself sets off both hooks, with no
// frame in between. The later frame must not add a deferred second call, so the log stays at two
// entries.
TEST_F(LayoutSubViewMediatorTest, registered_before_the_load_its_onLoad_follows_the_sub_views_own) {
    auto page = make("Page", bundle);
    arrive(page);
    page->load(jsonValue(kPage));
    EXPECT_EQ(log, (Lines{"onLoad loaded=0", "mediator onLoad"}));
    frame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(LayoutSubViewMediatorTest, the_sub_views_disposal_drops_every_subscription_of_the_mediator) {
    auto page = make("Page", bundle);
    arrive(page);
    page->load(jsonValue(kPage));
    auto mediator = mediatorOf(page);
    auto buy = page->getButton("Buy");
    buy->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(mediator->pressed, 1);
    EXPECT_EQ(mediator->listenerManager().signalRecordCount(), 2u);

    // The test still holds the page, so the mediator's weak pointer can reach the log while the
    // disposal runs. The mediator is told first and the page's own hook follows.
    page->dispose();
    EXPECT_EQ(log, (Lines{"onLoad loaded=0", "mediator onLoad", "mediator onDispose", "onDispose loaded=0"}));
    EXPECT_EQ(mediator->listenerManager().signalRecordCount(), 0u);
    EXPECT_EQ(mediator->listenerManager().eventRecordCount(), 0u);
    // Firing the load signal by hand would add a fifth entry if the mediator were still
    // subscribed.
    page->loadSignal().dispatch();
    EXPECT_EQ(log.size(), 4u);
}

// The refusal comes from making the mediator, before it could be registered for any view.
TEST_F(LayoutSubViewMediatorTest, a_mediator_without_a_view_is_refused) {
    try {
        injector->instantiate<ViewlessMediator>();
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "made";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Classes extending LayoutSubViewMediator must override the getView() function.");
    }
}

// The page is loaded before it arrives and no frame is run, so the mediator's own onLoad has not
// yet subscribed to the button. The record counts below therefore contain this test's listeners
// only.
TEST_F(LayoutSubViewMediatorTest, button_listeners_by_name_else_by_group_into_the_given_manager) {
    auto page = make("Page", bundle);
    page->load(jsonValue(kPage));
    arrive(page);
    auto mediator = mediatorOf(page);
    auto buy = page->getButton("Buy");
    int triggered = 0;
    int touched = 0;
    auto count = [&](Event&) { ++triggered; };
    EXPECT_EQ(mediator->addButtonListeners("Buy", count, [&](Event&) { ++touched; }), buy);
    EXPECT_EQ(mediator->addButtonListeners("Panel", count), nullptr) << "not a button";
    EXPECT_EQ(mediator->addButtonListeners("Nothing", count), nullptr);

    // A group whose first element is a button.
    page->mergeControlGroups(ControlGroups{{"BuyButton", {buy}}});
    // Declared apart from the mediator's manager to show where the group's listener is recorded:
    // one record here, while the mediator keeps its two, triggered and touch, from the first call.
    ListenerManager own;
    EXPECT_EQ(mediator->addButtonListeners("BuyButton", count, {}, &own), buy);
    EXPECT_EQ(own.eventRecordCount(), 1u);
    EXPECT_EQ(mediator->listenerManager().eventRecordCount(), 2u);

    buy->dispatchEventWith(ui::Button::TRIGGERED);
    buy->dispatchEventWith(TouchEvent::TOUCH);
    // The same function was subscribed twice, once by name and once through the group, so one
    // press counts 2. The touch listener was given only to the first call.
    EXPECT_EQ(triggered, 2);
    EXPECT_EQ(touched, 1);
}

TEST_F(LayoutSubViewMediatorTest, lookups_pass_to_the_sub_view_and_find_nothing_once_it_is_gone) {
    auto page = make("Page", bundle);
    page->load(jsonValue(kPage));
    arrive(page);
    auto mediator = mediatorOf(page);
    // The index counts from zero, so this is the second element of the group.
    EXPECT_EQ(mediator->getControl("Game[1]"), page->getChildByName("Buy"));
    EXPECT_EQ(mediator->getControlGroupLength("Game"), 3);
    EXPECT_EQ(mediator->findChildByNameR("Buy"), nullptr);
    mediator->setVariable("coins", Value(2));
    // Set through the mediator and read from the page, which shows that the value lives in the
    // page.
    EXPECT_EQ(page->getContextValue("coins").asNumber(), 2);
    EXPECT_EQ(mediator->evaluate(Value("{coins}")).asNumber(), 2);

    // The page is taken from the map, disposed of and released. The local pointer keeps the
    // mediator alive, so its lookups now run with an expired page.
    mediators.viewRemovedFromStage(page);
    page->dispose();
    page.reset();
    EXPECT_EQ(mediator->getControl("Buy"), nullptr);
    // An index has no null, so -1 stands for nothing found.
    EXPECT_EQ(mediator->getControlGroupIndex(nullptr), -1);
    EXPECT_EQ(mediator->localProcessManager(), nullptr);
}

}  // namespace
}  // namespace lumi::test
