#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/layout/extensions/BangUp.h"
#include "controls/ui/controls/BangupSoundGroup.h"
#include "controls/ui/controls/OdometerLabel.h"
#include "platform/event/Connection.h"
#include "platform/inject/Injectable.h"

namespace lumi {

class BaseSignal;
class TweenClock;

// The counting label with the win count-up: a new target counts the amount shown toward it
// as the odometers do, its length and sound chosen by the steps for the ratio of the increase
// to lines × bet per line (1 without both providers), and reports the end through
// onTargetReached. The steps are sorted by duration at the first count after they are set.
// Once injected it finishes its count whenever the reels start ("SlotsReelsStarted"), until
// removeFromStage.
class BangupOdometerLabel : public OdometerLabel, public Injectable {
public:
    using Provider = std::function<double()>;

    BangupOdometerLabel();
    // Counts on the clock given, which must outlive it.
    explicit BangupOdometerLabel(TweenClock& clock);
    ~BangupOdometerLabel() override;

    void inject(Injector& in) override;

    // The steps in the order given until the next count sorts them.
    void setBangups(const Value& list);
    const std::vector<BangupSoundGroup>& bangupSounds() const { return bangupSounds_; }
    void addFunctions(Provider lines, Provider betPerLine);
    void setSoundManager(std::shared_ptr<sounds::BaseSoundManager> manager) {
        bangUp_.setSoundManager(std::move(manager));
    }
    const std::shared_ptr<sounds::BaseSoundManager>& soundManager() const { return bangUp_.soundManager(); }
    double duration() const { return bangUp_.duration(); }
    void setDuration(double seconds) { bangUp_.setDuration(seconds); }
    void setPaused(bool paused) override;
    // The amount shown (the count's own, not the stepped target).
    double targetValue() const override { return bangUp_.value(); }
    void setTargetValue(double amount) override;
    void quickBang() { bangUp_.quickBang(); }
    bool isBangingUp() const { return bangUp_.isPlaying(); }
    double internalAmount() const { return bangUp_.value(); }
    // Finishes the count, then shows the amount.
    void forceValue(double amount) override;
    // Stops listening to the reels and forgets the sound manager and both providers.
    void removeFromStage();

    const BangUp& bangUp() const { return bangUp_; }

private:
    void listenToReels();

    BangUp bangUp_;
    std::vector<BangupSoundGroup> bangupSounds_;
    bool sorted_ = true;
    Provider lines_;
    Provider betPerLine_;
    std::shared_ptr<BaseSignal> reelsStarted_;
    Connection reelsConnection_;
};

}  // namespace lumi
