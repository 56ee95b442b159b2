#pragma once

#include <memory>
#include <string_view>

#include "core/service/ISoundManager.h"

namespace lumi {

class SoundManager;

// The global sound manager as the session flow and the application commands reach it from
// core, which cannot see this library: volumes, the master volume, the global music and the
// screens' mini managers by id.
class SessionSoundManager : public ISoundManager {
public:
    explicit SessionSoundManager(std::shared_ptr<SoundManager> sounds);

    void setSoundVolume(double volume) override;
    void setMusicVolume(double volume) override;
    double masterVolume() const override;
    void setMasterVolume(double volume) override;
    void stopMusic() override;
    std::shared_ptr<IMiniSoundManager> getMiniSoundManager(std::string_view name) override;
    void removeMiniSoundManager(std::string_view name) override;
    void killMiniSoundManager(const std::shared_ptr<IMiniSoundManager>& manager) override;

private:
    std::shared_ptr<SoundManager> sounds_;
};

}  // namespace lumi
