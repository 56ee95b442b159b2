/*
 * Shows the alert kept by open in SDL's modal message box when answer is called, and turns the
 * outcome into a button index.
 */
#include "platform/device_sdl/SdlAlertPresenter.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace lumi {

std::optional<std::size_t> SdlAlertPresenter::answer() {
    if (!alert_) return std::nullopt;
    // Taken out first, so a later answer gives nothing until the next open. The local copy keeps
    // the label texts alive while SDL points at them.
    const NativeAlert alert = std::move(*alert_);
    alert_.reset();
    // Relies on there being at least one button, which AlertService::show ensures. A single button
    // gets both key flags.
    const std::size_t last = alert.buttons.size() - 1;
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == last) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, static_cast<int>(i), alert.buttons[i].label.c_str()});
    }
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, &window_,        alert.title.c_str(), alert.message.c_str(),
                                  static_cast<int>(buttons.size()), buttons.data(), nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        std::fprintf(stderr, "alert could not be shown (%s): %s: %s\n", SDL_GetError(), alert.title.c_str(),
                     alert.message.c_str());
        return last;
    }
    if (pressed < 0 || static_cast<std::size_t>(pressed) > last) return last;
    return static_cast<std::size_t>(pressed);
}

}  // namespace lumi
