/*
 * Checks what a screen offers to its own code and to scripts: control lookups, pooled style
 * templates, context values, animations, bundle resources, subscriptions and named sub-layers.
 * Most tests go through built(), which registers a bundle made from layout fragments, adds the
 * screen and runs two frames, so that the lookups meet a finished build. Tests that need another
 * order, such as an animation engine installed before the load or a second bundle, do these steps
 * themselves. Expected warnings, errors and traces are read back from the test bed's console.
 */
#include "screen/view/BaseLayoutView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/record/FunctionValue.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleButton.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/util/AnimationManager.h"
#include "screen/view/AnimatedDisplayObjectContainer.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {
namespace {

// A screen whose subscription operations a test may call.
class OpenScreen : public JournalScreen {
public:
    using JournalScreen::JournalScreen;
    using BaseLayoutView::addControlEventListener;
    using BaseLayoutView::addControlSignalListener;
    using BaseLayoutView::addListener;
    using BaseLayoutView::addNamedSignal;
    using BaseLayoutView::addOnceSignal;
    using BaseLayoutView::removeListener;
};

// An animation engine that starts a tween for every definition and asks the target resolver
// for each name the definition's "targets" list holds.
class ResolvingAnimations : public AnimationManager {
public:
    // Holds the answers of the latest createAnimation call only, in the order of the "targets"
    // list. A null entry is a name for which the resolver found nothing.
    std::vector<std::shared_ptr<DisplayObject>> resolved;

protected:
    std::shared_ptr<Animation> createAnimation(const Value& definition, const AnimationTarget& target, const Value&,
                                               IEvaluator*) override {
        resolved.clear();
        if (auto names = definition["targets"].asArray()) {
            for (std::size_t i = 0; i < names->size(); ++i) resolved.push_back(target.resolver(*names->at(i).asString()));
        }
        // The definition has no influence on the tween that is returned; the tests look at the
        // names resolved on the way to it.
        return Tween::make({}, 1, TweenVars());
    }
};

class BaseLayoutViewControlsTest : public ScreenTest {
protected:
    // A screen built from the layout children, with its other JSON resources.
    std::shared_ptr<OpenScreen> built(const std::string& children,
                                      std::vector<std::pair<std::string, std::string>> json = {}) {
        // The bundle has to be ready under the screen's own name before the screen is added,
        // otherwise the two frames below would not be enough for it to load.
        json.emplace_back("Default_layout", layout(children));
        readyBundle("Shown", json);
        auto screen = std::make_shared<OpenScreen>("Shown");
        add(screen);
        frame(2);
        // An EXPECT, because gtest's ASSERT macros return without a value and so do not compile in
        // a function that returns the screen.
        EXPECT_TRUE(screen->isLoaded());
        return screen;
    }
    Lines warnings() const { return bed.consoleLines("WARNING"); }
    // Three quads with one tag, which the build collects into one group in layout order: b0 gets
    // index 0 and b2 gets index 2.
    static std::string buyButtons() {
        return quad("b0", R"({"tag": "BuyButton"})") + "," + quad("b1", R"({"tag": "BuyButton"})") + "," +
               quad("b2", R"({"tag": "BuyButton"})");
    }
};

TEST_F(BaseLayoutViewControlsTest, group_lookups_answer_from_the_builds_groups_and_warn_only_when_asked) {
    auto screen = built(buyButtons() + "," + sprite("panel", sprite("row", quad("label"))) + "," + quad("bg"));
    // The layout order is b0, b1, b2, panel, bg, so child 2 is b2, the control that also has index
    // 2 in its group.
    auto third = screen->getChildAt(2);
    EXPECT_EQ(screen->getControl("BuyButton[2]"), third);
    EXPECT_EQ(screen->getControlByTag("BuyButton[2]"), third);
    EXPECT_EQ(screen->getControlGroupLength("BuyButton"), 3);
    EXPECT_EQ(screen->getControlGroupIndex(third.get()), 2);
    // -1 is the answer for a control that belongs to no group, as bg does here.
    EXPECT_EQ(screen->getControlGroupIndex(screen->getControl("bg").get()), -1);
    EXPECT_TRUE(screen->hasControl("panel.row.label"));
    EXPECT_EQ(screen->getControlNoWarn("panel.row"), screen->getControl("panel.row"));
    // A dotted path descends one container per step; bg is a quad without children, so the path
    // ends there with no result.
    EXPECT_FALSE(screen->hasControl("bg.label"));
    // An index past the end gives null without a word when it is part of the name. The same index
    // given to getControlFromGroup below does warn, unless dontWarn is set.
    EXPECT_EQ(screen->getControl("BuyButton[9]"), nullptr);
    EXPECT_TRUE(warnings().empty());

    struct Case {
        const char* group;
        int index;
        bool dontWarn;
        Lines warned;
    };
    const Case cases[] = {
        {"BuyButton", 9, false, {"Control group BuyButton index 9 not between 0 and 2"}},
        {"BuyButton", 9, true, {}},
        {"Sale", 0, false, {"No group named Sale found."}},
        {"Sale", 0, true, {}},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so that a dontWarn row is not compared with the warning of the row
        // before it.
        bed.console->lines.clear();
        EXPECT_EQ(screen->getControlFromGroup(c.group, c.index, c.dontWarn), nullptr);
        EXPECT_EQ(warnings(), c.warned) << c.group << " " << c.dontWarn;
    }
    EXPECT_EQ(screen->getControlGroupLength("Sale"), 0);
    EXPECT_FALSE(screen->tagHasControls("Sale"));
    EXPECT_TRUE(screen->tagHasControls("BuyButton"));
}

TEST_F(BaseLayoutViewControlsTest, merged_groups_join_the_screens_groups_at_their_new_places) {
    auto screen = built(buyButtons());
    auto more = std::make_shared<Sprite>(), extra = std::make_shared<Sprite>();
    // Merging appends to a group that exists and creates one that does not. BuyButton has three
    // controls from the build, so the new sprite gets index 3 and the length becomes 4, while the
    // sprite in Extra starts at 0. Neither sprite is a child of the screen, so the lookups below
    // can find them through the groups alone.
    screen->mergeControlGroups(ControlGroups{{"BuyButton", {more}}, {"Extra", {extra}}});
    EXPECT_EQ(screen->getControlGroupLength("BuyButton"), 4);
    EXPECT_EQ(screen->getControl("BuyButton[3]"), more);
    EXPECT_EQ(screen->getControlGroupIndex(more.get()), 3);
    // A tag without an index is a valid control name too; here it gives the group's only control.
    EXPECT_EQ(screen->getControl("Extra"), extra);
    EXPECT_EQ(screen->getControlGroupIndex(extra.get()), 0);
}

TEST_F(BaseLayoutViewControlsTest, typed_lookups_give_none_for_a_control_of_another_kind) {
    auto screen = built("");
    // One control of each kind goes in under a name of its own, so that each getter can be tried
    // against all the other kinds.
    auto put = [&](std::shared_ptr<DisplayObject> o, const char* name) {
        o->setName(name);
        screen->addChild(o);
    };
    put(std::make_shared<ui::Button>(), "button");
    put(std::make_shared<ui::ToggleButton>(), "toggle");
    put(std::make_shared<ui::Label>(), "label");
    put(std::make_shared<ui::LayoutGroup>(), "group");
    put(std::make_shared<ui::TextInput>(), "input");
    put(std::make_shared<ui::Slider>(), "slider");
    put(std::make_shared<ui::ScrollContainer>(), "scroller");
    put(std::make_shared<Quad>(2, 2), "quad");
    put(std::make_shared<Sprite>(), "sprite");
    put(std::make_shared<AnimatedDisplayObjectContainer>(), "animated");

    struct Case {
        const char* getter;
        std::function<bool(const char*)> finds;
        // The names this getter must find; for the remaining ones, "none" included, it has to
        // answer null. The match follows the class, not the exact type: "animated" also counts as
        // a layout group, yet not as a sprite. getOdometer and getImage have an empty list because
        // no such control is on the screen.
        std::vector<const char*> kinds;
    };
    auto& s = *screen;
    const std::vector<Case> cases{
        {"getButton", [&](const char* n) { return s.getButton(n) != nullptr; }, {"button"}},
        {"getLabel", [&](const char* n) { return s.getLabel(n) != nullptr; }, {"label"}},
        {"getAnimatedLabel", [&](const char* n) { return s.getAnimatedLabel<ui::Label>(n) != nullptr; }, {"label"}},
        {"getLayoutGroup", [&](const char* n) { return s.getLayoutGroup(n) != nullptr; }, {"group", "animated"}},
        {"getTextInput", [&](const char* n) { return s.getTextInput(n) != nullptr; }, {"input"}},
        {"getSlider", [&](const char* n) { return s.getSlider(n) != nullptr; }, {"slider"}},
        {"getScrollContainer", [&](const char* n) { return s.getScrollContainer(n) != nullptr; }, {"scroller"}},
        {"getQuad", [&](const char* n) { return s.getQuad(n) != nullptr; }, {"quad"}},
        {"getSprite", [&](const char* n) { return s.getSprite(n) != nullptr; }, {"sprite"}},
        {"getAnimatedDisplayObjectContainer",
         [&](const char* n) { return s.getAnimatedDisplayObjectContainer(n) != nullptr; },
         {"animated"}},
        {"getOdometer", [&](const char* n) { return s.getOdometer(n) != nullptr; }, {}},
        {"getImage", [&](const char* n) { return s.getImage(n) != nullptr; }, {}},
    };
    const char* names[] = {"button", "toggle", "label", "group", "input", "slider", "scroller", "quad", "sprite", "animated", "none"};
    for (const Case& c : cases) {
        for (const char* n : names) {
            // One side is wrapped in std::string because == between two const char* would compare
            // addresses instead of text.
            const bool expected = std::find_if(c.kinds.begin(), c.kinds.end(),
                                               [&](const char* k) { return std::string(k) == n; }) != c.kinds.end();
            EXPECT_EQ(c.finds(n), expected) << c.getter << "(" << n << ")";
        }
    }

    // The kind check holds for controls fetched by group as well: index 0 is a button and index 1
    // a label, so asking for a button at index 1 gives null although the group has a control
    // there.
    screen->mergeControlGroups(ControlGroups{{"Buy", {screen->getControl("button"), screen->getControl("label")}}});
    EXPECT_EQ(screen->getButtonFromGroup("Buy", 0), screen->getControl("button"));
    EXPECT_EQ(screen->getButtonFromGroup("Buy", 1), nullptr);
    screen->mergeControlGroups(ControlGroups{{"Sound", {screen->getControl("toggle")}}});
    EXPECT_EQ(screen->getButtonFromGroup("Sound", 0), nullptr) << "a toggle is no push button";
    EXPECT_EQ(screen->getLabelFromGroup("Buy", 1), screen->getControl("label"));
    EXPECT_EQ(screen->getLayoutGroupFromGroup("Buy", 0), nullptr);
}

TEST_F(BaseLayoutViewControlsTest, the_indexed_search_from_the_screen_counts_direct_children_first) {
    auto screen = built(quad("Chip") + "," + sprite("stack", quad("Chip") + "," + quad("Chip")));
    auto stack = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl("stack"));
    // Three children are named Chip. The direct child has search index 0, and the two inside stack
    // follow as 1 and 2 in their child order.
    EXPECT_EQ(screen->getChildByNameR("Chip"), screen->getChildAt(0));
    EXPECT_EQ(screen->findChildByNameR("Chip", screen, 1), stack->getChildAt(0));
    EXPECT_EQ(screen->findChildByNameR("Chip", screen, 2), stack->getChildAt(1));
    // A negative index is treated like 0, so -4 still gives the first match.
    EXPECT_EQ(screen->findChildByNameR("Chip", screen, -4), screen->getChildAt(0));
}

