/*
 * Supplies a constant table of classes that data names, for a check to compare with what the
 * creators can resolve. Each row ties a short name to a creator, a full name and a subsystem
 * number, the fields that ClassReferenceCheck::check needs to pick a resolver, question it and
 * file a failure. For "Bonus", the Records resolver is asked for "dataModel.slots.Bonus"; a
 * failure belongs under 5, as unresolved if that subsystem is built and as pending if not. The
 * table itself registers and creates nothing.
 */
#include "core/util/ClassReferences.h"

namespace lumi {

// Builds the vector on the first call and keeps it for later ones, so callers need no set-up step
// and concurrent first calls still build it once. The names are views of string literals, which
// live as long as the program, so a copied row stays valid; a row made from a temporary string
// would dangle. The creator follows how data makes the class, not its package or subsystem:
// AnimationTween and AnimatedLabel both carry 6, yet the first is a record and the second a layout
// element.
const std::vector<ClassReference>& ClassReferences::classes() {
    // Pending rewards, layout controls, animations, payouts and a machine state, static-data
    // specs, reel-set providers, records and slot game actions. The platform's socket client,
    // which nothing here uses, is left out.
    static const std::vector<ClassReference> list = {
        {"AdViewPendingReward", ClassCreator::Records, "dataModel.AdViewPendingReward", 2},
        {"LevelUpPendingAward", ClassCreator::Records, "dataModel.LevelUpPendingAward", 2},
        {"AnimatedDisplayObjectContainer", ClassCreator::LayoutElements, "ui.controls.AnimatedDisplayObjectContainer", 6},
        {"AnimatedLabel", ClassCreator::LayoutElements, "ui.controls.AnimatedLabel", 6},
        {"OdometerLabel", ClassCreator::LayoutElements, "ui.controls.OdometerLabel", 6},
        {"LayoutGroup", ClassCreator::LayoutElements, "layout.extensions.LayoutGroup", 6},
        {"Gradient", ClassCreator::LayoutElements, "ui.controls.support.Gradient", 6},
        {"ScrollContainer", ClassCreator::LayoutElements, "control.controls.ScrollContainer", 0},
        {"AnimationTween", ClassCreator::Records, "animation.AnimationTween", 6},
        {"BaseAnimation", ClassCreator::Records, "animation.BaseAnimation", 6},
        {"Bonus", ClassCreator::Records, "dataModel.slots.Bonus", 5},
        {"MoneyPayout", ClassCreator::Records, "dataModel.slots.MoneyPayout", 5},
        {"MysteryJackpotPayout", ClassCreator::Records, "dataModel.slots.MysteryJackpotPayout", 5},
        {"MultiPayout", ClassCreator::Records, "dataModel.slots.MultiPayout", 5},
        {"MultiplierPayout", ClassCreator::Records, "dataModel.slots.MultiplierPayout", 5},
        {"MultiplierFreeSpinsState", ClassCreator::Records, "dataModel.slots.MultiplierFreeSpinsState", 5},
        {"Experiment", ClassCreator::Records, "dataModel.spec.Experiment", 2},
        {"FreeChipSpec", ClassCreator::Records, "dataModel.spec.FreeChipSpec", 2},
        {"FeaturedGameSpec", ClassCreator::Records, "dataModel.spec.FeaturedGameSpec", 9},
        {"GameSettings", ClassCreator::Records, "dataModel.spec.GameSettings", 2},
        {"LevelSpec", ClassCreator::Records, "dataModel.spec.LevelSpec", 2},
        {"PrizeWheelSpec", ClassCreator::Records, "dataModel.spec.PrizeWheelSpec", 9},
        {"SuperWheelSpec", ClassCreator::Records, "dataModel.spec.SuperWheelSpec", 9},
        {"ProductStoreSpec", ClassCreator::Records, "dataModel.spec.ProductStoreSpec", 11},
        {"Theme", ClassCreator::Records, "dataModel.spec.Theme", 2},
        {"ViralFeedSpec", ClassCreator::Records, "dataModel.spec.ViralFeedSpec", 8},
        {"ViralRequestSpec", ClassCreator::Records, "dataModel.spec.ViralRequestSpec", 8},
        {"DesignedReelSet", ClassCreator::Records, "dataModel.slots.DesignedReelSet", 5},
        {"GeneratedReelSet", ClassCreator::Records, "dataModel.slots.GeneratedReelSet", 5},
        {"SpinTypeReelSets", ClassCreator::Records, "dataModel.slots.SpinTypeReelSets", 5},
        {"WeightedReelElement", ClassCreator::Records, "dataModel.slots.WeightedReelElement", 5},
        {"WeightedReelSet", ClassCreator::Records, "dataModel.slots.WeightedReelSet", 5},
        {"WeightedReelSets", ClassCreator::Records, "dataModel.slots.WeightedReelSets", 5},
        {"WeightedReelStripDefinition", ClassCreator::Records, "dataModel.slots.WeightedReelStripDefinition", 5},
        {"ChipAmountData", ClassCreator::Records, "dataModel.ChipAmountData", 9},
        {"ProductData", ClassCreator::Records, "dataModel.ProductData", 2},
        {"PurchaseComplete", ClassCreator::Records, "dataModel.PurchaseComplete", 11},
        {"PlayerEvent", ClassCreator::Records, "dataModel.event.PlayerEvent", 1},
        {"JsonWriter", ClassCreator::Records, "util.JsonWriter", 1},
        {"SlotsLeaveAction", ClassCreator::Records, "dataModel.action.SlotsLeaveAction", 5},
        {"SlotsSitAction", ClassCreator::Records, "dataModel.action.SlotsSitAction", 5},
        {"SpinAction", ClassCreator::Records, "dataModel.action.SpinAction", 5},
    };
    // Hands out the shared vector itself, not a copy; being const, it keeps the same rows and
    // order for every caller.
    return list;
}

}  // namespace lumi
