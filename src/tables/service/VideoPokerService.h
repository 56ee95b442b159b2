#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "server/service/BasePlayerService.h"
#include "server/service/ITableGames.h"

namespace lumi {

class BaseSignal;
class IPromotionsService;

// The video poker machine's channel to the game server: sit, deal, draw and leave, one
// request at a time (a new one closes an unanswered one, whose callbacks never run). The
// server deals, draws, ranks and settles; the deal's and the draw's answers go out as records
// on "VideoPokerDealResponse" and "VideoPokerDrawResponse", a "FAIL" answer's message on
// "VideoPokerFailureResponse", each on the next frame. Every answer but a "FAIL" brings the
// player's chip bank and its promotions.
class VideoPokerService : public BasePlayerService, public IVideoPokerService {
public:
    static constexpr std::string_view SIT_REQUEST = "videopoker/sit";
    static constexpr std::string_view DEAL_REQUEST = "videopoker/deal";
    static constexpr std::string_view DRAW_REQUEST = "videopoker/draw";
    static constexpr std::string_view LEAVE_REQUEST = "videopoker/leave";

    struct Signals {
        std::shared_ptr<BaseSignal> deal;     // "VideoPokerDealResponse"
        std::shared_ptr<BaseSignal> draw;     // "VideoPokerDrawResponse"
        std::shared_ptr<BaseSignal> failure;  // "VideoPokerFailureResponse"
    };

    // Missing signals are made here.
    VideoPokerService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> player, Signals signals,
                      std::function<std::shared_ptr<IPromotionsService>()> promotions = {});

    void sit(int32_t specId, ServiceCallback success, ServiceCallback failure) override;
    void deal(int32_t specId, int32_t betPerLine, int32_t linesPlayed) override;
    void draw(int32_t specId, const std::vector<int32_t>& discard, bool anticipation) override;
    void leave(int32_t specId, ServiceCallback success, ServiceCallback failure) override;

    const Signals& signals() const { return signals_; }

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    // Dispatches on the next frame of the service's scheduler.
    void dispatchLater(const std::shared_ptr<BaseSignal>& signal, Value value);

    Signals signals_;
    std::function<std::shared_ptr<IPromotionsService>()> promotions_;
};

}  // namespace lumi
