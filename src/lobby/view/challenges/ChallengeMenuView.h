#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/value/Value.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class BaseSignal;
class Challenge;
class ChallengeCompletedReward;
class ChallengeDisplayContainer;
class DelayedEventsModel;
class GoToGameSignal;
class GoToLobbySignal;
class IPlayerService;
class IViralService;
class PopupQueue;
class SlotsBankModel;
class TimedCall;
class VTGSlotsPlayerModel;

// The challenges pop-up of every HUD bar: one card per challenge slot of its layout (the
// fourth the super challenge), check marks, the super challenge's locked or unlocked state and
// a countdown to the daily reset. It owns the progress check: it asks the server whenever
// something may have advanced a challenge, refreshes its cards and queues a slide-in for each
// challenge that crossed another quarter of its goal. Its countdown runs on the screen's own
// scheduler, so it ends with the HUD.
class ChallengeMenuView : public BaseLayoutView {
public:
    static constexpr const char* CLASS_NAME = "ChallengeMenuView";
    static constexpr const char* SCREEN_NAME = "DailyMissions";
    static constexpr const char* LAYOUT_NAME = "DailyMissions_layout";
    static constexpr const char* CARDS_BUNDLE = "TournamentCards";
    static constexpr int NUM_REGULAR_CHALLENGES = 3;
    static constexpr const char* PROGRESS_ENTRY = "ShowChallengeProgress";
    // The countdown's tick, in seconds, and the time left (ms) at which it stops.
    static constexpr double TICK = 1;
    static constexpr uint32_t TICK_MS = 1000;

    ChallengeMenuView();

    void inject(Injector& in) override;

    // The quarter of its goal a challenge reached: 0 below 25 %, 4 at the goal, more above.
    // A goal of 0 or less counts as reached; a step beyond the integer range is clamped.
    static int32_t quarterStep(const Challenge& challenge);

    // The pop-up queue's show: visible with the animation "OnShow" when hidden and there is a
    // challenge, else done at once.
    void show(std::function<void()> done);
    // The animation "OnHide"; at its end hidden, and done called once.
    void close();
    // Asks the server for the progress.
    void checkProgress();
    // The progress answer: the challenges and the milliseconds until the daily reset.
    void progressAnswer(const std::vector<std::shared_ptr<Challenge>>& challenges, uint32_t msUntilReset);
    // A card's play press.
    void play(const std::string& action, const Value& specId);
    // A card's collect press.
    void collect(const std::shared_ptr<ChallengeCompletedReward>& reward, const Point& start);

    const std::vector<std::shared_ptr<ChallengeDisplayContainer>>& cards() const { return cards_; }
    // Index to the last quarter step shown.
    const std::map<int, int32_t>& stepsShown() const { return steps_; }
    uint32_t timeLeft() const { return timeLeft_; }

protected:
    void registerResources(const std::shared_ptr<ResourceBundle>& ownBundle) override;
    void layoutComplete() override;
    void removeFromStage() override;

private:
    std::shared_ptr<ChallengeDisplayContainer> setUpCard(int index, const std::shared_ptr<Challenge>& challenge);
    void setCheckMark(int index, bool complete);
    void setSuperState(std::size_t count);
    void showTimer(bool running);
    void startCountdown();
    void stopCountdown();
    void tick();
    void queueSlideIn(int index);
    void openLobby();
    void openTournaments(const Value& specId);
    void playSlots(const Value& specId);
    void openStore();
    std::weak_ptr<ChallengeMenuView> weakSelf();

    std::weak_ptr<Injector> injector_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<PopupQueue> popups_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    std::shared_ptr<SlotsBankModel> bank_;
    std::shared_ptr<BaseSignal> showChallenges_;
    std::shared_ptr<GoToLobbySignal> goToLobby_;
    std::shared_ptr<GoToGameSignal> goToGame_;
    std::shared_ptr<BaseSignal> showStore_;
    std::shared_ptr<BaseSignal> playerDataCommand_;
    std::shared_ptr<BaseSignal> checkChallengeProgress_;
    std::shared_ptr<BaseSignal> showChallengeProgress_;

    std::vector<std::shared_ptr<ChallengeDisplayContainer>> cards_;
    std::map<int, int32_t> steps_;
    uint32_t timeLeft_ = 0;
    bool firstAnswer_ = true;
    std::function<void()> done_;
    std::shared_ptr<TimedCall> countdown_;
    std::map<std::string, std::function<void(const Value&)>> actions_;
};

}  // namespace lumi
