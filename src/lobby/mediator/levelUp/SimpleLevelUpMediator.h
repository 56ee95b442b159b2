#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/event/Connection.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class CountedSignal;
class IPlayerService;
class IViralService;
class LevelUpPendingAward;
class ShowLevelUpSignal;
class ShowMultiLevelUpSignal;
class SimpleLevelUpView;
class VTGSlotsPlayerModel;

// The level-up slide-in's controller. Each request ("ShowLevelUpSignal" with one award,
// "ShowMultiLevelUpSignal" with several) hands the pop-up queue back its turn at once; the
// banner slides in with the chips of the whole batch, claims the awards in one request (the
// chips are booked on its answer) and slides out 5 s later.
//
// The slide-ins of a screen share one slot, the counted signal "SlideInAvailableSignal": a
// banner shows only while no other holds it, claims it by raising its threshold and releases
// it by dispatching once it has slid out. Batches that cannot show now wait here, first in
// first out, without awards already shown or waiting. A banner woken by a release takes its
// next batch on the following frame: the signal clears its threshold after its listeners ran,
// so a claim made inside the release would be lost.
class SimpleLevelUpMediator : public BaseLayoutViewMediator {
public:
    using Award = std::shared_ptr<LevelUpPendingAward>;
    using Batch = std::vector<Award>;

    static constexpr const char* SHOW_SIGNAL = "ShowLevelUpSignal";
    static constexpr const char* SHOW_MULTI_SIGNAL = "ShowMultiLevelUpSignal";
    static constexpr const char* SLOT_SIGNAL = "SlideInAvailableSignal";
    static constexpr const char* SLIDE_OUT = "SlideOut";
    static constexpr double SHOW_SECONDS = 5;
    static constexpr double COUNT_SECONDS = 1;

    ~SimpleLevelUpMediator() override;
    void inject(Injector& in) override;

    // A batch to show; `done` runs at once in every case.
    void request(Batch batch, const std::function<void()>& done = {});

    // --- Read access for tests ---
    bool onScreen() const { return onScreen_; }
    bool holdsSlot() const { return holdsSlot_; }
    const std::deque<Batch>& waiting() const { return waiting_; }
    double batchChips() const { return chips_; }

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;
    void onRemoveFromStage() override;

private:
    void show(Batch batch);
    void wait(Batch batch);
    void listenToSlot();
    void woken();
    void slideOut();
    void slidOut();
    void release();
    bool slotHeld() const;

    std::shared_ptr<SimpleLevelUpView> view() const { return view_.lock(); }
    std::function<void()> whileAlive(void (SimpleLevelUpMediator::*step)());

    std::weak_ptr<SimpleLevelUpView> view_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<ShowLevelUpSignal> showSignal_;
    std::shared_ptr<ShowMultiLevelUpSignal> showMultiSignal_;
    std::shared_ptr<CountedSignal> slot_;

    Batch current_;
    // The awards on the banner: the current batch is emptied when its claim goes out, and an
    // award asked for again meanwhile must not be claimed twice.
    Batch shown_;
    std::deque<Batch> waiting_;
    double chips_ = 0;
    bool onScreen_ = false;
    bool holdsSlot_ = false;
    Connection slotListener_;
};

}  // namespace lumi
