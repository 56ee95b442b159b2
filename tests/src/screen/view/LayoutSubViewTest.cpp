/*
 * Exercises LayoutSubView through its whole life: construction, load, going on and off the stage,
 * a second load, disposal and plain destruction. The tests get their views from the fixture's
 * make() or from loaded(), which also builds kPage, and call putOnStage() where the scheduler and
 * sound manager are needed. Hooks of the view write to the shared `log`, so tests compare its
 * lines to check the order of events and clear it when earlier steps would get in the way.
 * Reference counts and lookups in the shared managers show what a view still holds.
 */
#include "screen/view/LayoutSubView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/Quad.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/ui/Button.h"
#include "platform/ui/LinearLayout.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/AnimationManager.h"
#include "screen/layout/AssetMediator.h"
#include "screen/layout/IPlaysSounds.h"
#include "screen/layout/IRecordsStats.h"
#include "screen/view/LoadTreeHandler.h"
#include "src/screen/view/SubViewFixture.h"

namespace lumi::test {
namespace {

using Lines = std::vector<std::string>;

// A button-like element that is handed the sub-view's sound manager and statistics.
class ClickProbe : public Sprite, public IPlaysSounds, public IRecordsStats {
public:
    std::shared_ptr<MiniSoundManager> soundManager() const override { return sounds; }
    void setSoundManager(std::shared_ptr<MiniSoundManager> manager) override { sounds = std::move(manager); }
    std::shared_ptr<IStatsController> statsController() const override { return statistics; }
    void setStatsController(std::shared_ptr<IStatsController> controller) override {
        statistics = std::move(controller);
    }
    std::shared_ptr<MiniSoundManager> sounds;
    std::shared_ptr<IStatsController> statistics;
};

class LayoutSubViewTest : public SubViewTest {
protected:
    // Loaded with the bundle but not yet on the stage, so the view has no scheduler or sound
    // manager at this point.
    std::shared_ptr<ProbeSubView> loaded(const std::string& name = "Page") {
        auto view = make(name, bundle);
        view->load(jsonValue(kPage));
        return view;
    }
    std::vector<std::string> childNames(const DisplayObjectContainer& c) const {
        std::vector<std::string> out;
        for (const auto& child : c.children()) out.push_back(child->name());
        return out;
    }
};

TEST_F(LayoutSubViewTest, load_builds_at_once_and_takes_over_the_roots_children_size_and_layout) {
    auto view = make("Page", bundle);
    view->loadSignal().add([&] { log.push_back("loadSignal loaded=" + std::to_string(view->isLoaded())); });
    view->load(jsonValue(kPage), std::make_shared<LoadTreeHandler>(std::vector<std::string>{}));
    // onLoad runs while isLoaded() is still false, and the flag turns true before the signal goes
    // out. Code that needs a loaded view belongs on the signal.
    EXPECT_EQ(log, (Lines{"onLoad loaded=0", "loadSignal loaded=1"}));
    EXPECT_TRUE(view->isLoaded());
    EXPECT_EQ(childNames(*view), (Lines{"Panel", "Buy", "Assets"})) << "the vetoed variant is left out";
    EXPECT_DOUBLE_EQ(view->explicitWidth(), 600);
    EXPECT_FALSE(view->hasExplicitHeight());
    EXPECT_NE(std::dynamic_pointer_cast<ui::VerticalLayout>(view->layout()), nullptr);
    EXPECT_EQ(view->layoutData(), nullptr) << "the root's own layout data replaces the fill";
    view->validate();
    EXPECT_DOUBLE_EQ(view->width(), 600);
    // Child 1 is "Buy". Its height is measured here and not written as a number, so the check
    // holds whatever size the button takes.
    EXPECT_DOUBLE_EQ(view->height(), 40 + view->getChildAt(1)->height()) << "the height follows the layout";
    EXPECT_TRUE(view->hasStyle("Chip"));
}

TEST_F(LayoutSubViewTest, the_sub_view_takes_each_dimension_the_root_states_and_leaves_the_other_to_its_layout) {
    struct Row {
        const char* rootSize;
        std::optional<double> width;
        std::optional<double> height;
    };
    const Row rows[] = {
        {R"("width": 600)", 600, std::nullopt},
        {R"("width": 600, "height": 300)", 600, 300},
        {R"("height": 300)", std::nullopt, 300},
    };
    // kPage must contain exactly this text. If it did not, find() would return npos and replace()
    // would throw std::out_of_range. The first row puts the same text back and so tests the page
    // unchanged.
    const std::string widthOnly = R"("width": 600)";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rootSize);
        std::string page = kPage;
        page.replace(page.find(widthOnly), widthOnly.size(), row.rootSize);
        auto view = make("Page", bundle);
        view->load(jsonValue(page));
        // A dimension the root leaves out must stay non-explicit, or the layout could no longer
        // size it from the children.
        ASSERT_EQ(view->hasExplicitWidth(), row.width.has_value());
        ASSERT_EQ(view->hasExplicitHeight(), row.height.has_value());
        view->validate();
        if (row.width) {
            EXPECT_DOUBLE_EQ(view->width(), *row.width);
        }
        if (row.height) {
            EXPECT_DOUBLE_EQ(view->height(), *row.height) << "the stated height, not the stacked children's";
        }
    }
}

