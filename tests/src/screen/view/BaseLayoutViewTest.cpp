/*
 * Checks the normal life of a screen, from being added to being shown, and what it sets up on the
 * way. Adding it registers its mediator, bundles, scheduler and context values at once. The first
 * frame with ready bundles processes the resources and fills the sound manager; the second builds
 * the layout, shows the screen and reports the load time. Many cases depend on that split, so a
 * frame more or less changes what they see. The tests prepare bundles before adding the screen,
 * since a ready bundle answers without a scripted reply.
 */
#include "screen/view/BaseLayoutView.h"

#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/SignalArray.h"
#include "platform/display/Sprite.h"
#include "platform/value/ByteArray.h"
#include "resources/resources/resourceTypes/SoundBundleResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {
namespace {

class BaseLayoutViewTest : public ScreenTest {};

TEST_F(BaseLayoutViewTest, a_screen_without_sub_views_shows_in_the_turn_of_its_build_and_then_tells_its_mediator) {
    layoutBundle("Lobby", quad("bg"));
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    EXPECT_FALSE(screen->visible());
    // All of this happens inside add(), before a frame has run. The mediator is told of the adding
    // only after the screen has registered its resources.
    EXPECT_EQ(journal(), (Lines{"activity on", "LobbyMediator.onRegister", "Lobby.addedToStage",
                                "Lobby.registerResources", "LobbyMediator.onAddedToStage"}));
    journal().clear();
    frame();  // the bundle answers; the build waits for a later turn
    EXPECT_EQ(journal(), (Lines{"Lobby.processLoadedResources"}));
    EXPECT_EQ(screen->numChildren(), 0);
    journal().clear();
    frame();
    // The screen's own layoutComplete hook still finds it hidden, while the mediator's
    // registerListeners finds it visible, so the screen is shown between the two. A mediator may
    // count on a visible screen, the hook may not.
    EXPECT_EQ(journal(), (Lines{"Lobby.viewLoaded", "LobbyMediator.viewLoaded", "Lobby.layoutComplete visible=0",
                                "activity off", "LobbyMediator.registerListeners visible=1",
                                "LobbyMediator.layoutComplete"}));
    EXPECT_TRUE(screen->isLoaded());
    EXPECT_TRUE(screen->visible());
    EXPECT_EQ(screen->getControl("bg"), screen->getChildAt(0));
}

TEST_F(BaseLayoutViewTest, signals_barrier_and_scheduler_are_named_after_the_screen_with_one_shared_counter) {
    layoutBundle("Lobby");
    layoutBundle("Store");
    auto lobby = std::make_shared<JournalScreen>("Lobby");
    auto store = std::make_shared<JournalScreen>("Store");
    add(lobby);
    add(store);
    EXPECT_EQ(lobby->loadedSignal()->name(), "Lobby_Loaded");
    EXPECT_EQ(lobby->addedToStageSignal()->name(), "Lobby_AddedToStage");
    EXPECT_EQ(lobby->removeFromStageSignal()->name(), "Lobby_RemoveFromStage");
    EXPECT_EQ(lobby->layoutCompleteSignal()->name(), "Lobby_LayoutComplete");
    // The barrier exists from the adding on, even for a screen that has no sub-views to wait for.
    ASSERT_TRUE(lobby->barrier());
    EXPECT_EQ(lobby->barrier()->name(), "Lobby_SignalBarrier");
    EXPECT_EQ(lobby->barrierTarget()->name(), "Lobby_SubViewBlocker");
    EXPECT_EQ(lobby->viewProcessManagerName(), "Lobby_0");
    // The number counts screens, not uses of a name: the store is the first of its name and still
    // gets 1, after the lobby's 0. This keeps scheduler names unique.
    EXPECT_EQ(store->viewProcessManagerName(), "Store_1");
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("Lobby_0"), lobby->viewProcessManager());
    frame(2);
    EXPECT_FALSE(lobby->barrier()) << "dropped once it fired";
}

