#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/ui/controls/BangupSoundGroup.h"
#include "platform/value/Value.h"

namespace lumi {

class Tween;
class TweenClock;

namespace sounds {
class BaseSoundManager;
}

// The count behind every odometer: moves a value linearly from the amount shown to a target
// over a number of seconds, reporting each new value and the end of each count. For wins, the
// steps (a screen's "Bangups" resource) choose the length of the count and its sound by how
// large the increase is next to the total bet.
//
// A new target or a forced amount first finishes the running count, which reports its
// completion, and stops its sound. A count's sound otherwise plays on after the count ends,
// until the next quickBang, target or force. The callbacks may start the next count or drop
// the engine: a count started by a completion handler is the newer request and stands.
class BangUp {
public:
    using ValueChange = std::function<void(double)>;
    using Complete = std::function<void()>;
    using BetProvider = std::function<double()>;

    static constexpr const char* DEFAULT_INTRO_SOUND = "bangupIntro";

    // Counts on the clock given (the game's tween clock by default), which must outlive it.
    BangUp();
    explicit BangUp(TweenClock& clock);
    ~BangUp();
    BangUp(const BangUp&) = delete;
    BangUp& operator=(const BangUp&) = delete;

    // Plays the count-up sounds; none: silent.
    const std::shared_ptr<sounds::BaseSoundManager>& soundManager() const { return soundManager_; }
    void setSoundManager(std::shared_ptr<sounds::BaseSoundManager> manager) { soundManager_ = std::move(manager); }
    // The steps from a list of {"soundGroup", "percentageOfBet", "duration"} objects, sorted by
    // duration; anything but a list (none among them) leaves no steps.
    void setBangups(const Value& list);
    // The same from steps already read, sorted by duration.
    void setSteps(std::vector<BangupSoundGroup> steps);
    const std::vector<BangupSoundGroup>& steps() const { return steps_; }

    // Seconds of the next count; a chosen step overwrites it.
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    // The amount shown; not a number until one is written or forced.
    double value() const { return value_; }
    // Reports the amount when it differs from the one shown (a non-number always differs).
    void setValue(double amount);
    double target() const { return target_; }
    // Finishes the running count and counts from the amount shown to this one.
    void setTarget(double amount);
    const std::string& introSound() const { return introSound_; }
    void setIntroSound(std::string sound) { introSound_ = std::move(sound); }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused);
    const BetProvider& totalBetAmountProvider() const { return betProvider_; }
    void setTotalBetAmountProvider(BetProvider provider) { betProvider_ = std::move(provider); }
    const ValueChange& onValueChange() const { return onValueChange_; }
    void setOnValueChange(ValueChange callback) { onValueChange_ = std::move(callback); }
    const Complete& onComplete() const { return onComplete_; }
    void setOnComplete(Complete callback) { onComplete_ = std::move(callback); }

    // A count is running (started, not finished, not paused).
    bool isPlaying() const;
    // The count-up sound started last and not stopped yet, by the id it plays under.
    const std::optional<std::string>& currentSound() const { return currentSound_; }

    // Finishes the running count at once (the value jumps to the target and the completion is
    // reported), then stops the count's sound.
    void quickBang();
    // Shows the amount at once, without counting.
    void force(double amount);
    // The step choice for a count to this amount (only with steps): the duration and the
    // sound of the first step, shortest first, whose bound lies above the ratio of the
    // increase to the total bet, else of the longest; its sound and then the intro sound play.
    void playSoundByValue(double amount);

private:
    // Finishes the running count for a new request; false when a callback dropped the engine
    // or made a newer request meanwhile.
    bool finishForNewRequest();
    void startCount(double amount);
    void finishCount();
    void stopCurrentSound();

    TweenClock* clock_;
    std::shared_ptr<sounds::BaseSoundManager> soundManager_;
    std::vector<BangupSoundGroup> steps_;
    double duration_ = 0;
    double target_ = 0;
    double value_;
    std::shared_ptr<Tween> tween_;
    std::string introSound_ = DEFAULT_INTRO_SOUND;
    std::optional<std::string> currentSound_;
    bool paused_ = false;
    BetProvider betProvider_;
    ValueChange onValueChange_;
    Complete onComplete_;

    // Where the running count started and ends.
    double from_ = 0;
    double to_ = 0;
    // Counts every request (a target or a forced amount), so that code running after a
    // callback can tell that the callback made a newer one.
    uint64_t requests_ = 0;
    // Expires with the engine, for code that runs after a callback that may drop it.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

}  // namespace lumi
