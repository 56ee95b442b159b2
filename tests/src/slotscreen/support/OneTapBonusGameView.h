/*
 * Ends a bonus game with a result chosen by the test, so that the flow after it can be checked
 * without real game rules. The jackpots are stored first, and a tap or a direct call then sends
 * them on through the base class's summary dispatch. The factory entry has to be registered before
 * a view is requested by its class name.
 */
#pragma once

// A bonus game of one tap, for the slot flow's tests: the layout's button "PickButton" (or
// pick()) ends it with the jackpots it was given. Registered by its class name.

#include <memory>
#include <vector>

#include "core/view/DisplayFactories.h"
#include "platform/event/Event.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/ui/Button.h"
#include "platform/value/Array.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "slotscreen/view/slots/SlotsBonusGameArguments.h"
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"

namespace lumi::testing {

class OneTapBonusGameView : public SlotsTemplateBonusGameView {
public:
    static constexpr const char* CLASS_NAME = "OneTapBonusGameView";
    static constexpr const char* PICK_BUTTON = "PickButton";

    using SlotsTemplateBonusGameView::SlotsTemplateBonusGameView;

    // Arguments that do not hold a SlotsBonusGameArguments host produce null instead of a view.
    static void registerIn(DisplayFactories& views) {
        views.add(CLASS_NAME, [](Injector&, const Value& arguments) -> std::shared_ptr<DisplayObject> {
            auto args = arguments.asHost<SlotsBonusGameArguments>();
            if (!args) return nullptr;
            return std::make_shared<OneTapBonusGameView>(args->specId, args->bonusOutcome, args->controls,
                                                         args->themeBundle);
        });
    }

    // Replaces the earlier list; the jackpots are read only when pick() runs, so set them before
    // the tap.
    void setJackpotsWon(std::vector<std::shared_ptr<SlotsProgressiveJackpot>> jackpots) {
        jackpotsWon_ = std::move(jackpots);
    }
    // With no jackpots set, the payload carries an empty array, not null. The list is kept, so a
    // second call dispatches the same jackpots again.
    void pick() {
        auto list = Array::make();
        for (const auto& jackpot : jackpotsWon_) list->push(Value(std::static_pointer_cast<HostObject>(jackpot)));
        dispatchSummary(Value(std::static_pointer_cast<HostObject>(std::make_shared<StatePayload>(Value(list)))));
    }

protected:
    // Without a ui::Button under that name no listener is added, and only a direct pick() ends the
    // game. The listener holds a weak pointer, so it neither keeps the view alive nor acts once
    // the view is gone.
    void layoutComplete() override {
        SlotsTemplateBonusGameView::layoutComplete();
        auto button = std::dynamic_pointer_cast<ui::Button>(getControl(PICK_BUTTON, true));
        if (!button) return;
        std::weak_ptr<EventDispatcher> weak = weak_from_this();
        listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [weak](Event&) {
            if (auto view = std::static_pointer_cast<OneTapBonusGameView>(weak.lock())) view->pick();
        });
    }

private:
    std::vector<std::shared_ptr<SlotsProgressiveJackpot>> jackpotsWon_;
};

}  // namespace lumi::testing
