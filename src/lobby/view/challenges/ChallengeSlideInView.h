#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

class BaseSignal;
class ChallengeDisplayContainer;
class CountedSignal;
class DelayedCall;
class IPlayerService;
class IViralService;
class VTGSlotsPlayerModel;

// The challenge slide-in of every HUD bar: shows one challenge for 6 s, titled as new,
// complete or in progress, and claims a completed challenge's prize by itself (booked on the
// claim's answer, no flight). It shares one slot with the other slide-ins through the counted
// signal "SlideInAvailableSignal": it shows only while nobody holds the slot, holds it by
// raising the threshold by one and gives it back by dispatching the signal once slid out.
// Requests that cannot show yet wait in order, each index once.
//
// A slide-in woken by the slot's dispatch looks at the slot again on the next frame, after the
// dispatch has reset it, and waits again when another took it; so two never show at once.
// Its delayed close runs on the screen's own scheduler, so it ends with the HUD.
class ChallengeSlideInView : public BaseLayoutView {
public:
    static constexpr const char* CLASS_NAME = "ChallengeSlideInView";
    static constexpr const char* SCREEN_NAME = "DailyMissionsSimple";
    static constexpr const char* LAYOUT_NAME = "DailyMissionsPopup_layout";
    static constexpr const char* CARDS_BUNDLE = "TournamentCards";
    static constexpr const char* NEW_TITLE = "NEW CHALLENGE";
    static constexpr const char* COMPLETE_TITLE = "COMPLETE!";
    static constexpr const char* PROGRESS_TITLE = "DAILY CHALLENGES";
    static constexpr const char* NEW_SOUND = "ChallengeNew";
    // Seconds from the claim step to the slide-out.
    static constexpr double SHOW_TIME = 6;

    ChallengeSlideInView();

    void inject(Injector& in) override;

    // A request to show the challenge at that index of the player's list; done, when given,
    // is called at once in every case.
    void showChallenge(int index, std::function<void()> done = {});
    // Slides out, gives the slot back and shows the next waiting index.
    void close();

    const std::shared_ptr<ChallengeDisplayContainer>& challengeDisplay() const { return card_; }
    const std::deque<int>& waiting() const { return waiting_; }
    bool showing() const { return showing_; }
    bool holdsSlot() const { return holdsSlot_; }

protected:
    void registerResources(const std::shared_ptr<ResourceBundle>& ownBundle) override;
    void layoutComplete() override;
    void removeFromStage() override;

private:
    void wait(int index);
    void listenForSlot();
    void showNextWaiting();
    void claim();
    void setTitle(const char* title);
    std::weak_ptr<ChallengeSlideInView> weakSelf();

    std::shared_ptr<CountedSignal> slot_;
    std::shared_ptr<BaseSignal> showChallengeProgress_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<IViralService> viral_;
    std::weak_ptr<Injector> injector_;

    std::shared_ptr<ChallengeDisplayContainer> card_;
    std::deque<int> waiting_;
    bool showing_ = false;
    bool holdsSlot_ = false;
    bool listening_ = false;
    std::shared_ptr<DelayedCall> closeCall_;
};

}  // namespace lumi