TEST_F(BaseLayoutViewControlsTest, scripts_name_this_parent_and_view_and_references_in_braces) {
    layoutBundle("Badge", sprite("star", quad("tip")));
    auto badge = std::make_shared<OpenScreen>("Badge");
    layoutBundle("Lobby", sprite("top") + "," + quad("flat"));
    auto lobby = std::make_shared<OpenScreen>("Lobby");
    // Lobby hosts Badge, which gives the cases below one screen with a view above it and one
    // without.
    lobby->addSubView("top", badge);
    add(lobby);
    frame(2);
    ASSERT_TRUE(lobby->isLoaded());
    auto star = std::dynamic_pointer_cast<DisplayObjectContainer>(badge->getControl("star"));
    ASSERT_TRUE(star);
    // A name in braces is replaced by the context value of that name before the search, so
    // "{which}" looks for "flat".
    lobby->setContextValue("which", Value("flat"));

    struct Case {
        const char* label;
        std::shared_ptr<OpenScreen> screen;
        const char* name;
        // Decides what the script words are relative to. With null, "this" is the screen itself
        // and "view" the screen that hosts it, or null at the top. With a parent given, "this" is
        // that parent, "parent" is the container above it and "view" is the screen it sits in.
        std::shared_ptr<DisplayObjectContainer> parent;
        std::shared_ptr<DisplayObject> expected;
    };
    const std::vector<Case> cases{
        {"this, no parent", lobby, "this", nullptr, lobby},
        {"view of a top-level screen", lobby, "view", nullptr, nullptr},
        {"view of a sub-view", badge, "view", nullptr, lobby},
        {"a name in braces", lobby, "{which}", nullptr, lobby->getControl("flat")},
        {"this, with a parent", badge, "this", star, star},
        {"parent", badge, "parent", star, badge},
        {"view from a child", badge, "view", star, badge},
        {"search from the parent", badge, "tip", star, star->getChildAt(0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.screen->findChildByNameR(c.name, c.parent), c.expected) << c.label;
}

TEST_F(BaseLayoutViewControlsTest, a_pooled_template_comes_back_as_it_was_given_back_and_removal_disposes_the_pool) {
    auto screen = built(sprite("tray") + "," + sprite("Assets", quad("Symbol")));
    auto tray = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl("tray"));
    EXPECT_TRUE(screen->hasStyle("Symbol"));
    EXPECT_FALSE(screen->hasStyle("Card"));

    auto first = screen->instantiateStyle("Symbol", tray);
    // A mark to recognise later. The pool hands an instance out as it came back, so x is still 5
    // on reuse, and whoever takes one must set again what an earlier user may have changed.
    first->setX(5);
    // Another child now lies above the symbol, so finding the reused instance at the last index
    // proves that it was added on top and not put back in its old place.
    tray->addChild(std::make_shared<Sprite>());
    screen->returnStyleInstance(first);
    EXPECT_EQ(first->parent(), nullptr);
    auto again = screen->instantiateStyle("Symbol", tray);
    EXPECT_EQ(again, first);
    EXPECT_EQ(tray->getChildAt(tray->numChildren() - 1), first) << "on top of the parent's children";
    EXPECT_EQ(again->x(), 5) << "not reset";
    EXPECT_EQ(screen->styleTemplates().usedCount("Symbol"), 1u);

    // The first instance is still handed out, so the pool has to supply a second one. Once that is
    // given back, the pool holds one used and one free instance, and the removal below has to
    // dispose both.
    auto waiting = screen->instantiateStyle("Symbol", tray);
    // With the last argument false the pool keeps no record of the instance, so removing the
    // screen does not dispose it and that stays with the caller.
    auto untracked = screen->instantiateStyle("Symbol", nullptr, false);
    screen->returnStyleInstance(waiting);
    EXPECT_EQ(screen->styleTemplates().freeCount("Symbol"), 1u);

    layers->layerRemoveChild("game", screen);
    EXPECT_TRUE(first->isDisposed()) << "handed out";
    EXPECT_TRUE(waiting->isDisposed()) << "given back";
    EXPECT_FALSE(untracked->isDisposed()) << "never tracked";
    EXPECT_EQ(screen->styleTemplates().freeCount("Symbol"), 0u);
    EXPECT_EQ(screen->styleTemplates().usedCount("Symbol"), 0u);
}

TEST_F(BaseLayoutViewControlsTest, a_style_without_a_definition_is_an_error_to_the_caller) {
    auto screen = built(sprite("Assets", quad("Symbol")));
    // The pooled and the unpooled way must both throw; ADD_FAILURE is reached only when
    // instantiateStyle returns.
    for (bool useCache : {true, false}) {
        try {
            screen->instantiateStyle("X", nullptr, useCache);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Could not find style \"X\".");
        }
    }
}

