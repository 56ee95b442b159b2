#pragma once

#include <string_view>

#include "lobby/mediator/lobby/SlotsMediator.h"

namespace lumi::lobby {

// The second variant's slot-machine card: the slot-machine card without its static texture,
// showing instead the card's animated skeleton (built ahead by the lobby) in the slot's
// "Skeleton" group. The skeleton outlives the slot: tear-down only takes it out.
class SkeletonMediator : public SlotsMediator {
public:
    static constexpr std::string_view SKELETON_GROUP = "Skeleton";

    using SlotsMediator::SlotsMediator;

    void onSetup() override;
    void onTearDown() override;

protected:
    void setTexture() override {}
};

}  // namespace lumi::lobby
