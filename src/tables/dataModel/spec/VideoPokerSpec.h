#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/spec/BaseSpec.h"
#include "tables/dataModel/spec/VideoPokerPaytableEntry.h"

namespace lumi {

class IGameSpecs;

// The static record of one video poker machine; its spec id is also its game id. The client
// reads its theme (the screen is "Vp" + themeType), its level, whether deuces are wild, its
// paytable (top row first) and its line bets by player level.
class VideoPokerSpec : public BaseSpec {
    LUMI_RECORD(VideoPokerSpec)

    std::string theme;
    std::string themeName;
    std::string themeType;
    int32_t minLevel = 5;
    int32_t jokerCount = 0;
    bool deucesWild = false;
    std::vector<std::shared_ptr<VideoPokerPaytableEntry>> paytable;
    int32_t bigWinThreshold = 20;
    std::optional<std::string> payoutFrameLayout;
    int32_t bigWinFeedId = 0;
    std::string currency = "CHIPS";
    double progressiveContributionRatio = 0.01;
    double progressiveInitialAmount = 20000;
    // The lowest level (a number as text) at which a list applies -> its line bets.
    std::map<std::string, std::vector<double>> validLineBetsByLevel;

    // Whether the store holds a video poker spec of that id.
    static bool isVideoPokerSpec(IGameSpecs& specs, int32_t specId);
};

}  // namespace lumi