TEST_F(BaseLayoutViewControlsTest, incrementing_a_context_value) {
    auto screen = built("");
    struct Case {
        Value start;
        double amount;
        double expected;
    };
    // A start value held as an integer keeps the result an integer: 3 + 0.5 is cut to 3, and
    // 2147483647 + 1 wraps round to -2147483648. The text "2.5" is read as a number and gives 3.5
    // uncut.
    const Case cases[] = {
        {Value(3), 1, 4}, {Value(3), 0.5, 3}, {Value("2.5"), 1, 3.5}, {Value(2147483647), 1, -2147483648.0},
    };
    for (const Case& c : cases) {
        screen->setContextValue("count", c.start);
        // The new value is both returned and stored, hence two checks. asNumber() gives an
        // optional, so a result that is no number fails the comparison as well.
        EXPECT_EQ(screen->incrementContextValue("count", c.amount).asNumber(), c.expected);
        EXPECT_EQ(screen->getContextValue("count").asNumber(), c.expected);
    }
    // A name without a value does not count as 0: the sum is NaN, so a counter has to be set
    // before it is incremented. NaN is unequal even to itself, which is why isnan is used.
    EXPECT_TRUE(std::isnan(*screen->incrementContextValue("absent").asNumber()));
}

TEST_F(BaseLayoutViewControlsTest, context_operations_pass_to_the_data_context) {
    auto screen = built("");
    auto values = Object::make();
    values->set("level", Value(7));
    values->set("title", Value("Lobby"));
    // Each property of the object becomes a context value under its own name.
    screen->setContextValues(Value(values));
    EXPECT_EQ(screen->getContextValue("level").asNumber(), 7);
    EXPECT_EQ(screen->getContextValue("title").asString(), "Lobby");
    screen->broadcastContextValue("ping");
    EXPECT_EQ(screen->getContextValue("ping").asNumber(), 1) << "a broadcast name without a value gets 1";
    EXPECT_EQ(screen->getDataModel("reels"), nullptr);
}