TEST_F(BaseLayoutViewTest, context_values_are_set_before_the_build) {
    struct Row {
        std::vector<const char*> games;
        bool slots;
    };
    // Either "slots" or "map:x" in the list is enough for a true value, whatever stands beside it;
    // "poker" alone or an empty list gives false.
    const Row rows[] = {{{"slots"}, true}, {{"poker", "map:x"}, true}, {{"map:x"}, true}, {{"poker"}, false}, {{}, false}};
    player->buyer = true;
    int n = 0;
    for (const Row& row : rows) {
        auto games = Array::make();
        for (const char* g : row.games) games->push(Value(g));
        injector->mapValue("availableGames", Value(games));
        // A name of its own for each row, from Screen0 to Screen4, keeps the bundles of the rows
        // apart.
        const std::string name = "Screen" + std::to_string(n++);
        layoutBundle(name);
        auto screen = std::make_shared<JournalScreen>(name);
        add(screen);
        SCOPED_TRACE(name);
        EXPECT_EQ(screen->getContextValue("slots").asBool(), row.slots);
        EXPECT_EQ(screen->getContextValue("product").asString(), "lumivane");
        EXPECT_EQ(screen->getContextValue("buyer").asBool(), true);
        EXPECT_EQ(screen->getContextValue("screenCenterX").asNumber(), 400);
        EXPECT_EQ(screen->getContextValue("screenCenterY").asNumber(), 300);
        // Half of this size would be 500.5 and 300.5, yet the later rows still expect 400 and 300
        // from newly made screens.
        stage->setStageSize(1001, 601);  // the centre is never computed again
    }
}

TEST_F(BaseLayoutViewTest, the_view_context_is_copied_in_at_post_construction) {
    layoutBundle("Lobby");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    auto context = Object::make();
    context->set("theme", Value("gold"));
    // Must be set before the screen is added, as the copying happens then; the value can be read
    // without a frame passing.
    screen->_viewContext = Value(context);
    add(screen);
    EXPECT_EQ(screen->getContextValue("theme").asString(), "gold");
}

TEST_F(BaseLayoutViewTest, progress_gains_a_step_when_added_and_completes_it_at_the_build) {
    layoutBundle("Lobby");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    // The step is announced at the adding but stays open, 0 of 1, until the build in the second
    // frame.
    EXPECT_EQ(progress->loadSteps(), 1u);
    EXPECT_EQ(progress->loadStep(), 0u);
    frame(2);
    EXPECT_EQ(progress->loadStep(), 1u);
}

TEST_F(BaseLayoutViewTest, every_bundle_joins_once_with_one_reference_and_is_released_at_removal) {
    auto own = layoutBundle("Lobby");
    auto shared = readyBundle("Shared");
    own->addDependency(shared);
    readyBundle("Cards");
    readyBundle("Theme");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    screen->registered = {"Cards"};
    // "Theme" is named twice, and "Cards" is also registered by the screen itself, so both
    // duplicates have to be dropped.
    screen->resourceBundleDependencies() = {"Theme", "Cards", "Theme"};
    add(screen);
    frame();
    Lines names;
    for (const auto& [name, bundle] : screen->resourceBundles()) {
        names.push_back(name);
        // A second reference taken for a repeated name would outlive the screen, since the removal
        // gives back one for each bundle.
        EXPECT_EQ(bundle->referenceCount(), 1) << name;
    }
    // The order is the screen's own bundle, those it registers, its listed dependencies, and last
    // the dependencies of the bundles.
    EXPECT_EQ(names, (Lines{"Lobby", "Cards", "Theme", "Shared"}));
    EXPECT_EQ(screen->assetMediator()->resourceBundles().size(), 4u);
    EXPECT_EQ(screen->assetMediator()->resourceBundles().back(), shared);

    screen->removeFromParent();
    EXPECT_TRUE(screen->resourceBundles().empty());
    // The screen held the last reference to each bundle, so the manager has dropped them all.
    for (const char* name : {"Lobby", "Cards", "Theme", "Shared"}) EXPECT_FALSE(bed.manager->findResourceBundle(name)) << name;
}

TEST_F(BaseLayoutViewTest, sounds_come_from_every_bundle_with_the_players_volumes) {
    auto own = readyBundle("Lobby", {{"Default_layout", layout("")},
                                     {"Sounds", R"({"sound": {"soundList": {"click": {"url": "sfx/click.mp3"}}}})"}});
    auto shared = readyBundle("Shared", {{"Sounds", R"({"sound": {"soundList": {"coin": {"url": "sfx/coin.mp3"}}}})"}});
    own->addDependency(shared);
    // Its "Sounds" data has no "sound" part. It adds nothing to play, but the bundle still counts
    // as one of the three the sound manager gets.
    readyBundle("Quiet", {{"Sounds", R"({"other": {}})"}});
    player->setSettings(std::make_shared<PlayerSettingsData>());
    auto screen = std::make_shared<JournalScreen>("Lobby");
    screen->registered = {"Quiet"};
    add(screen);
    frame();
    const auto& manager = *screen->localSoundManager();
    EXPECT_TRUE(manager.hasSound("click"));
    EXPECT_TRUE(manager.hasSound("coin"));
    // Untouched settings carry a volume of 0.6 for both sounds and music.
    EXPECT_DOUBLE_EQ(manager.soundVolume(), 0.6);
    EXPECT_DOUBLE_EQ(manager.musicVolume(), 0.6);
    ASSERT_TRUE(manager.resourceBundles());
    EXPECT_EQ(manager.resourceBundles()->size(), 3u);
}

