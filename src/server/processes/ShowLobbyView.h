#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/process/Process.h"

namespace lumi {

class ViewLayerManager;

// Opens the lobby on "game", at a section when one is given, unless a lobby is there already;
// completes on the frame it is ready.
class ShowLobbyView : public Process {
public:
    explicit ShowLobbyView(std::optional<std::string> section = std::nullopt) : section_(std::move(section)) {}
    void inject(Injector& injector) override;

    const std::optional<std::string>& section() const { return section_; }

protected:
    void onReady() override;

private:
    std::optional<std::string> section_;
    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
};

}  // namespace lumi
