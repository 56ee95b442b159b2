#pragma once

#include "lobby/mediator/lobby/Mediator.h"

namespace lumi::lobby {

// A card that stands for a game still to come: its texture, and a choice of it starts nothing.
class ComingSoonMediator : public Mediator {
public:
    static constexpr const char* TEXTURE = "LC_ComingSoon_Lg";

    using Mediator::Mediator;
    void onSelection() override {}

protected:
    void setTexture() override { showTextureId(TEXTURE); }
};

}  // namespace lumi::lobby
