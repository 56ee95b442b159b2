#pragma once

#include <string_view>

#include "lobby/util/LobbyListBuild.h"

namespace lumi {

// The lobby's lists in the second product variant: every slot-machine card (but the
// tournament machines') is an animated "Skeleton" card; the main list is a "Front" page (a
// "FeaturedSkeleton" copy of the featured machine's card, then a promotion card) before the
// "Skeletons" pages; there is no tournament list. Ids, maps and the featured id are chosen
// as in the first variant.
class SkeletonListBuild {
public:
    static constexpr std::string_view FRONT = "Front";
    static constexpr std::string_view SKELETONS = "Skeletons";

    static LobbyLists build(const LobbyListInputs& inputs);
};

}  // namespace lumi
