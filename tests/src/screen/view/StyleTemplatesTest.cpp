/*
 * Checks how StyleTemplates builds named elements from a layout and uses them again. The fixture
 * reads the templates, and make() puts an instance on a parent that is on the stage. Giving it
 * back stops its animations, detaches it and moves it from the used to the free instances of its
 * style. The tests take instances round this cycle by hand, by event or all at once, and end some
 * of them with disposeAll(). The `stopped` list shows what was stopped and in which order.
 */
#include "screen/view/StyleTemplates.h"

#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "screen/layout/ILoadTreeHandler.h"
#include "screen/util/IAnimationStoppable.h"
#include "screen/view/DisplayObjectHandler.h"
#include "src/screen/layout/LayoutFixture.h"

namespace lumi::test {
namespace {

// Global because the builder creates the spinners, so a test has no chance to hand them a list of
// its own. The fixture empties it for each test.
std::vector<std::string> stopped;

// A template element that plays something of its own and writes down when it is stopped.
class Spinner : public Sprite, public IAnimationStoppable {
public:
    void stopAnimation() override { stopped.push_back(name()); }
};

// Refuses every element it is asked about, so a build that consulted it could not produce an
// instance.
class RefuseAll : public ILoadTreeHandler {
public:
    bool onBeforeCreate(const Value&) override { return false; }
};

class StyleTemplatesTest : public LayoutTest {
protected:
    StyleTemplatesTest() {
        // The layout names this class as "test.Spinner", so it has to be registered before an
        // instance is built.
        registry.add(ReflectClassBuilder<Spinner>("test.Spinner").group(kLayoutElements).extends<Sprite>().constructor<>());
        // This gives two styles, "Symbol" and "Card", the direct children of "Assets". "Glow" lies
        // one level deeper and is no style of its own; being a spinner too, it shows that a stop
        // reaches the descendants.
        templates.read(jsonValue(R"({"layout": {"cls": "scene.display.Sprite", "customParams": {}, "children": [
            {"cls": "scene.display.Sprite", "params": {"name": "Assets"}, "customParams": {}, "children": [
              {"cls": "test.Spinner", "params": {"name": "Symbol"}, "customParams": {"tag": "Symbols"},
               "children": [{"cls": "test.Spinner", "params": {"name": "Glow"}, "customParams": {}}]},
              {"cls": "scene.display.Sprite", "params": {"name": "Card"}, "customParams": {}}]}]}})"),
                       *assets);
        // The parent must be on the stage, or removing an instance from it would not raise
        // REMOVED_FROM_STAGE, on which the automatic return relies.
        stage->addChild(parent);
        stopped.clear();
    }

    std::shared_ptr<DisplayObject> make(std::string_view name, bool useCache = true, bool autoReturn = true) {
        return templates.instantiateStyle(*builder, name, parent, useCache, autoReturn);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    StyleTemplates templates;
};

