#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lumi {

class WallClockTimers;

namespace ui {
class Label;
}

// The dots after "LOADING" on the loading screen: one more every 250 ms of wall-clock time,
// back to none after three. It runs on the runtime's timers rather than the frame clock, so
// the dots go on moving while a long frame or a stalled load holds the game's clocks.
//
// One ticker at a time: a start while one runs replaces it. The ticker ends at the first tick
// that finds its screen no longer showing, or its label gone, and when the object dies.
class LoadingDots {
public:
    static constexpr std::string_view TEXT = "LOADING";
    static constexpr int64_t PERIOD_MS = 250;

    explicit LoadingDots(std::weak_ptr<WallClockTimers> timers) : timers_(std::move(timers)) {}
    ~LoadingDots();
    LoadingDots(const LoadingDots&) = delete;
    LoadingDots& operator=(const LoadingDots&) = delete;

    // The text after `current`: one dot more, or "LOADING" once it has three.
    static std::string next(std::string_view current);

    // Sets the label to "LOADING" and ticks at once, then every period while `showing` says
    // so. Without timers only the first tick happens.
    void start(const std::shared_ptr<ui::Label>& label, std::function<bool()> showing);
    void stop();
    bool running() const { return timer_ != 0; }

private:
    void tick();

    std::weak_ptr<WallClockTimers> timers_;
    std::weak_ptr<ui::Label> label_;
    std::function<bool()> showing_;
    uint64_t timer_ = 0;
    // Lets a timer that fires after this object is gone do nothing.
    std::shared_ptr<LoadingDots*> self_ = std::make_shared<LoadingDots*>(this);
};

}  // namespace lumi