TEST_F(LayoutSubViewTest, a_new_sub_view_fills_its_parent) {
    auto view = make("Page");
    auto fill = std::dynamic_pointer_cast<ui::AnchorLayoutData>(view->layoutData());
    ASSERT_NE(fill, nullptr);
    // Order is top, right, bottom, left; zero on all four sides pins the view to its parent's
    // edges.
    EXPECT_EQ((std::vector<double>{fill->top(), fill->right(), fill->bottom(), fill->left()}),
              (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(LayoutSubViewTest, controls_come_by_group_then_by_path_and_never_with_a_warning) {
    auto view = loaded();
    auto panel = view->getChildByName("Panel");
    auto buy = view->getChildByName("Buy");
    auto chip =
        std::dynamic_pointer_cast<DisplayObjectContainer>(view->getChildByName("Assets"))->getChildByName("Chip");
    struct Row {
        const char* name;
        std::shared_ptr<DisplayObject> expected;
    };
    // "Game" holds Panel, Buy and Chip at 0, 1 and 2. A missing or non-numeric index means 0, so
    // "Game[x]" gives Panel, while 9 is past the end and gives null without falling back. A name
    // that is no group is looked up as a child, with a dot stepping into a container, as in
    // "Assets.Chip".
    for (const Row& row : std::vector<Row>{{"Game[2]", chip},
                                           {"Game[x]", panel},
                                           {"Game", panel},
                                           {"Game[9]", nullptr},
                                           {"Assets.Chip", chip},
                                           {"Buy", buy}}) {
        EXPECT_EQ(view->getControl(row.name), row.expected) << row.name;
    }
    // Empty brackets do not count as a group reference. The whole text is taken as a child's name,
    // so the lookup gives null until a child called "Game[]" is added.
    EXPECT_EQ(view->getControl("Game[]"), nullptr);
    auto child = std::make_shared<Sprite>();
    child->setName("Game[]");
    view->addChild(child);
    EXPECT_EQ(view->getControl("Game[]"), child);

    EXPECT_EQ(view->getControlFromGroup("Game", 3), nullptr);
    EXPECT_EQ(view->getControlFromGroup("None", 0), nullptr);
    // Called with the name alone, this lookup gives null even for "Buy", which is a direct child.
    EXPECT_EQ(view->findChildByNameR("Buy"), nullptr);
    EXPECT_EQ(view->findChildByNameR("this", view), nullptr);
    EXPECT_EQ(view->getButton("Game[1]"), buy);
    // The typed getters return null for a control of another type: Panel exists, but it is a Quad
    // and not a button.
    EXPECT_EQ(view->getButton("Panel"), nullptr);
    EXPECT_EQ(view->getQuad("Panel"), panel);
    EXPECT_EQ(view->getControlGroupLength("Game"), 3);
    EXPECT_EQ(view->getControlGroupIndex(buy.get()), 1);
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(console->lines.empty()) << console->lines.front();
}

TEST_F(LayoutSubViewTest, a_second_load_starts_from_empty_groups_and_pools_and_keeps_the_context_values) {
    auto view = make("Page", bundle);
    view->setContextValue("coins", Value(7));
    view->load(jsonValue(kPage));
    // One instance is attached to the view and the other goes back to the pool, so the second load
    // has to deal with both kinds.
    auto handedOut = view->instantiateStyle("Chip", view);
    auto given = view->instantiateStyle("Chip");
    view->returnStyleInstance(given);
    log.clear();

    view->load(jsonValue(R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "children": [
        {"cls": "scene.display.Sprite", "params": {"name": "Row"}, "customParams": {"tag": "Rows"}}]}})"));
    // The first load's template instances do not survive the second, whether they are in use or
    // pooled. Pointers kept across a load refer to disposed objects.
    EXPECT_TRUE(handedOut->isDisposed());
    EXPECT_TRUE(given->isDisposed());
    EXPECT_EQ(view->getControlGroupLength("Game"), 0);
    EXPECT_EQ(view->getControlGroupLength("Rows"), 1);
    EXPECT_FALSE(view->hasStyle("Chip"));
    // Context values belong to the view and not to the layout, so 7 is still there after the
    // groups and styles are gone.
    EXPECT_EQ(view->getContextValue("coins").asNumber(), 7);
    // The view was loaded before this call, yet onLoad sees 0: the flag is dropped before the new
    // build starts.
    EXPECT_EQ(log, (Lines{"onLoad loaded=0"}));
}

TEST_F(LayoutSubViewTest, templates_join_no_group_give_themselves_back_and_an_unknown_one_is_an_error) {
    auto view = loaded();
    auto chip = view->instantiateStyle("Chip", view);
    EXPECT_EQ(chip->parent(), view);
    EXPECT_EQ(view->getControlGroupLength("Game"), 3) << "an instance joins no group";
    putOnStage(view);
    // COMPLETE on an instance sends it back to the pool: it leaves its parent, and the next
    // request for "Chip" gets the same object.
    chip->dispatchEventWith(Event::COMPLETE);
    EXPECT_EQ(chip->parent(), nullptr);
    EXPECT_EQ(view->instantiateStyle("Chip", view), chip);
    // Removal from the parent is the second way back to the pool, with no event needed.
    view->removeChild(chip);
    EXPECT_EQ(view->instantiateStyle("Chip"), chip);
    try {
        view->instantiateStyle("X");
        ADD_FAILURE() << "built";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Could not find style \"X\".");
    }
}

TEST_F(LayoutSubViewTest, bad_layouts_reach_the_caller_and_leave_the_sub_view_unloaded) {
    // In order: an unknown class, no "layout" entry, a root that is no layout container, a
    // container without "children", and a template source that cannot be found. Each takes a fresh
    // view, so no case inherits state from the one before.
    for (const char* layout : {
             R"({"layout": {"cls": "no.such.Class", "customParams": {}, "children": []}})",
             R"({"version": 1})",
             R"({"layout": {"cls": "scene.display.Sprite", "customParams": {}, "children": []}})",
             R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}}})",
             R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "children": [
                 {"cls": "scene.display.Sprite", "params": {"name": "Assets"}, "customParams": {"source": "Gone"}}]}})",
         }) {
        auto view = make("Page", bundle);
        bool signalled = false;
        view->loadSignal().add([&] { signalled = true; });
        // The type is kept wide because the cases need not all fail with the same exception.
        EXPECT_THROW(view->load(jsonValue(layout)), std::exception) << layout;
        EXPECT_FALSE(view->isLoaded()) << layout;
        EXPECT_FALSE(signalled) << layout;
        EXPECT_EQ(view->numChildren(), 0) << layout;
    }
    // onLoad writes to the log, so an empty log after all five cases means it was never reached.
    EXPECT_TRUE(log.empty());
}

