#include "controls/context/ControlsHudBindings.h"

#include <string>

#include "controls/mediator/ControlsMediator.h"
#include "controls/view/ControlsView.h"
#include "controls/view/StandInScreen.h"
#include "core/context/MobileSceneGameContext.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"

namespace lumi {
namespace {

// The screen name of a stand-in (its bundle's name) and the pop-up it closes at once.
struct StandIn {
    const char* className;
    const char* screenName;
    const char* popupSignal;
};

constexpr StandIn kStandIns[] = {
    {"MenuView", "Menu", "ShowControlsMenuSignal"},
    {"StoreView", "Store", "ShowStoreSignal"},
    // The lobby HUD queues these three; closing them at once keeps the queue moving.
    {"BankView", "Bank", "ShowBankSignal"},
    {"ChallengeMenuView", "ChallengeMenu", "ShowChallengesSignal"},
    {"ChallengeSlideInView", "ChallengeSlideIn", ""},
    {"SuperWheelView", "SuperWheel", "ShowSuperWheelSignal"},
};

}  // namespace

void ControlsHudBindings::pairMediator(MediatorMap& mediators) { mediators.map<ControlsView, ControlsMediator>(); }

void ControlsHudBindings::registerScreens(DisplayFactories& factories) {
    factories.add("ControlsView", [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<ControlsView>();
    });
    for (const StandIn& standIn : kStandIns) {
        if (factories.has(standIn.className)) continue;
        // The row is captured by value, three pointers to string literals, so the factory stays
        // usable after this function returns.
        factories.add(standIn.className, [standIn](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
            return std::make_shared<StandInScreen>(standIn.screenName, standIn.popupSignal);
        });
    }
}

void ControlsHudBindings::add(SceneGameContext& context) {
    // Both binders capture nothing and work on the context they are handed, so neither keeps a
    // reference to this one.
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairMediator(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        // A null result registers no screens, not even ControlsView.
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreens(*factories);
    });
}

}  // namespace lumi
