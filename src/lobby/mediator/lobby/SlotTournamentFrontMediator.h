#pragma once

#include <cstdint>
#include <memory>

#include "lobby/mediator/lobby/Mediator.h"

namespace lumi {

class IGameSpecs;
class PlayerModel;

namespace lobby {

// The tournaments card of a front page. It locks itself while the player's level is below the
// settings' tournament level (checked at set-up and whenever the lobby switches lists); a
// choice of it calls the card's own selection function only while unlocked.
class SlotTournamentFrontMediator : public Mediator {
public:
    static constexpr const char* TEXTURE = "LC_Tournament";
    // The settings' level when the static data has no settings.
    static constexpr int32_t DEFAULT_LOCKED_LEVEL = 5;

    using Mediator::Mediator;

    void supply(Injector& injector) override;
    void onSetup() override;
    void onPageChanged() override;
    void onTouch(TouchEvent& event) override;
    void onSelection() override;

    bool locked() const { return locked_; }

protected:
    void setTexture() override { showTextureId(TEXTURE); }

private:
    void refreshLock();
    int32_t lockedLevel() const;

    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<PlayerModel> player_;
    bool locked_ = false;
};

}  // namespace lobby
}  // namespace lumi