TEST_F(LayoutSubViewTest, a_failed_load_hands_out_none_of_the_elements_its_build_made) {
    // Each layout tags an element "Game" before the load fails.
    const char* const tagged =
        R"({"cls": "scene.display.Quad", "params": {"name": "Panel"}, "customParams": {"tag": "Game"},
            "constructorParams": [{"value": 10}, {"value": 10}]})";
    const std::string layouts[] = {
        // the root is no layout container
        std::string(R"({"layout": {"cls": "scene.display.Sprite", "customParams": {}, "children": [)") + tagged + "]}}",
        // an unknown class after the tagged element
        std::string(R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "children": [)") +
            tagged + R"(, {"cls": "no.such.Class", "customParams": {}}]}})",
        // a missing templates' source
        std::string(R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "children": [)") +
            tagged + R"(, {"cls": "scene.display.Sprite", "params": {"name": "Assets"}, "customParams": {"source": "Gone"}}]}})",
    };
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        auto view = make("Page", bundle);
        EXPECT_THROW(view->load(jsonValue(layout)), std::exception);
        // Elements join their group while the tree is being built, before the failure. The groups
        // therefore have to be emptied on the way out, or getControl would hand out parts of a
        // page that never came to be.
        EXPECT_EQ(view->getControl("Game"), nullptr);
        EXPECT_EQ(view->getControlFromGroup("Game", 0), nullptr);
        EXPECT_EQ(view->getControlGroupLength("Game"), 0);
        EXPECT_TRUE(view->controlGroups().empty());
        // Disposal has to work after a failed load too, when there is only a partial state to
        // release.
        view->dispose();
    }
}

