#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/value/Object.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class BaseSignal;
class DailySpinView;
class IClientErrorReporter;
class IGameSpecs;
class IPlayerService;
class IPrizeWheelService;
class IViralService;
class PopupSignal;
class PrizeWheelPendingReward;
class PrizeWheelSpec;
class ProcessManager;
class VTGSlotsPlayerModel;

// The daily prize wheel's controller. When the lobby is built it asks for the wheel's result
// if the wheel is due; each answer fills the hidden screen. When the pop-up queue's turn comes
// ("ShowDailyPrizeWheelSignal") it opens the screen, starts the spin after a while or at the
// first finished touch, ticks at every wedge border, counts the wedge prize and then the
// total up, and closes by itself or by its button: the chips fly to the HUD and the reward is
// claimed then. Players of a high enough level are offered the super wheel right behind it.
//
// Everything timed lives on the screen's scheduler, so it ends with the screen.
class DailySpinViewMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* SHOW_SIGNAL = "ShowDailyPrizeWheelSignal";
    static constexpr const char* SUPER_WHEEL_SIGNAL = "ShowSuperWheelSignal";
    static constexpr const char* SUPER_WHEEL_POPUP = "ShowSuperWheelAfterDaily";
    static constexpr const char* INTERACTIVE_FLAG = "DailySpin";
    static constexpr const char* SEQUENCE_START = "SequenceStart";
    static constexpr const char* AUTO_CLOSE = "AutoClose";
    static constexpr const char* BAD_ANSWER_ERROR = "Prize Wheel Answer Error";
    // Seconds of each count of the prize.
    static constexpr double COUNT_SECONDS = 1.5;

    ~DailySpinViewMediator() override;
    void inject(Injector& in) override;

    // --- Read access for tests and neighbours ---
    const std::shared_ptr<PrizeWheelPendingReward>& answer() const { return answer_; }
    bool started() const { return started_; }
    // From the show until the done callback ran.
    bool showing() const { return showing_; }
    const std::shared_ptr<PrizeWheelSpec>& spec() const { return spec_; }
    // The slice start angles of the spin under way (empty before one, or for a faulty answer).
    const std::vector<double>& sliceStarts() const { return starts_; }

    // The tuning of the screen's "Variables", each with its default.
    struct Tuning {
        unsigned spinLoops = 4;
        double spinDuration = 7.5;
        double sequenceStartTime = 2;
        double autoCloseTime = 15;
    };
    Tuning tuning() const;

    // The number of slice starts strictly below the angle.
    static int sliceIndex(const std::vector<double>& starts, double angle);

    // The spin's start: the delayed call's, or a finished touch's.
    void startSequence();
    // The close button's, or the delayed call's.
    void close();

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;
    void onRemoveFromStage() override;

private:
    // --- Answer and opening (DailySpinViewMediator.cpp) ---
    void onAnswer(const std::shared_ptr<PrizeWheelPendingReward>& reward);
    void onShow(std::function<void()> done);
    void opened();
    void setInteractive(bool on);
    // --- Spin and award (DailySpinViewMediatorSpin.cpp) ---
    void spin();
    void onWheelFrame();
    void stopTicks();
    void onSpinComplete();
    void countTo(double amount, void (DailySpinViewMediator::*then)());
    void showDaysAward();
    void countTotal();
    void scheduleAutoClose();
    double wedgePrize() const;
    bool answerFits() const;
    // --- Closing (DailySpinViewMediatorClose.cpp) ---
    void claim();
    void hidden();
    void finish();

    std::shared_ptr<DailySpinView> view() const { return view_.lock(); }
    // A callback that runs the step while this mediator lives.
    std::function<void()> whileAlive(void (DailySpinViewMediator::*step)());
    // Plays a screen animation (on a target, when given) tracked by its name, then the step.
    void playTracked(const char* name, const std::shared_ptr<DisplayObject>& target,
                     void (DailySpinViewMediator::*then)());
    double now() const;
    void dropListeners();

    std::weak_ptr<DailySpinView> view_;
    std::shared_ptr<IPrizeWheelService> service_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<IClientErrorReporter> errors_;
    std::shared_ptr<ProcessManager> scheduler_;
    std::shared_ptr<PopupSignal> showSignal_;
    std::shared_ptr<PopupSignal> superWheelSignal_;
    Ref<Object> interactivity_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<PrizeWheelSpec> spec_;

    std::shared_ptr<PrizeWheelPendingReward> answer_;
    bool started_ = false;
    bool showing_ = false;
    bool closing_ = false;
    std::vector<double> starts_;
    double lastAngle_ = 0;
    std::function<void()> done_;
    Connection stageTouch_;
    Connection wheelFrame_;
    Connection spinComplete_;
    Connection countComplete_;
};

}  // namespace lumi
