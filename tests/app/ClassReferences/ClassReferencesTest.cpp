// Every class the reference lists name, asked of the creator that makes it from data, with the
// registrations of every library the application links. A library that starts building listed
// classes adds its registration below and its subsystem to kBuilt.

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/util/ControlsClasses.h"

#include "core/dataModel/event/PlayerEvent.h"
#include "core/record/ClassRegistry.h"
#include "core/record/JsonWriter.h"
#include "core/record/Record.h"
#include "core/util/BlackjackClassReferences.h"
#include "core/util/ClassReferenceCheck.h"
#include "extras/util/ExtrasClasses.h"
#include "lobby/util/ChallengeClasses.h"
#include "lobby/util/LobbyClasses.h"
#include "platform/display/DisplayClasses.h"
#include "platform/graphics/GraphicsClasses.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiListClasses.h"
#include "platform/value/Object.h"
#include "screen/layout/LayoutClasses.h"
#include "screen/util/DataModelClasses.h"
#include "server/dataModel/PlayerDay.h"
#include "server/serialization/Serialization.h"
#include "server/serialization/SerializationContext.h"
#include "server/util/ServerClasses.h"
#include "slots/util/SlotsClasses.h"
#include "slots/util/SlotsDataModelClasses.h"
#include "social/util/SocialClasses.h"
#include "store/util/StoreClasses.h"
#include "tables/util/TablesCardClasses.h"
#include "tables/util/TablesClasses.h"

namespace lumi {
namespace {

// The platform layer, the libraries of subsystems 1 and 2, the slot engine, the controls
// library and the social library: every class they list is made by name.
const std::set<int> kBuilt = {0, 1, 2, 5, 6, 8};

// A record resolves when its class is found and makes an instance of itself; an interface
// (JsonWriter) when it is found.
bool recordResolves(const ClassRegistry& registry, std::string_view fullName) {
    const ClassInfo* cls = registry.find(fullName);
    if (!cls) return false;
    if (cls->isInterface()) return true;
    if (!cls->isRecord() || !cls->canCreate()) return false;
    auto made = cls->newInstance().asHost<Record>();
    return made && &made->reflectedClass() == cls;
}

class ClassReferencesTest : public ::testing::Test {
protected:
    ClassReferencesTest() {
        registerServerClasses(records);
        registerSlotsClasses(records);
        registerControlsClasses(records);
        registerSocialClasses(records);
        registerLobbyClasses(records);
        registerChallengeClasses(records);
        registerStoreClasses(records);
        registerTablesClasses(records);
        registerCardAnimationClasses(records);
        registerGeometryClasses(reflect);
        registerDisplayClasses(reflect);
        registerGraphicsClasses(reflect);
        ui::registerUiClasses(reflect);
        ui::registerUiListClasses(reflect);
        registerDataModelClasses(reflect);
        registerLayoutClasses(reflect);
        registerControlsElements(reflect);
        registerSlotsDataModels(reflect);
        registerTablesElements(reflect);
        registerExtrasElements(reflect);
    }

    ClassReferenceCheck::Result check() {
        const std::map<ClassCreator, ClassReferenceCheck::Resolver> resolvers = {
            {ClassCreator::Records, [this](std::string_view n) { return recordResolves(records, n); }},
            {ClassCreator::LayoutElements, [this](std::string_view n) { return reflect.hasClass(kLayoutElements, n); }},
            {ClassCreator::DataModels, [this](std::string_view n) { return reflect.hasClass(kDataModels, n); }},
        };
        return ClassReferenceCheck::check(ClassReferenceCheck::allReferences(), resolvers, kBuilt);
    }

