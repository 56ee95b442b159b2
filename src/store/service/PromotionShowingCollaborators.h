#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumi {

class BaseLayoutView;
class BaseSignal;
class IGameScreenSpecs;
class ViewLayerManager;

// What the promotions service shows its pop-ups with, gathered when the first showing starts
// (the service is made early, before the screens' signals and the games' specs are bound).
// Without a layer manager or a way to make the pop-up screen no pop-up shows: a showing then
// ends at once, reporting nothing.
struct PromotionShowingCollaborators {
    // The table's smallest bet and the video poker line bet for the bust test; none: such a
    // game never counts as busted.
    std::shared_ptr<IGameScreenSpecs> gameSpecs;
    std::shared_ptr<ViewLayerManager> layers;
    // "ShowSpinnerSignal" and "HideSpinnerSignal".
    std::shared_ptr<BaseSignal> showSpinner;
    std::shared_ptr<BaseSignal> hideSpinner;
    // A new pop-up screen of that name (its bundle); it must also be an IPromotionPopup.
    std::function<std::shared_ptr<BaseLayoutView>(const std::string& screenName)> makePopup;
};

}  // namespace lumi
