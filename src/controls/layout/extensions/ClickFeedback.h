#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/controller/Counter.h"

namespace lumi {

class IStatsController;
class MiniSoundManager;

// What a layout button does on each of its triggers besides the screen's handlers: the click
// sound through the screen's sound manager and one statistics event for its counter.
//
// The sound plays when a manager is set and the sound's id is neither none, nor empty, nor
// the text "null" (how a layout silences a button). The event is recorded when a controller
// and a counter are set and the sample rate is neither 0 nor NaN: the counter, the value 1,
// the time 0 (now), not a first-time event, the sample rate. A toggle's counter must also name
// a category and an action (both non-empty); a push button's records without them.
class ClickFeedback {
public:
    enum class CounterRule { AnyCounter, CategoryAndAction };

    explicit ClickFeedback(CounterRule rule) : rule_(rule) {}

    static constexpr const char* DEFAULT_CLICK_SOUND = "Click";

    const std::shared_ptr<MiniSoundManager>& soundManager() const { return soundManager_; }
    void setSoundManager(std::shared_ptr<MiniSoundManager> manager) { soundManager_ = std::move(manager); }
    const std::shared_ptr<IStatsController>& statsController() const { return statsController_; }
    void setStatsController(std::shared_ptr<IStatsController> controller) { statsController_ = std::move(controller); }

    const std::optional<std::string>& clickSound() const { return clickSound_; }
    void setClickSound(std::optional<std::string> sound) { clickSound_ = std::move(sound); }
    const std::shared_ptr<Counter>& counter() const { return counter_; }
    void setCounter(std::shared_ptr<Counter> counter) { counter_ = std::move(counter); }
    double sampleRate() const { return sampleRate_; }
    void setSampleRate(double rate) { sampleRate_ = rate; }

    void playClickSound() const;
    void recordCounter() const;

private:
    bool counterRecordable() const;

    CounterRule rule_;
    std::shared_ptr<MiniSoundManager> soundManager_;
    std::shared_ptr<IStatsController> statsController_;
    std::optional<std::string> clickSound_{DEFAULT_CLICK_SOUND};
    std::shared_ptr<Counter> counter_;
    double sampleRate_ = 1;
};

}  // namespace lumi