TEST_F(BaseLayoutViewTest, a_screen_before_the_servers_settings_plays_at_the_players_default_volumes) {
    struct Row {
        const char* name;
        bool settings;
        double sound, music;  // the settings' volumes
        double expectedSound, expectedMusic;
        bool muted;
    };
    // Without settings both volumes fall back to 0.6. A volume of 0 is kept as it is, not replaced
    // by the default, and also mutes the manager, which 0.25 and 0.8 do not.
    const Row rows[] = {
        {"NoSettings", false, 0, 0, 0.6, 0.6, false},
        {"Settings", true, 0.25, 0.8, 0.25, 0.8, false},
        {"SoundOff", true, 0, 0, 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.settings) {
            auto settings = std::make_shared<PlayerSettingsData>();
            settings->setSoundVolume(row.sound);
            settings->setMusicVolume(row.music);
            player->setSettings(settings);
        } else {
            // Clears the settings outright, so the row doesn't depend on what an earlier one left
            // on the player.
            player->setSettings(nullptr);
        }
        layoutBundle(row.name);
        auto screen = std::make_shared<JournalScreen>(row.name);
        add(screen);
        frame();
        const auto& manager = *screen->localSoundManager();
        EXPECT_DOUBLE_EQ(manager.soundVolume(), row.expectedSound);
        EXPECT_DOUBLE_EQ(manager.musicVolume(), row.expectedMusic);
        EXPECT_EQ(manager.isSoundMute("_ALL_"), row.muted);
        EXPECT_EQ(manager.isMusicMute(), row.muted);
    }
}

TEST_F(BaseLayoutViewTest, the_bundle_counter_fires_once_every_bundle_answered_a_failed_one_included) {
    layoutBundle("Lobby");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    screen->registered = {"Broken"};
    // The failure answers the request for "Broken"; "Lobby" is ready and needs no script.
    scriptFailure();
    add(screen);
    frame();
    EXPECT_TRUE(only("Lobby.processLoadedResources").empty()) << "the failing bundle has not answered yet";
    // The failed bundle counts as an answer too, so the screen loads without it, and the resources
    // are processed once and not once per bundle.
    ASSERT_TRUE(frameUntil([&] { return screen->isLoaded(); }));
    EXPECT_EQ(only("Lobby.processLoadedResources").size(), 1u);
}

TEST_F(BaseLayoutViewTest, a_deferred_bundle_counts_once_its_manifest_is_read_and_once_more_when_it_is_ready) {
    // Three bundles, one of which never answers: the deferred one's two answers make up the
    // count, so the screen loads only after the deferred items were asked for and arrived.
    layoutBundle("Lobby");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    screen->registered = {"Silent"};
    screen->deferred = {"Later"};
    // The scripts stand in the order of the requests: silence for "Silent", then data for "Later".
    scriptSilence();
    scriptBundle(layout(""), 0);
    add(screen);
    auto later = screen->getResourceBundle("Later");
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->defer());
    // An item can be found although the bundle isn't ready, which shows that the manifest has been
    // read while the deferred items are still outstanding.
    ASSERT_TRUE(frameUntil([&] { return later->findItem(ResourceTypes::json(), "Default_layout") != nullptr; }))
        << "its manifest was read";
    // The ready "Lobby" and the manifest of "Later" make two answers. Ten idle frames show that
    // the count stays there.
    frame(10);
    EXPECT_FALSE(later->isReady());
    EXPECT_TRUE(only("Lobby.processLoadedResources").empty()) << "two answers of three";

    // Asks for the deferred items. Their arrival is the second answer from "Later", so 1 + 2
    // reaches the count of three although "Silent" has not answered.
    later->loadNow().dispatch();
    ASSERT_TRUE(frameUntil([&] { return screen->isLoaded(); })) << "the third answer";
    EXPECT_TRUE(later->isReady());
    EXPECT_EQ(only("Lobby.processLoadedResources").size(), 1u);
    EXPECT_TRUE(errors().empty());
}

