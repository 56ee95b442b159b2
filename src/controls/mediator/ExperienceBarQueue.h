#pragma once

#include <deque>
#include <optional>

namespace lumi {

// The experience bar's arithmetic and its queue of fill targets. Each experience value becomes
// a fraction of the level's span; a fraction below the one shown last, or a level above the one
// shown last, means a level was gained, which queues a full bar, an empty one and then the new
// fraction. The bar's owner drains the queue one animation at a time.
class ExperienceBarQueue {
public:
    static constexpr double DEFAULT_MARGIN = 18;

    // (xp - floor) / (next - floor), kept within 0 and 1: an empty or reversed span, or a
    // value that is no number, gives 0, so that no width is ever NaN.
    static double fraction(double xp, double floor, double next);

    // Queues the fraction of the level as described above; true when no animation runs, so
    // the caller starts one (the queue is then marked running). A level gained with a fraction
    // higher than the one shown also fills and resets the bar first.
    bool push(double fraction, int level = 0);
    // The next queued value; none (and no longer running) when the queue is empty.
    std::optional<double> next();

    // minimum + v * (bar width - margin - minimum).
    double targetWidth(double v, double barWidth) const;

    bool animating() const { return animating_; }
    double shownFraction() const { return shownFraction_; }
    const std::deque<double>& queued() const { return queue_; }

    // The fill's width at 0 %; each HUD bar sets its own.
    double minimumWidth = 0;
    // The fill at 100 % is the bar's width less this.
    double margin = DEFAULT_MARGIN;

private:
    double shownFraction_ = 0;
    // The level of the last value; 0 before the first.
    int shownLevel_ = 0;
    bool animating_ = false;
    std::deque<double> queue_;
};

}  // namespace lumi
