#pragma once

#include "lobby/mediator/lobby/Mediator.h"

namespace lumi::lobby {

// The video poker card of a front page: its texture, and a choice of it calls the card's own
// selection function.
class VideoPokerFrontMediator : public Mediator {
public:
    static constexpr const char* TEXTURE = "LC_VideoPoker";

    using Mediator::Mediator;
    void onSelection() override { callSelectionFunction(); }

protected:
    void setTexture() override { showTextureId(TEXTURE); }
};

}  // namespace lumi::lobby
