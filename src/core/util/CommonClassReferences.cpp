/*
 * Builds one constant table of class references and hands it out by reference. Each row pairs a
 * short class name and its full dotted path with the creator expected to know the class, plus a
 * number. The rows form two runs: layout elements first, then records.
 */
#include "core/util/CommonClassReferences.h"

namespace lumi {

// The table is built on the first call and shared by later ones, so callers may keep the reference
// while the program runs. In each row the short name equals the last part of the dotted path, as
// "Theme" does in "dataModel.spec.Theme"; keep the two in step when adding a row. AnimationTween
// sits among the records, not the layout elements.
const std::vector<ClassReference>& CommonClassReferences::classes() {
    // Layout controls, an animation, specs, records and player events. The platform's socket
    // client, which nothing here uses, is left out.
    static const std::vector<ClassReference> list = {
        {"AnimatedDisplayObjectContainer", ClassCreator::LayoutElements, "ui.controls.AnimatedDisplayObjectContainer", 6},
        {"AnimatedLabel", ClassCreator::LayoutElements, "ui.controls.AnimatedLabel", 6},
        {"OdometerLabel", ClassCreator::LayoutElements, "ui.controls.OdometerLabel", 6},
        {"LayoutGroup", ClassCreator::LayoutElements, "layout.extensions.LayoutGroup", 6},
        {"Gradient", ClassCreator::LayoutElements, "ui.controls.support.Gradient", 6},
        {"ScrollContainer", ClassCreator::LayoutElements, "control.controls.ScrollContainer", 0},
        {"AnimationTween", ClassCreator::Records, "animation.AnimationTween", 6},
        {"Experiment", ClassCreator::Records, "dataModel.spec.Experiment", 2},
        {"FeaturedGameSpec", ClassCreator::Records, "dataModel.spec.FeaturedGameSpec", 9},
        {"LevelSpec", ClassCreator::Records, "dataModel.spec.LevelSpec", 2},
        {"ProductStoreSpec", ClassCreator::Records, "dataModel.spec.ProductStoreSpec", 11},
        {"Theme", ClassCreator::Records, "dataModel.spec.Theme", 2},
        {"ViralFeedSpec", ClassCreator::Records, "dataModel.spec.ViralFeedSpec", 8},
        {"ViralRequestSpec", ClassCreator::Records, "dataModel.spec.ViralRequestSpec", 8},
        {"ChipAmountData", ClassCreator::Records, "dataModel.ChipAmountData", 9},
        {"JsonWriter", ClassCreator::Records, "util.JsonWriter", 1},
        {"OAuthData", ClassCreator::Records, "dataModel.OAuthData", 8},
        {"PlayerDay", ClassCreator::Records, "dataModel.PlayerDay", 2},
        {"PurchaseComplete", ClassCreator::Records, "dataModel.PurchaseComplete", 11},
        {"PlayerEvent", ClassCreator::Records, "dataModel.event.PlayerEvent", 1},
        {"PendingRewardNotification", ClassCreator::Records, "dataModel.event.PendingRewardNotification", 2},
    };
    return list;
}

}  // namespace lumi
