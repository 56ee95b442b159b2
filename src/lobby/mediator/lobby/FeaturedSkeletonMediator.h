#pragma once

#include <string_view>

#include "lobby/mediator/lobby/SkeletonMediator.h"

namespace lumi::lobby {

// The featured machine's animated card on the second variant's "Front" page: it also plays the
// page's arrows and text animations around the card while it is set up.
class FeaturedSkeletonMediator : public SkeletonMediator {
public:
    static constexpr std::string_view ARROWS = "Arrows";
    static constexpr std::string_view TEXT = "Text";
    static constexpr std::string_view PLAY_ARROWS = "PlayFeaturedArrows";
    static constexpr std::string_view PLAY_TEXT = "PlayFeaturedText";

    using SkeletonMediator::SkeletonMediator;

    void onSetup() override;
    void onTearDown() override;
};

}  // namespace lumi::lobby