TEST_F(BaseLayoutViewTest, the_sound_bundles_of_every_bundle_join_the_sound_manager_when_the_screen_is_built) {
    auto own = layoutBundle("Lobby");
    auto shared = readyBundle("Shared");
    own->addDependency(shared);
    // Puts a sound bundle resource with an empty object as its data into the manager and the given
    // bundle. The returned pointer serves to compare identity, so the test can tell which
    // resources were added.
    auto soundBundle = [&](const std::shared_ptr<ResourceBundle>& bundle, const std::string& name) {
        const std::string bytes = bundleBytes(Object::make());
        auto resource = bed.manager->insertResource("Amf/Phone/" + name + ".amf", ResourceTypes::soundBundle(),
                                                    Value(ByteArray::make({bytes.begin(), bytes.end()})));
        bundle->insertResourceItem(ResourceTypes::soundBundle(), name, resource);
        return resource.get();
    };
    const IResource* lobbySounds = soundBundle(own, "LobbySounds");
    const IResource* sharedSounds = soundBundle(shared, "SharedSounds");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    frame();
    const auto& manager = *screen->localSoundManager();
    EXPECT_TRUE(manager.soundBundleResources().empty()) << "not before the build";
    // The second frame runs the build, and the sound bundles join with it.
    frame();
    ASSERT_TRUE(screen->isLoaded());
    std::vector<const IResource*> added;
    for (const auto& resource : manager.soundBundleResources()) added.push_back(resource.get());
    // The own bundle's sounds come before those of its dependency.
    EXPECT_EQ(added, (std::vector<const IResource*>{lobbySounds, sharedSounds})) << "the layout is no sound bundle";
}

TEST_F(BaseLayoutViewTest, the_layout_is_built_with_its_groups_variants_and_first_templates) {
    // With this tag the element with variant "exp.bank.A" is built and the one with "exp.bank.B"
    // is left out.
    experiments->setTags({"exp.bank.A"});
    // Covers several rules in one layout: "Row" tags at two depths, two exclusive variants, and
    // two elements named "Assets".
    const std::string children = quad("bg") + "," + quad("r1", R"({"tag": "Row"})") + "," +
                                 sprite("box", quad("r2", R"({"tag": "Row"})")) + "," +
                                 quad("onlyB", R"({"variant": "exp.bank.B"})") + "," +
                                 quad("onlyA", R"({"variant": "exp.bank.A"})") + "," +
                                 quad("r3", R"({"tag": "Row"})") + "," + sprite("Assets", quad("Chip")) + "," +
                                 sprite("Assets", quad("Card"));
    layoutBundle("Lobby", children);
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    frame(2);
    Lines names;
    for (const auto& child : screen->children()) names.push_back(child->name());
    EXPECT_EQ(names, (Lines{"bg", "r1", "box", "onlyA", "r3", "Assets", "Assets"}));
    const auto& row = screen->controlGroups().at("Row");
    Lines rowNames;
    for (const auto& element : row) rowNames.push_back(element->name());
    // The group follows the order of the layout and goes into containers, so r2 inside "box"
    // stands between r1 and r3.
    EXPECT_EQ(rowNames, (Lines{"r1", "r2", "r3"}));
    // The index counts from 0 within the group, so [1] is r2; the dotted path leads to the same
    // element through its parent.
    EXPECT_EQ(screen->getControl("Row[1]")->name(), "r2");
    EXPECT_EQ(screen->getControl("box.r2"), row[1]);
    EXPECT_TRUE(screen->hasStyle("Chip"));
    // Templates come from the first "Assets" element; "Card" stands in the second and is not
    // taken.
    EXPECT_FALSE(screen->hasStyle("Card"));
    EXPECT_TRUE(std::isnan(screen->explicitWidth())) << "the root's own size stays behind";
}

TEST_F(BaseLayoutViewTest, an_assets_source_written_as_a_number_gives_the_templates_the_builder_appended) {
    const std::string assets =
        R"({"cls": "scene.display.Sprite", "customParams": {"source": 7}, "params": {"name": "Assets"}, "children": [)" +
        quad("Own") + "]}";
    // The source 7 leads to the layout "7_layout" in the same bundle, so the number has to be
    // turned into text to find it.
    readyBundle("Lobby", {{"Default_layout", layout(assets)}, {"7_layout", layout(quad("Seven"))}});
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    frame(2);
    ASSERT_TRUE(screen->isLoaded());
    auto built = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl("Assets"));
    ASSERT_TRUE(built);
    Lines children;
    for (const auto& child : built->children()) children.push_back(child->name());
    // The builder keeps the element's own child and appends the one from the source. As templates,
    // however, only the appended ones count.
    EXPECT_EQ(children, (Lines{"Own", "Seven"}));
    EXPECT_TRUE(screen->hasStyle("Seven"));
    EXPECT_FALSE(screen->hasStyle("Own")) << "a source replaces the element's own children as templates";
}

