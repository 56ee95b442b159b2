#pragma once

#include "lobby/mediator/lobby/Mediator.h"

namespace lumi::lobby {

// The blackjack card of a front page: its texture, and a choice of it calls the card's own
// selection function.
class BlackjackFrontMediator : public Mediator {
public:
    static constexpr const char* TEXTURE = "LC_Blackjack";

    using Mediator::Mediator;
    void onSelection() override { callSelectionFunction(); }

protected:
    void setTexture() override { showTextureId(TEXTURE); }
};

}  // namespace lumi::lobby
