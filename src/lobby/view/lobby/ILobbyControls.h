#pragma once

#include <memory>

namespace lumi {

namespace ui {
class Button;
}  // namespace ui

// What the lobby's controller uses of the lobby's HUD bar (the sub-screen "Controls"): its
// back and more-slots buttons (either may be missing), the start of its arrival sequence and
// the header and buttons that follow the list shown.
class ILobbyControls {
public:
    virtual ~ILobbyControls() = default;

    virtual std::shared_ptr<ui::Button> backButton() = 0;
    virtual std::shared_ptr<ui::Button> moreSlotsButton() = 0;
    // The HUD's arrival sequence: it moves the list to its start position and releases the
    // lobby's delayed events.
    virtual void onFirstStart() = 0;
    virtual void showBackButton() = 0;
    virtual void hideBackButton() = 0;
    virtual void showMoreSlots() = 0;
    virtual void hideMoreSlots() = 0;
    virtual void showTournament() = 0;
    virtual void hideTournament() = 0;
};

}  // namespace lumi
