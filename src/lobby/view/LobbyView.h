#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/event/ScopedConnection.h"

namespace lumi {

class BaseSignal;
class DeviceFonts;
class GraphicsContext;
class NativeTextField;
class VTGSlotsPlayerModel;
class ProcessManager;

// The lobby, named "Lobby": for now the player's first name, level and chips in the device
// font over a plain background. Once it has been drawn it hides the loading screen and
// announces that the game is interactive ("GameInteractiveSignal"), which removes the native
// splash. The lobby's own
// screen replaces it.
class LobbyView : public Sprite {
public:
    static constexpr const char* NAME = "Lobby";

    struct Collaborators {
        std::shared_ptr<VTGSlotsPlayerModel> player;
        std::shared_ptr<DeviceFonts> fonts;
        std::shared_ptr<ProcessManager> scheduler;
        std::shared_ptr<BaseSignal> gameInteractive;
        // "HideLoadingViewSignal": the lobby, once drawn, takes the loading screen away.
        std::shared_ptr<BaseSignal> hideLoading;
    };

    LobbyView(Collaborators collaborators, std::optional<std::string> section = std::nullopt);
    ~LobbyView() override;

    const std::optional<std::string>& section() const { return section_; }
    // The three lines as shown.
    std::string welcomeText() const;
    std::string levelText() const;
    std::string chipsText() const;

private:
    void onAddedToStage();
    void refresh();

    Collaborators c_;
    std::optional<std::string> section_;
    std::shared_ptr<NativeTextField> welcome_;
    std::shared_ptr<NativeTextField> level_;
    std::shared_ptr<NativeTextField> chips_;
    bool announced_ = false;
    ScopedConnection addedToStage_;
    ScopedConnection chipsChanged_;
};

}  // namespace lumi