TEST_F(BaseLayoutViewControlsTest, animations_resolve_their_targets_through_the_screen) {
    // Spin names its targets in four ways: by control name, by tag, by script word and by a
    // reference in braces.
    readyBundle("Shown", {{"Default_layout", layout(quad("bg") + "," + quad("Row", R"({"tag": "Row"})"))},
                          {"Animation", R"({"Spin": {"targets": ["bg", "Row", "this", "{which}"]},
                                           "Blink": {"targets": ["bg"]}})"}});
    auto screen = std::make_shared<OpenScreen>("Shown");
    auto engine = std::make_unique<ResolvingAnimations>();
    // The screen takes ownership of the engine in setAnimationManager, so this plain pointer is
    // valid only while the screen keeps that engine.
    auto* animations = engine.get();
    screen->setAnimationManager(std::move(engine));
    add(screen);
    frame(2);
    screen->setContextValue("which", Value("bg"));
    auto bg = screen->getControl("bg"), row = screen->getControl("Row");

    EXPECT_TRUE(screen->playAnimation("Spin"));
    // playAnimation resolves control names and tags only, so "this" and "{which}" come out null.
    // The scripting variant below also understands those two and gives the screen and, as which
    // holds "bg", the bg quad.
    EXPECT_EQ(animations->resolved, (std::vector<std::shared_ptr<DisplayObject>>{bg, row, nullptr, nullptr}));
    EXPECT_TRUE(screen->playAnimationFromScripting("Spin"));
    EXPECT_EQ(animations->resolved, (std::vector<std::shared_ptr<DisplayObject>>{bg, row, screen, bg}));

    // Emptied by hand because createAnimation does so only when it runs; otherwise the targets of
    // Spin would still be listed.
    animations->resolved.clear();
    EXPECT_NE(screen->playAnimation("Missing"), nullptr) << "a stand-in that completes";
    EXPECT_TRUE(animations->resolved.empty()) << "nothing started";
    EXPECT_TRUE(screen->hasAnimation("Blink"));
    EXPECT_FALSE(screen->hasAnimation("Missing"));

    auto names = screen->getAnimationNames();
    EXPECT_EQ(names, (std::vector<std::string>{"Blink", "Spin"}));
    // Changing the list a caller received leaves the screen's own names alone.
    names.clear();
    EXPECT_EQ(screen->getAnimationNames().size(), 2u);
    EXPECT_EQ(screen->getAnimationData("Blink")["targets"][0].asString(), "bg");
    EXPECT_TRUE(screen->getAnimationData("Missing").isUndefined());
}

TEST_F(BaseLayoutViewControlsTest, an_animation_the_bundle_lacks_plays_nothing_and_completes_on_the_next_frame) {
    readyBundle("Shown", {{"Default_layout", layout(quad("bg"))}, {"Animation", R"({"Spin": {"targets": ["bg"]}})"}});
    auto screen = std::make_shared<OpenScreen>("Shown");
    auto engine = std::make_unique<ResolvingAnimations>();
    auto* animations = engine.get();
    screen->setAnimationManager(std::move(engine));
    add(screen);
    frame(2);
    // Drops what the load wrote, so that the TRACE check below sees just the two names that were
    // not found.
    bed.console->lines.clear();

    Lines heard;
    auto vars = Object::make();
    vars->set("onComplete", Value(std::make_shared<FunctionValue>([&](std::span<const Value> args) {
                  // The arguments are the values from onCompleteParams, so this listener records
                  // "vars OnHide".
                  heard.push_back("vars " + std::string(args.empty() ? "" : args[0].asString().value_or("")));
                  return Value();
              })));
    vars->set("onCompleteParams", Value(Array::make({Value("OnHide")})));
    auto played = screen->playAnimation("OnHide", nullptr, Value(vars));
    auto scripted = screen->playAnimationFromScripting("Gone");
    ASSERT_TRUE(played && scripted);
    // Set after the call has returned and still heard, because the completion waits for the next
    // step of the clock. Code that attaches its callback to the returned animation relies on this
    // delay.
    scripted->setCallback(TweenEvent::Complete, [&](Animation&, const ValueList&) { heard.push_back("own"); });
    EXPECT_TRUE(animations->resolved.empty()) << "nothing plays";
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    // The completion is driven by the global TweenClock. The first step delivers both callbacks in
    // the order the animations were played, and the second shows that neither is repeated.
    TweenClock::global().advance(1.0 / 60);
    EXPECT_EQ(heard, (Lines{"vars OnHide", "own"}));
    TweenClock::global().advance(1.0 / 60);
    EXPECT_EQ(heard.size(), 2u) << "once";
    EXPECT_EQ(bed.consoleLines("TRACE"),
              (Lines{"\"Shown\" has no animation \"OnHide\"", "\"Shown\" has no animation \"Gone\""}));

    // A screen that is gone before the next frame hears nothing more.
    heard.clear();
    // Leaves a completion pending with the same vars, which would record another line at the next
    // clock step if the removal did not cancel it.
    screen->playAnimation("Later", nullptr, Value(vars));
    // Used to prove that the screen is really gone. Without that check, an empty list could come
    // from a screen that something still keeps alive.
    std::weak_ptr<OpenScreen> weak = screen;
    screen->removeFromParent(Dispose::Yes);
    screen.reset();
    frame(2);
    ASSERT_TRUE(weak.expired());
    TweenClock::global().advance(1.0 / 60);
    EXPECT_TRUE(heard.empty());
}

TEST_F(BaseLayoutViewControlsTest, layouts_and_textures_come_from_the_screens_bundles) {
    // Row_layout exists in this dependency and in the screen's own bundle; the case below expects
    // "Shown", so the own bundle takes precedence.
    readyBundle("Extra", {{"Row_layout", layout(quad("r"))}});
    auto screen = std::make_shared<OpenScreen>("Shown");
    screen->resourceBundleDependencies().push_back("Extra");
    readyBundle("Shown", {{"Default_layout", layout("")}, {"Row_layout", layout("")}, {"Card_layout", layout("")}});
    // The screen gets its bundles by loading, so an early call finds no layout, even though the
    // bundle itself is ready.
    EXPECT_EQ(screen->loadLayout("Card_layout").layout, nullptr) << "before the screen has bundles";
    add(screen);
    frame(2);

    struct Case {
        const char* id;
        // Null when none of the screen's bundles has the id; the result must then have neither a
        // layout nor a bundle.
        const char* bundle;
    };
    for (const Case& c : {Case{"Row_layout", "Shown"}, Case{"Card_layout", "Shown"}, Case{"Nowhere_layout", nullptr}}) {
        const auto found = screen->loadLayout(c.id);
        if (c.bundle) {
            ASSERT_TRUE(found.resourceBundle) << c.id;
            EXPECT_EQ(found.resourceBundle->name(), c.bundle) << c.id;
            EXPECT_EQ(found.layout, found.resourceBundle->getJSON(c.id)) << c.id;
        } else {
            EXPECT_EQ(found.layout, nullptr);
            EXPECT_EQ(found.resourceBundle, nullptr);
        }
    }

    // hasTexture answers quietly, while getTexture never leaves the caller empty-handed here but
    // logs an error. The single error line below belongs to the second call.
    EXPECT_FALSE(screen->hasTexture("coin"));
    EXPECT_TRUE(screen->getTexture("coin")) << "the stand-in";
    EXPECT_EQ(bed.consoleLines("ERROR"), Lines{"Missing texture \"coin\"."});
}

TEST_F(BaseLayoutViewControlsTest, subscriptions_are_recorded_so_that_the_removal_drops_them) {
    auto screen = built(quad("bg"));
    auto dispatcher = screen->getControl("bg");
    BaseSignal signal;
    int events = 0, named = 0, once = 0, control = 0;
    // Kept in a variable because removeListener has to be given the same listener that was added.
    auto onEvent = ListenerManager::eventListener([&](Event&) { ++events; });
    screen->addListener(dispatcher.get(), "tap", onEvent);
    screen->addControlEventListener(dispatcher.get(), "tap", ListenerManager::eventListener([&](Event&) { ++events; }));
    screen->addNamedSignal(signal, ListenerManager::signalListener([&](const ValueList&) { ++named; }), "unused");
    screen->addOnceSignal(signal, ListenerManager::signalListener([&](const ValueList&) { ++once; }), "unused");
    screen->addControlSignalListener(signal, ListenerManager::signalListener([&](const ValueList&) { ++control; }));
    // A null dispatcher is accepted by both calls: adding gives a connection that is not
    // connected, and removing does nothing.
    EXPECT_FALSE(screen->addListener(nullptr, "tap", onEvent).connected());
    screen->removeListener(nullptr, "tap", onEvent);

    dispatcher->dispatchEventWith("tap");
    signal.dispatch();
    signal.dispatch();
    // Both tap listeners raise the same counter, so one tap counts 2. The signal is dispatched
    // twice, and the once listener hears only the first.
    EXPECT_EQ(events, 2);
    EXPECT_EQ((std::vector<int>{named, once, control}), (std::vector<int>{2, 1, 2}));
    // Removes this one listener; the control listener on the same event stays, so the next tap
    // raises the count from 2 to 3.
    screen->removeListener(dispatcher.get(), "tap", onEvent);
    dispatcher->dispatchEventWith("tap");
    EXPECT_EQ(events, 3);

    auto keep = dispatcher;  // outlives the screen's children
    layers->layerRemoveChild("game", screen);
    // Dispatcher and signal are both still alive here, so unchanged counts mean that the removal
    // disconnected the listeners from them.
    keep->dispatchEventWith("tap");
    signal.dispatch();
    EXPECT_EQ(events, 3);
    EXPECT_EQ((std::vector<int>{named, once, control}), (std::vector<int>{2, 1, 2}));
}

TEST_F(BaseLayoutViewControlsTest, named_sub_layers_are_plain_containers_among_the_screens_children) {
    auto screen = built(quad("bg"));
    auto effects = screen->addLayer("effects");
    EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1), effects);
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    EXPECT_EQ(screen->layerAddChild("effects", a), a);
    // Inserting b at 0 moves a up to index 1, and the swap further down puts a back at 0.
    screen->layerAddChildAt("effects", b, 0);
    EXPECT_EQ(screen->layerNumChildren("effects"), 2);
    EXPECT_EQ(screen->layerGetChildAt("effects", 0), b);
    EXPECT_EQ(screen->layerGetChildIndex("effects", a.get()), 1);
    EXPECT_TRUE(screen->layerContains("effects", a.get()));
    screen->layerSwapChildrenAt("effects", 0, 1);
    EXPECT_EQ(screen->layerGetChildAt("effects", 0), a);
    // The end index -1 stands for the last child, so the whole layer is emptied, and Dispose::Yes
    // disposes what is taken out.
    screen->layerRemoveChildren("effects", 0, -1, Dispose::Yes);
    EXPECT_EQ(screen->layerNumChildren("effects"), 0);
    EXPECT_TRUE(a->isDisposed());

    // "sparkles" names nothing at all, while "bg" is a child of the screen but no layer. Both
    // raise the same error, so a control's name cannot be used as a layer ID by mistake.
    for (const char* missing : {"sparkles", "bg"}) {
        try {
            screen->layerNumChildren(missing);
            ADD_FAILURE() << missing;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("BaseView.getLayer - Layer ID: ") + missing + " does not exist.");
        }
    }
}

}  // namespace
}  // namespace lumi::testing