    ClassRegistry records;
    ReflectRegistry reflect;
};

TEST_F(ClassReferencesTest, every_listed_class_of_the_built_libraries_is_created_by_its_name) {
    const auto result = check();
    EXPECT_TRUE(result.ok()) << result.report();
    RecordProperty("pending", result.report());
    // What is required now, by name.
    for (std::string_view name : {"dataModel.spec.GameSettings", "dataModel.spec.LevelSpec", "dataModel.spec.Theme",
                                  "dataModel.event.PlayerEvent", "util.JsonWriter", "dataModel.PlayerDay",
                                  "dataModel.spec.Experiment", "dataModel.spec.FreeChipSpec", "dataModel.ProductData",
                                  "dataModel.PrizeWheelPendingReward", "dataModel.event.PendingRewardNotification"}) {
        EXPECT_TRUE(recordResolves(records, name)) << name;
    }
    // The inbox's kinds of reward and the chip amount, ahead of the rest of the lobby.
    for (std::string_view name :
         {"dataModel.SuperWheelPendingReward", "dataModel.RewardTicketPendingReward", "dataModel.CompetitionPendingReward",
          "dataModel.ChipAmountData", "dataModel.TournamentPendingReward", "dataModel.LevelUpPendingAward",
          "dataModel.AdViewPendingReward", "dataModel.RateAppPendingAward", "dataModel.ViralRequestPendingReward"}) {
        EXPECT_TRUE(recordResolves(records, name)) << name;
    }
    // The slot engine's specs and reel sets, ahead of the rest of its subsystem.
    for (std::string_view name : {"dataModel.spec.SlotMachineSpec", "dataModel.slots.DesignedReelSet",
                                  "dataModel.slots.GeneratedReelSet", "dataModel.slots.SpinTypeReelSets",
                                  "dataModel.slots.WeightedReelElement", "dataModel.slots.WeightedReelSet",
                                  "dataModel.slots.WeightedReelSets", "dataModel.slots.WeightedReelStripDefinition"}) {
        EXPECT_TRUE(recordResolves(records, name)) << name;
    }
    EXPECT_TRUE(reflect.hasClass(kLayoutElements, "control.controls.ScrollContainer"));
    // The lobby's specs, ahead of the rest of its subsystem.
    for (std::string_view name : {"dataModel.spec.FeaturedGameSpec", "dataModel.spec.PrizeWheelSpec",
                                  "dataModel.spec.SuperWheelSpec"}) {
        EXPECT_TRUE(recordResolves(records, name)) << name;
    }
    // The day's challenge kinds, which the progress answer names.
    int challengeKinds = 0;
    for (const auto& ref : ClassReferenceCheck::allReferences()) {
        if (ref.fullName.rfind("dataModel.challenges.", 0) == 0) {
            ++challengeKinds;
            EXPECT_TRUE(recordResolves(records, ref.fullName)) << ref.fullName;
        }
    }
    EXPECT_EQ(challengeKinds, 15);
    // The store's catalogue and packages, ahead of the rest of its subsystem.
    for (std::string_view name : {"dataModel.spec.ProductStoreSpec", "dataModel.spec.PackageSpec", "dataModel.PurchaseComplete"}) {
        EXPECT_TRUE(recordResolves(records, name)) << name;
    }
    // The table and video poker specs, the table snapshot's records and the video poker answers,
    // ahead of the rest of the card tables.
    for (std::string_view name : {"dataModel.spec.TableSpec", "dataModel.TableData", "dataModel.SeatData",
                                  "dataModel.HandData", "dataModel.TablePlayer", "dataModel.spec.VideoPokerSpec",
                                  "dataModel.spec.VideoPokerPaytableEntry", "dataModel.DealResponse",
                                  "dataModel.DrawResponse", "dataModel.DrinksData"}) {
        EXPECT_TRUE(recordResolves(records, name)) << name;
    }
    // The playing card that the table's layout names, and the card animations the table makes.
    EXPECT_TRUE(reflect.hasClass(kLayoutElements, "layout.extensions.BlackjackCard"));
    for (std::string_view name : {"tables.animation.BasicCardFanAnimation", "tables.animation.BasicCardDealAnimation",
                                  "tables.animation.SpinCardDealAnimation"}) {
        EXPECT_TRUE(recordResolves(records, name)) << name;
    }
    // The blackjack table's game actions, which every table snapshot names, and their two bases.
    int tableActions = 0;
    for (const auto& ref : BlackjackClassReferences::classes()) {
        if (ref.fullName.rfind("dataModel.action.", 0) == 0) {
            ++tableActions;
            EXPECT_TRUE(recordResolves(records, ref.fullName)) << ref.fullName;
        }
    }
    EXPECT_EQ(tableActions, 35);
    EXPECT_TRUE(recordResolves(records, "dataModel.action.ChipsAction"));
    // The blackjack challenge scenarios, which the static data holds among the specs.
    int scenarios = 0;
    for (const auto& ref : BlackjackClassReferences::classes()) {
        if (ref.fullName.rfind("dataModel.spec.blackjack.", 0) == 0) {
            ++scenarios;
            EXPECT_TRUE(recordResolves(records, ref.fullName)) << ref.fullName;
        }
    }
    EXPECT_EQ(scenarios, 8);
    // The spin answer and its outcome records, which answers name.
    for (std::string_view name : {"dataModel.slots.SlotsBetResponse", "dataModel.slots.SlotsOutcome", "dataModel.slots.SlotsWin",
                                  "dataModel.slots.SlotsColumnCountWin", "dataModel.slots.SlotsProgressiveJackpot",
                                  "dataModel.slots.SlotsMysteryJackpot", "dataModel.slots.SlotsWinData"}) {
        EXPECT_TRUE(recordResolves(records, name)) << name;
    }
    // The records only some machines use, the paytable's payouts and matches, and the slot
    // game's actions, each in the group its data's field declares.
    for (std::string_view name :
         {"dataModel.slots.QuillfenMachineState", "dataModel.slots.GlimmerkinMachineState",
          "dataModel.slots.VelmoriaMachineState", "dataModel.slots.SandrakeMachineState",
          "dataModel.slots.MultiplierFreeSpinsState", "dataModel.slots.BrimbleMachineState",
          "dataModel.slots.LockedReelInfo", "dataModel.slots.MysterySymbolPositions", "dataModel.slots.NudgeInfo",
          "dataModel.slots.OriginalWindow", "dataModel.slots.ReelMatchInfo", "dataModel.bonus.PickBonusGameOutcome",
          "dataModel.bonus.PickStageOutcome", "dataModel.bonus.PickGamePrize", "dataModel.slots.Bonus",
          "dataModel.slots.FreeSpinPayout", "dataModel.slots.MoneyPayout", "dataModel.slots.MultiplierPayout",
          "dataModel.slots.MultiPayout", "dataModel.slots.WeightedFreeSpinPayout", "dataModel.slots.MysteryJackpotPayout",
          "dataModel.slots.ProgressiveJackpotPayout", "dataModel.slots.match.LineMatch",
          "dataModel.slots.match.LineScatterMatch", "dataModel.slots.match.ScatterMatch",
          "dataModel.slots.match.ColumnCountMatch", "dataModel.slots.match.BonusMatch", "dataModel.action.SlotsSitAction",
          "dataModel.action.SlotsLeaveAction", "dataModel.action.SpinAction", "dataModel.action.SlotsTournamentSoonAction",
          "dataModel.action.SlotsTournamentStartedAction", "dataModel.action.SlotsTournamentEndedAction",
          "dataModel.action.TournamentEndedAction"}) {
        EXPECT_TRUE(recordResolves(records, name)) << name;
    }
    // The animation base and the effect elements, ahead of the rest of the controls.
    EXPECT_TRUE(recordResolves(records, "animation.BaseAnimation"));
    for (std::string_view name : {"layout.extensions.ParticleEmitterSprite", "layout.extensions.SkeletonAnimationElement",
                                  "ui.controls.text.VTGTextFieldTextRenderer", "ui.controls.support.Gradient",
                                  "scene.graphics.GlowFilter", "scene.graphics.DropShadowFilter"})
        EXPECT_TRUE(reflect.hasClass(kLayoutElements, name)) << name;
    // The odometers and the counting labels that layouts name.
    for (std::string_view name : {"layout.extensions.Odometer", "layout.extensions.LabelOdometer",
                                  "ui.controls.OdometerLabel", "ui.controls.BangupOdometerLabel"})
        EXPECT_TRUE(reflect.hasClass(kLayoutElements, name)) << name;
    // The animated label and the stacking group.
    for (std::string_view name : {"ui.controls.AnimatedLabel", "layout.extensions.LayoutGroup"})
        EXPECT_TRUE(reflect.hasClass(kLayoutElements, name)) << name;
    // The buttons and the image skin.
    for (std::string_view name : {"layout.extensions.Button", "layout.extensions.ToggleButton", "layout.extensions.SimpleButton",
                                  "layout.extensions.SimpleToggleButton", "layout.extensions.ImageSkin"})
        EXPECT_TRUE(reflect.hasClass(kLayoutElements, name)) << name;
    // The reel script: the engine a machine's "Data" resource builds, and its records.
    EXPECT_TRUE(reflect.hasClass(kDataModels, "dataModel.scriptEngine.ScriptEngine"));
    // The reel classes a machine's "reelEngine" entry names.
    for (std::string_view name : {"util.DrumReel", "util.MultipleDrumReel"})
        EXPECT_TRUE(reflect.hasClass(kDataModels, name)) << name;
    for (const auto& ref : ClassReferenceCheck::allReferences()) {
        if (ref.fullName.rfind("dataModel.scriptEngine.SE", 0) == 0) {
            EXPECT_TRUE(recordResolves(records, ref.fullName)) << ref.fullName;
        }
    }
    for (std::string_view name : {"dataModel.scriptEngine.SERule", "dataModel.scriptEngine.SECondition",
                                  "dataModel.scriptEngine.SESymbolAtCondition", "dataModel.scriptEngine.SEPairNotMatchedCondition",
                                  "dataModel.scriptEngine.SESymbolHitEvent", "dataModel.scriptEngine.SEAllReelsStoppedEvent",
                                  "dataModel.scriptEngine.SENullAction", "dataModel.scriptEngine.SEPlayMusicAction",
                                  "dataModel.scriptEngine.SEStickyWildAction", "dataModel.scriptEngine.SELetReelsStopAction"}) {
        EXPECT_TRUE(recordResolves(records, name)) << name;
    }
    // The charge-meter game's prize tiles, ahead of the rest of the slot extras.
    EXPECT_TRUE(reflect.hasClass(kLayoutElements, "extras.view.BrimblePrizeDisplayObjectContainer"));
    EXPECT_TRUE(reflect.hasClass(kLayoutElements, "extras.view.MystarosFortunePrizeDisplayObjectContainer"));
    // The table's action records are made by name now, ahead of the rest of the table games.
    const auto tables = result.pending.count(12) ? result.pending.at(12) : std::vector<std::string>{};
    EXPECT_EQ(std::find(tables.begin(), tables.end(), "DealerDoneAction"), tables.end());
}

TEST_F(ClassReferencesTest, registering_a_library_again_changes_nothing) {
    const std::size_t size = records.size();
    registerServerClasses(records);
    registerSlotsClasses(records);
    registerControlsClasses(records);
    registerSocialClasses(records);
    registerLobbyClasses(records);
    registerChallengeClasses(records);
    EXPECT_EQ(size, records.size());
    EXPECT_TRUE(check().ok());
}

TEST_F(ClassReferencesTest, a_class_listed_only_there_is_built_from_server_data_by_name) {
    SerializationContext context;
    context.setRegistry(records);
    Serialization mapper(context, false, true, false);
    mapper.addDefaultPackage("dataModel");
    auto data = Object::make();
    data->set("_type", "com.example.server.PlayerDay");
    data->set("chipsPurchased", 2500);
    auto day = mapper.fromObject(Value(data)).asHost<PlayerDay>();
    ASSERT_TRUE(day);
    EXPECT_EQ(day->chipsPurchased, 2500);
}

}  // namespace
}  // namespace lumi
