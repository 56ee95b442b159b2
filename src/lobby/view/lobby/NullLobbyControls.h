#pragma once

#include <memory>

#include "lobby/view/lobby/ILobbyControls.h"

namespace lumi {

// The lobby without a HUD bar: no buttons, and every operation does nothing.
class NullLobbyControls : public ILobbyControls {
public:
    std::shared_ptr<ui::Button> backButton() override { return nullptr; }
    std::shared_ptr<ui::Button> moreSlotsButton() override { return nullptr; }
    void onFirstStart() override {}
    void showBackButton() override {}
    void hideBackButton() override {}
    void showMoreSlots() override {}
    void hideMoreSlots() override {}
    void showTournament() override {}
    void hideTournament() override {}
};

}  // namespace lumi