TEST_F(LayoutSubViewTest, the_bundle_is_referenced_once_and_a_new_one_brings_a_new_lookup) {
    auto other = std::make_shared<ResourceBundle>("Other");
    auto creators = std::make_shared<ResourceBundle>("Creators");
    auto view = make("Page", bundle);
    EXPECT_EQ(bundle->referenceCount(), 1);
    const auto firstLookup = view->assetMediator();
    // Setting the bundle it already has changes nothing: the count stays at 1 and the lookup
    // object is kept, so bundles added to that lookup are not lost.
    view->setResourceBundle(bundle);
    EXPECT_EQ(bundle->referenceCount(), 1);
    EXPECT_EQ(view->assetMediator(), firstLookup);

    // The old bundle is released and the new one taken, each by exactly one. The lookup is
    // replaced as well, so a pointer to the earlier one no longer serves this view.
    view->setResourceBundle(other);
    EXPECT_EQ(bundle->referenceCount(), 0);
    EXPECT_EQ(other->referenceCount(), 1);
    ASSERT_NE(view->assetMediator(), firstLookup);
    EXPECT_EQ(view->assetMediator()->resourceBundles(), std::vector<std::shared_ptr<ResourceBundle>>{other});

    // The test takes this reference itself. Disposal must release only the view's own bundle, so
    // this count stays at 1 while the count of `other` drops to 0.
    creators->incrementReferenceCount();
    view->assetMediator()->resourceBundles().push_back(creators);
    view->load(jsonValue(kPage));
    view->dispose();
    EXPECT_EQ(other->referenceCount(), 0);
    EXPECT_EQ(creators->referenceCount(), 1) << "the creator's bundle is the creator's";
    EXPECT_EQ(view->resourceBundle(), nullptr);
}

TEST_F(LayoutSubViewTest, without_a_bundle_load_takes_the_managers_bundle_of_its_name) {
    // No bundle is given, so load() finds one through the view's name, "Spinner", and holds one
    // reference to it as if it had been set.
    auto view = make("Spinner");
    view->load(jsonValue(kPage));
    ASSERT_NE(view->resourceBundle(), nullptr);
    EXPECT_EQ(view->resourceBundle(), resources->findResourceBundle("Spinner"));
    EXPECT_EQ(view->resourceBundle()->referenceCount(), 1);
}

