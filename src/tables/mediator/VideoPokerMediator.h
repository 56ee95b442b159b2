#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/value/Value.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class BaseSignal;
class DelayedEventsModel;
class DisplayObject;
class IStatsController;
class IVideoPokerControls;
class IVideoPokerService;
class ProgressTrackerModel;
class TimedCall;
class VTGSlotsPlayerModel;
class VideoPokerCard3D;
class VideoPokerSpec;
class VideoPokerView;
class ViewLayerManager;

// The controller of the video poker screen: it runs the hand as a small state machine (deal
// for the bet, holds, draw, result, the next deal), sends the machine's requests, turns the
// server's cards over on the screen's scheduler, raises the pop-ups that follow a hand and
// leaves the machine for the next game or the lobby.
//
// While a deal or a draw is unanswered the screen waits in "stateWait", so no second request
// goes out. A failure answer, or an answer whose hand the screen cannot show, puts the screen
// back where it was before that request (a deal: its earlier state with Deal; a draw:
// "stateDraw" with Draw and the holds kept), so the player can try again.
class VideoPokerMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* STATE_DEAL = "stateDeal";
    static constexpr const char* STATE_WAIT = "stateWait";
    static constexpr const char* STATE_DRAW = "stateDraw";
    static constexpr const char* STATE_END_OF_PLAY = "stateEndOfPlay";
    // The flips of a hand start this far apart, the first after one step.
    static constexpr double FLIP_STEP = 0.09;
    // The result of a hand waits this much longer than its last flip's start.
    static constexpr double END_OF_PLAY_WAIT = 0.5;
    static constexpr double LOAD_REPORT_PERIOD = 10;
    static constexpr const char* FLIP_ANIMATION = "flipCardFaceUp";
    static constexpr const char* LAYOUT_ANIMATION = "OnLayoutComplete";

    VideoPokerMediator();
    ~VideoPokerMediator() override;

    void inject(Injector& in) override;
    void postConstruct() override;

    const std::string& state() const { return state_; }
    // The last total bet the bar sent.
    int32_t totalBet() const { return totalBet_; }
    bool loadReportRunning() const { return loadReport_ != nullptr; }

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void onAddedToStage() override;
    void registerListeners() override;
    void layoutComplete() override;
    void onRemoveFromStage() override;

private:
    enum class Request { None, Deal, Draw };
    using Step = std::function<void(VideoPokerMediator&)>;

    // --- Opening (VideoPokerMediator.cpp) ---
    void startLoadReport();
    void stopLoadReport();
    void reportLoadProgress();
    void listenTo(BaseSignal* signal, std::function<void(VideoPokerMediator&, const ValueList&)> handler);
    void listenToButton(const std::shared_ptr<DisplayObject>& button, Step step);
    void levelChanged(uint32_t level);
    void onBetChanged(int32_t total);
    void selectBet(int32_t index);
    void playClick();

    // --- The hand (VideoPokerMediatorHand.cpp) ---
    void onButtonPress();
    void deal();
    void draw();
    void onCardTouched(VideoPokerCard3D& card, const Event& event);
    void onDealResponse(const Value& answer);
    void onDrawResponse(const Value& answer);
    void onFailure(const Value& message);
    // Turns the unheld cards to the hand's codes and enters the next state once they have
    // started turning; false, and nothing changed, for a hand the screen cannot show.
    bool showCards(const std::vector<std::string>& hand, const std::string& nextState, Step completion = {});
    void enterState(const std::string& nextState);
    void endOfPlay();
    void offerPendingRewards();
    void queuePromotions();
    void queueStore();
    // Puts the screen back as it was before the unanswered request.
    void recover();

    // --- Leaving (VideoPokerMediatorLeave.cpp) ---
    void listenToNavigation();
    void leaveThen(Step next);
    void addToHidden(const std::shared_ptr<DisplayObject>& step);

    // A call that runs only while this mediator lives.
    std::function<void()> whileAlive(Step step);

    std::weak_ptr<VideoPokerView> view_;
    IVideoPokerControls* controls_ = nullptr;

    std::shared_ptr<IVideoPokerService> service_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    std::shared_ptr<IStatsController> stats_;
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<BaseSignal> dealResponse_, drawResponse_, failure_, leave_, goToGame_, playVideoPoker_,
        playBlackjack_, goToTournaments_, goToLobby_, showLoading_, showStore_, showLevelUp_;

    std::string state_ = STATE_DEAL;
    int32_t totalBet_ = 0;
    int32_t gameId_ = 0;
    std::shared_ptr<VideoPokerSpec> spec_;
    std::string themeName_;
    Request pending_ = Request::None;
    // Where a deal came from, for its failure.
    std::string stateBeforeDeal_ = STATE_DEAL;
    std::shared_ptr<TimedCall> loadReport_;
    bool left_ = false;
};

}  // namespace lumi
