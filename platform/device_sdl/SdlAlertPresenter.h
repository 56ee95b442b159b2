#pragma once

#include <optional>

#include "platform/device/IAlertPresenter.h"

struct SDL_Window;

namespace lumi {

// The system message box, over the game's window. Only for runs with a window: the box is
// modal, and answer() returns once the player has pressed a button (between frames, from the
// alert service's poll). Return selects the first button, Escape and closing the box the
// last. When the box cannot be shown, the alert is written to stderr and counts as answered
// with the last button, so that no flow waits for an answer that never comes.
class SdlAlertPresenter : public IAlertPresenter {
public:
    explicit SdlAlertPresenter(SDL_Window& window) : window_(window) {}

    void open(const NativeAlert& alert) override { alert_ = alert; }
    std::optional<std::size_t> answer() override;

private:
    SDL_Window& window_;
    std::optional<NativeAlert> alert_;
};

}  // namespace lumi