TEST_F(BaseLayoutViewTest, the_load_time_is_counted_from_construction_in_whole_seconds) {
    layoutBundle("Lobby");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    // The 4.5 seconds before the adding plus two frames of 100 ms make 4.7, reported as 4. Counted
    // from the adding, the result would be 0.
    bed.bed.loading.clock->advance(4'500);  // built long before it is shown
    add(screen);
    frame(2);
    EXPECT_EQ(bed.bed.log.only("stat Performance"),
              (Lines{"stat Performance/load_time layout lobby/default_layout.json 4"}));
}

TEST_F(BaseLayoutViewTest, the_load_time_is_the_whole_number_of_seconds_elapsed) {
    struct Row {
        int64_t elapsedMs;
        const char* seconds;
    };
    // The values lie on both sides of a full second: 999 ms gives 0 and 1000 ms gives 1, while
    // 59,999 ms gives 59, so the time is cut off and not rounded.
    for (const Row& row : {Row{999, "0"}, Row{1'000, "1"}, Row{2'000, "2"}, Row{59'999, "59"}}) {
        bed.bed.log.lines.clear();
        const std::string name = "Screen" + std::to_string(row.elapsedMs);
        layoutBundle(name);
        auto screen = std::make_shared<JournalScreen>(name);
        // The two frames below add the 200 ms taken off here: for 999 the clock moves 799 ms now
        // and reaches 999 at the build.
        bed.bed.loading.clock->advance(row.elapsedMs - 200);
        add(screen);
        frame(2);  // 100 ms each, the build in the second
        // The statistic writes the path of the layout in lower case, whatever the case of the
        // screen's name.
        const std::string lower = "screen" + std::to_string(row.elapsedMs);
        EXPECT_EQ(bed.bed.log.only("stat Performance"),
                  (Lines{"stat Performance/load_time layout " + lower + "/default_layout.json " + row.seconds}));
    }
}

TEST_F(BaseLayoutViewTest, the_layout_keeps_its_leading_space) {
    // The sole child starts at 12 and 7, so a layout that moved its content to the origin would
    // show up as 0 and 0.
    layoutBundle("Lobby", R"({"cls": "scene.display.Quad", "constructorParams": [{"value": 4}, {"value": 4}],
        "params": {"name": "bg", "x": 12, "y": 7}, "customParams": {}})");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    frame(2);
    ASSERT_TRUE(screen->getControl("bg"));
    EXPECT_EQ(screen->getControl("bg")->x(), 12);
    EXPECT_EQ(screen->getControl("bg")->y(), 7);
}

TEST_F(BaseLayoutViewTest, a_stage_resize_invalidates_every_control_at_every_depth) {
    layoutBundle("Lobby");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    frame(2);
    auto outer = std::make_shared<ui::LayoutGroup>();
    auto inner = std::make_shared<ui::LayoutGroup>();
    // A plain sprite between the two groups, so the walk has to pass through containers that are
    // not controls themselves.
    auto plain = std::make_shared<Sprite>();
    plain->addChild(inner);
    outer->addChild(plain);
    screen->addChild(outer);
    // New groups start out invalid, so both are validated first; otherwise the checks after the
    // resize would hold without it.
    outer->validate();
    inner->validate();
    ASSERT_FALSE(inner->isInvalid());
    stage->dispatchResize(1024, 768);
    EXPECT_TRUE(outer->isInvalid());
    EXPECT_TRUE(inner->isInvalid());
}

TEST_F(BaseLayoutViewTest, get_view_for_control_finds_the_nearest_screen_upwards) {
    layoutBundle("Lobby", sprite("panel", quad("title")));
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    frame(2);
    // The search goes up from "title" through "panel" to the screen. A screen given directly is
    // its own answer, while the root above it and a null pointer give none.
    EXPECT_EQ(BaseLayoutView::getViewForControl(screen->getControl("panel.title").get()), screen);
    EXPECT_EQ(BaseLayoutView::getViewForControl(screen.get()), screen);
    EXPECT_FALSE(BaseLayoutView::getViewForControl(root.get()));
    EXPECT_FALSE(BaseLayoutView::getViewForControl(nullptr));
}

}  // namespace
}  // namespace lumi::testing