TEST_F(StyleTemplatesTest, a_given_back_instance_comes_again_on_top_of_the_parent_as_it_was_left) {
    auto first = make("Symbol", true, false);
    EXPECT_EQ(first->name(), "Symbol");
    EXPECT_EQ(first->parent(), parent);
    first->setAlpha(0.25);
    templates.returnStyleInstance(first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_FALSE(first->isDisposed());
    EXPECT_EQ(stopped, (std::vector<std::string>{"Symbol", "Glow"}));

    parent->addChild(std::make_shared<Sprite>());
    auto again = make("Symbol", true, false);
    EXPECT_EQ(again, first);
    // The sprite added above took index 0, so index 1 is the top.
    EXPECT_EQ(parent->getChildIndex(again.get()), 1);
    EXPECT_DOUBLE_EQ(again->alpha(), 0.25);
    // `first` is in use again and nothing else is free, so another instance has to be built.
    EXPECT_NE(make("Symbol", true, false), first);
}

TEST_F(StyleTemplatesTest, an_auto_returning_instance_gives_itself_back_once_on_complete_or_leaving_the_stage) {
    for (const bool byComplete : {true, false}) {
        auto instance = make("Card");
        EXPECT_EQ(templates.usedCount("Card"), 1u);
        if (byComplete) {
            instance->dispatchEventWith(Event::COMPLETE);
        } else {
            parent->removeChild(instance);
        }
        // Giving the instance back after COMPLETE also takes it off the stage. A count of 1 shows
        // that this did not return it a second time.
        EXPECT_EQ(templates.freeCount("Card"), 1u) << byComplete;
        EXPECT_EQ(templates.usedCount("Card"), 0u) << byComplete;
        EXPECT_EQ(instance->parent(), nullptr);
        EXPECT_FALSE(instance->hasEventListener(Event::COMPLETE));
        EXPECT_FALSE(instance->hasEventListener(Event::REMOVED_FROM_STAGE));
        EXPECT_EQ(make("Card", true, false), instance) << byComplete;
        // Empties the pools, so that the second round also starts with a used count of 1 after its
        // first make().
        templates.disposeAll();
    }
}

TEST_F(StyleTemplatesTest, giving_back_what_the_free_list_holds_only_stops_and_detaches_it) {
    auto instance = make("Symbol", true, false);
    templates.returnStyleInstance(instance);
    // Puts the instance on display by hand while the free list still holds it.
    parent->addChild(instance);
    stopped.clear();
    templates.returnStyleInstance(instance, "Symbol");
    // Still 1 and not 2: listed twice, the same instance could be handed to two callers at once.
    EXPECT_EQ(templates.freeCount("Symbol"), 1u);
    EXPECT_EQ(instance->parent(), nullptr);
    EXPECT_EQ(stopped, (std::vector<std::string>{"Symbol", "Glow"}));
    templates.returnStyleInstance(nullptr);
}

TEST_F(StyleTemplatesTest, an_uncached_instance_is_untracked_until_given_back_to_an_existing_free_list) {
    auto loose = make("Card", false);
    EXPECT_EQ(templates.usedCount("Card"), 0u);
    EXPECT_FALSE(loose->hasEventListener(Event::REMOVED_FROM_STAGE));
    templates.returnStyleInstance(loose);  // no pool of that name yet
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(templates.freeCount("Card"), 0u);

    // A cached instance creates the pool for "Card", so `loose2` is kept when given back, where
    // `loose` was only detached. `loose` therefore stays unknown to the pool and outlives
    // disposeAll().
    auto pooled = make("Card", true, false);
    auto loose2 = make("Card", false);
    templates.returnStyleInstance(loose2);
    EXPECT_EQ(templates.freeCount("Card"), 1u);
    EXPECT_EQ(make("Card"), loose2);
    templates.disposeAll();
    EXPECT_TRUE(pooled->isDisposed());
    EXPECT_TRUE(loose2->isDisposed());
    EXPECT_FALSE(loose->isDisposed());
}

TEST_F(StyleTemplatesTest, giving_all_back_starts_with_the_last_handed_out) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    for (const char* name : {"a", "b", "c"}) {
        out.push_back(make("Symbol", true, false));
        // The new names tell the three apart in `stopped`. They also show that the pool goes by
        // the style asked for and not by an element's current name.
        out.back()->setName(name);
    }
    templates.returnAllStyleInstances("Symbol");
    EXPECT_EQ(stopped, (std::vector<std::string>{"c", "Glow", "b", "Glow", "a", "Glow"}));
    EXPECT_EQ(templates.freeCount("Symbol"), 3u);
    EXPECT_EQ(templates.usedCount("Symbol"), 0u);
    // Returned in the order c, b, a, and "a" comes out first: the instance given back last is the
    // next one used.
    EXPECT_EQ(make("Symbol"), out[0]);
    templates.returnAllStyleInstances("Nothing");
}

TEST_F(StyleTemplatesTest, instances_are_built_without_the_builders_hooks_which_stay_in_place) {
    auto groups = std::make_shared<ControlGroups>();
    auto veto = std::make_shared<RefuseAll>();
    auto hook = std::make_shared<DisplayObjectHandler>(nullptr, nullptr, groups, nullptr);
    builder->setLoadTreeHandler(veto);
    builder->setDisplayObjectHandler(hook);
    auto instance = make("Symbol");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Sprite>(instance)->numChildren(), 1);
    // Symbol carries a tag in its custom parameters, yet no group was filled.
    EXPECT_TRUE(groups->empty());
    EXPECT_EQ(builder->loadTreeHandler(), veto);
    EXPECT_EQ(builder->displayObjectHandler(), hook);
}

TEST_F(StyleTemplatesTest, an_unknown_style_is_an_error_to_the_caller) {
    EXPECT_TRUE(templates.hasStyle("Symbol"));
    EXPECT_FALSE(templates.hasStyle("Glow"));
    // Both ways of building, with the pool and without it, must raise the same error and leave the
    // parent empty.
    for (const bool useCache : {true, false}) {
        try {
            make("X", useCache);
            ADD_FAILURE() << "built";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Could not find style \"X\".");
        }
    }
    EXPECT_EQ(parent->numChildren(), 0);
}

TEST_F(StyleTemplatesTest, disposing_all_disposes_free_and_handed_out_instances_and_forgets_the_pools) {
    auto handedOut = make("Symbol");
    // The first instance is still in use, so this is a second one: one stays handed out and the
    // other goes to the free list before everything is disposed.
    auto given = make("Symbol");
    templates.returnStyleInstance(given);
    templates.disposeAll();
    EXPECT_TRUE(handedOut->isDisposed());
    EXPECT_TRUE(given->isDisposed());
    EXPECT_EQ(handedOut->parent(), nullptr);
    EXPECT_EQ(templates.freeCount("Symbol"), 0u);
    EXPECT_EQ(templates.usedCount("Symbol"), 0u);
    EXPECT_TRUE(templates.hasStyle("Symbol"));
    auto fresh = make("Symbol");
    EXPECT_NE(fresh, handedOut);
    EXPECT_NE(fresh, given);
}

}  // namespace
}  // namespace lumi::test