TEST_F(LayoutSubViewTest, services_scheduler_and_sound_manager_come_only_on_the_stage) {
    auto view = loaded("Row");
    EXPECT_EQ(view->processManager(), nullptr);
    EXPECT_EQ(view->localSoundManager(), nullptr);
    putOnStage(view);
    ASSERT_NE(view->processManager(), nullptr);
    // The scheduler is registered under the view's own generated name, the sound manager under the
    // class name "ProbeSubView", which views of one class share.
    EXPECT_EQ(scheduler->getMiniProcessManager(view->processManagerName()), view->processManager());
    EXPECT_EQ(sounds->getMiniSoundManager("ProbeSubView"), view->localSoundManager());

    // Off the stage and back, as a pooled page: nothing is rebuilt or made again.
    const auto children = view->children();
    const auto mini = view->processManager();
    view->removeFromParent();
    putOnStage(view);
    EXPECT_TRUE(view->isLoaded());
    // `children` is a copy taken before the view left the stage, so this compares the same child
    // objects in the same order.
    EXPECT_EQ(view->children(), children);
    EXPECT_EQ(view->processManager(), mini);
}

TEST_F(LayoutSubViewTest, elements_get_the_sound_manager_and_statistics_the_sub_view_has_when_it_loads) {
    // Only this test's layout names the probe, so it is registered here and not in the fixture.
    registry.add(
        ReflectClassBuilder<ClickProbe>("test.ClickProbe").group(kLayoutElements).extends<Sprite>().constructor<>());
    const Value layout = jsonValue(R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {},
        "children": [{"cls": "test.ClickProbe", "params": {"name": "Click"}, "customParams": {}}]}})");
    auto before = make("Before", bundle);
    before->load(layout);
    // Loading came first, when the view had neither service. Going on the stage later does not
    // hand them to elements already built, so both stay null.
    putOnStage(before);
    auto early = std::dynamic_pointer_cast<ClickProbe>(before->getControl("Click"));
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->sounds, nullptr);
    EXPECT_EQ(early->statistics, nullptr);

    auto after = make("After", bundle);
    // With the stage first, the services exist by the time the elements are created, and each one
    // receives them.
    putOnStage(after);
    after->load(layout);
    auto late = std::dynamic_pointer_cast<ClickProbe>(after->getControl("Click"));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->sounds, after->localSoundManager());
    EXPECT_NE(late->sounds, nullptr);
    EXPECT_EQ(late->statistics, stats);
}

TEST_F(LayoutSubViewTest, scheduler_names_count_across_sub_views) {
    auto first = make("Row");
    auto unnamed = make("");
    auto third = make("Row");
    const std::string a = first->processManagerName();
    ASSERT_EQ(a.rfind("Row_", 0), 0u) << a;
    // One counter serves all views, whatever their names. If the first is "Row_7", the unnamed one
    // is "null_8" and the third "Row_9"; substr(4) skips "Row_" to read the number. The starting
    // value depends on views made earlier in the process, so it is read and not assumed.
    const int n = std::stoi(a.substr(4));
    EXPECT_EQ(unnamed->processManagerName(), "null_" + std::to_string(n + 1));
    EXPECT_EQ(third->processManagerName(), "Row_" + std::to_string(n + 2));
    EXPECT_EQ(first->processManagerName(), a) << "made once";
}

