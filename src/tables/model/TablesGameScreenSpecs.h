#pragma once

#include <memory>

#include "server/model/ICardGameSpecs.h"
#include "slots/model/SlotsGameScreenSpecs.h"

namespace lumi {

class IGameSpecs;

// What the play steps and the lobby's cards read of the games' specs: the slot machines' as
// the slot engine answers, and the blackjack tables' and video poker machines' from the spec
// store.
class TablesGameScreenSpecs : public SlotsGameScreenSpecs, public ICardGameSpecs {
public:
    explicit TablesGameScreenSpecs(std::shared_ptr<IGameSpecs> specs);

    // The theme as the data gave it, blanks kept; none without a table spec of that id.
    std::optional<std::string> getTableTheme(int32_t specId) override;
    std::optional<double> getTableMinBet(int32_t specId) override;
    // Every table spec, in id order.
    std::vector<TableSpecInfo> tableSpecs() override;
    std::optional<std::string> getVideoPokerThemeType(int32_t specId) override;
    std::optional<int32_t> getVideoPokerLineBet(int32_t specId, uint32_t level) override;
    // Every video poker spec, in id order.
    std::vector<VideoPokerSpecInfo> videoPokerSpecs() override;

private:
    std::shared_ptr<IGameSpecs> tableSpecs_;
};

}  // namespace lumi
