#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "screen/mediator/LayoutSubViewMediator.h"

namespace lumi {

class LobbyCardData;
class LobbyPageView;
class TouchEvent;

namespace lobby {
class Mediator;
}

// The controller of a lobby page: one card controller per slot that shows a card, made from
// the card-type table when the slot's card arrives and torn down when it changes; and, once
// the page is built, the wiring of every slot's buttons to that slot's controller.
//
// The screen framework makes one each time the page reaches the stage and drops it when the
// page leaves (a page going back to its pool); a new one catches up with the cards the page
// was last told.
class LobbyPageMediator : public LayoutSubViewMediator {
public:
    static constexpr std::string_view GAME_BUTTON = "GameButton";
    static constexpr std::string_view LOCK_BUTTON = "LockButton";
    static constexpr std::string_view FRONT_SWITCH_BUTTON = "FrontSwitchButton";
    static constexpr std::string_view BACK_SWITCH_BUTTON = "BackSwitchButton";
    static constexpr std::string_view JOIN_BUTTON = "JoinButton";

    LobbyPageMediator();
    ~LobbyPageMediator() override;

    void inject(Injector& in) override;
    void onRegister() override;

    // The controller of the slot, or none.
    lobby::Mediator* controllerAt(int slot) const;

protected:
    std::shared_ptr<LayoutSubView> getView() override;
    void onLoad() override;
    void onDispose() override;

private:
    enum class Handler { Selection, Touch, LockTouch, FrontSwitch, BackSwitch };

    void onSpecChanged(int slot, const std::shared_ptr<LobbyCardData>& card);
    void onPageChanged();
    void wire(int slot, std::string_view group, std::string_view type, Handler handler);
    void handle(int slot, Handler handler, Event& event);
    void tearDownAll();

    std::weak_ptr<LobbyPageView> page_;
    std::weak_ptr<Injector> injector_;
    std::map<int, std::unique_ptr<lobby::Mediator>> controllers_;
};

}  // namespace lumi