TEST_F(LayoutSubViewTest, dispose_tells_first_then_releases_everything_in_order) {
    auto view = loaded();
    putOnStage(view);
    int heard = 0;
    view->addListener(view->getChildByName("Buy").get(), "triggered", [&](Event&) { ++heard; });
    // A null target must be accepted without failing.
    view->addListener(nullptr, "triggered", [&](Event&) { ++heard; });
    view->disposeSignal().add([&] { log.push_back("disposeSignal loaded=" + std::to_string(view->isLoaded())); });
    // Made without a parent, this instance is no child of the view. Disposing the children would
    // miss it, so the view has to keep track of what it hands out.
    auto chip = view->instantiateStyle("Chip");
    auto buy = view->getChildByName("Buy");
    // Read beforehand, because the name is needed after disposal to look for the scheduler.
    const std::string schedulerName = view->processManagerName();
    log.clear();

    view->dispose();
    // Listeners of the signal are told before onDispose runs, and both already see the view as
    // unloaded.
    EXPECT_EQ(log, (Lines{"disposeSignal loaded=0", "onDispose loaded=0"}));
    EXPECT_TRUE(buy->isDisposed());
    EXPECT_EQ(view->listenerManager().eventRecordCount(), 0u);
    // `buy` is disposed but kept alive by the local pointer, so the event can still be sent;
    // nothing is heard because the listeners were removed.
    buy->dispatchEventWith("triggered");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(sounds->getMiniSoundManager("ProbeSubView"), nullptr);
    EXPECT_EQ(bundle->referenceCount(), 0);
    EXPECT_EQ(scheduler->getMiniProcessManager(schedulerName), nullptr);
    EXPECT_TRUE(chip->isDisposed());
    EXPECT_FALSE(view->isLoaded());
}

TEST_F(LayoutSubViewTest, disposed_before_the_stage_it_kills_nothing_and_releases_through_the_managers_instance) {
    auto onStage = loaded("Row");
    putOnStage(onStage);
    auto never = loaded("Row");
    // This view never got a scheduler or sound manager of its own. Disposing it must not remove
    // the ones registered by its twin on the stage, though both share a class and a name. Of the
    // bundle's two references, only one goes.
    never->dispose();
    EXPECT_EQ(bundle->referenceCount(), 1) << "the one on the stage still holds it";
    EXPECT_EQ(sounds->getMiniSoundManager("ProbeSubView"), onStage->localSoundManager());
    EXPECT_EQ(scheduler->getMiniProcessManager(onStage->processManagerName()), onStage->processManager());
}

TEST_F(LayoutSubViewTest, one_dropped_without_disposal_still_gives_back_its_scheduler_sounds_and_bundle) {
    auto view = loaded("Row");
    putOnStage(view);
    const std::string schedulerName = view->processManagerName();
    // The parent owns its children, so the view has to leave it first. Only then does reset() drop
    // the last reference and run the destructor, which does the releasing here without dispose().
    view->removeFromParent();
    view.reset();
    EXPECT_EQ(scheduler->getMiniProcessManager(schedulerName), nullptr);
    EXPECT_EQ(sounds->getMiniSoundManager("ProbeSubView"), nullptr);
    EXPECT_EQ(bundle->referenceCount(), 0);
}

TEST_F(LayoutSubViewTest, a_disposed_sub_view_loads_no_more) {
    auto view = loaded();
    view->dispose();
    // Disposal is final: a later load throws and adds no children, so a page that is wanted again
    // needs a new view.
    EXPECT_THROW(view->load(jsonValue(kPage)), Error);
    EXPECT_EQ(view->numChildren(), 0);
}

TEST_F(LayoutSubViewTest, two_sub_views_of_one_class_each_kill_their_own_sound_manager) {
    auto first = loaded("A");
    auto second = loaded("B");
    putOnStage(first);
    putOnStage(second);
    const auto firstSounds = first->localSoundManager();
    ASSERT_NE(firstSounds, second->localSoundManager());
    // Both register under "ProbeSubView", and the later one takes the entry. A view being disposed
    // must therefore remove the entry only if it is its own, or the first would silence the
    // second.
    EXPECT_EQ(sounds->getMiniSoundManager("ProbeSubView"), second->localSoundManager());
    first->dispose();
    EXPECT_EQ(sounds->getMiniSoundManager("ProbeSubView"), second->localSoundManager());
    second->dispose();
    EXPECT_EQ(sounds->getMiniSoundManager("ProbeSubView"), nullptr);
}

