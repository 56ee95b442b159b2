#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "slots/dataModel/slots/ReelSetProvider.h"

namespace lumi {

// One provider per spin type: "BET" for the base game, "FREE" for free spins. Its reel sets
// are the base game's, then the free spins'.
class SpinTypeReelSets : public ReelSetProvider {
    LUMI_RECORD(SpinTypeReelSets)

    static constexpr std::string_view BET = "BET";
    static constexpr std::string_view FREE = "FREE";

    // Each of any kind, picked by the last segment of its "_type".
    std::map<std::string, std::shared_ptr<ReelSetProvider>> sets;

    // The number of strips of the base game's provider; 0 without one.
    int32_t numReels() override;
    // The reel set of the "BET" provider, then that of the "FREE" provider, each when present:
    // a machine with free-spin strips alone has them as its only reel set.
    std::vector<ReelSet> getReels() override;

private:
    ReelSetProvider* provider(std::string_view spinType) const;
};

}  // namespace lumi