TEST_F(LayoutSubViewTest, incrementing_a_context_value) {
    auto view = make("Page");
    struct Row {
        Value start;
        double amount;
        double expected;
    };
    // Adding 0.5 to 3 leaves 3, while the text "2.5" plus 1 gives 3.5: a fraction in the stored
    // value survives, and text is read as a number.
    for (const Row& row : std::vector<Row>{{Value(3), 1, 4}, {Value(3), 0.5, 3}, {Value("2.5"), 1, 3.5}}) {
        view->setContextValue("n", row.start);
        EXPECT_EQ(view->incrementContextValue("n", row.amount).asNumber(), row.expected) << row.amount;
        EXPECT_EQ(view->getContextValue("n").asNumber(), row.expected);
    }
    // A name that was never set does not count as 0; the result is NaN.
    EXPECT_TRUE(std::isnan(*view->incrementContextValue("absent").asNumber()));
}

// An engine that asks its target resolver for one name and hands out a timeline.
class ResolvingAnimations : public AnimationManager {
public:
    std::shared_ptr<DisplayObject> resolved;
    std::shared_ptr<DisplayObject> object;
    IEvaluator* evaluator = nullptr;

protected:
    std::shared_ptr<Animation> createAnimation(const Value&, const AnimationTarget& target, const Value&,
                                               IEvaluator* with) override {
        object = target.object;
        // A target may come without a resolver, and calling an empty one would throw, so that case
        // is recorded as null.
        resolved = target.resolver ? target.resolver("Game[1]") : nullptr;
        evaluator = with;
        // A real timeline, so that playAnimation has something to return.
        return Timeline::make();
    }
};

TEST_F(LayoutSubViewTest, an_animation_without_a_target_resolves_its_names_through_the_controls) {
    auto view = loaded();
    auto engine = std::make_shared<ResolvingAnimations>();
    // The engine is put in place before the definitions are loaded, so that "Spin" lands in this
    // one.
    view->setAnimationManager(engine);
    view->loadAnimations(jsonValue(R"({"Spin": {}})"));
    EXPECT_NE(view->playAnimation("Spin"), nullptr);
    // "Game[1]" goes through the view's control lookup, which gives Buy. The names in an animation
    // therefore follow the same group rules as getControl.
    EXPECT_EQ(engine->resolved, view->getChildByName("Buy"));
    EXPECT_EQ(engine->evaluator, view.get());
    auto panel = view->getChildByName("Panel");
    EXPECT_NE(view->playAnimation("Spin", panel), nullptr);
    // With an explicit target, that object is passed to the engine as it is.
    EXPECT_EQ(engine->object, panel);
}

TEST_F(LayoutSubViewTest, loading_animations_empties_the_set_first) {
    auto view = make("Page");
    view->loadAnimations(jsonValue(R"({"Spin": {}, "Glow": {}})"));
    view->loadAnimations(jsonValue(R"({"Spin": {}})"));
    // The second set has no "Glow", so it must be gone: loading replaces the set and does not
    // merge into it.
    EXPECT_EQ(view->animationManager()->animationNames(), Lines{"Spin"});
}

TEST_F(LayoutSubViewTest, an_animation_the_set_lacks_completes_on_the_next_frame_with_a_trace_line) {
    auto view = loaded();
    putOnStage(view);
    auto engine = std::make_shared<ResolvingAnimations>();
    view->setAnimationManager(engine);
    view->loadAnimations(jsonValue(R"({"Spin": {}})"));
    // Clears what loading may have written, so the final check sees only the line from
    // playAnimation.
    console->lines.clear();
    int completions = 0;
    auto played = view->playAnimation("Glow");
    // A missing animation still gives an object, so callers can attach a completion callback
    // without testing for null.
    ASSERT_TRUE(played);
    played->setCallback(TweenEvent::Complete, [&](Animation&, const ValueList&) { ++completions; });
    EXPECT_EQ(engine->resolved, nullptr) << "nothing plays";
    // Completion waits for the clock. If it came inside playAnimation, the callback set afterwards
    // would miss it.
    EXPECT_EQ(completions, 0);
    TweenClock::global().advance(1.0 / 60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(console->lines, Lines{"TRACE \"" + view->name() + "\" has no animation \"Glow\""});
}

}  // namespace
}  // namespace lumi::test
