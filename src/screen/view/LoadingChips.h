#pragma once

#include <memory>
#include <vector>

namespace lumi {

class DisplayObject;

// The row of chips on the loading screen, lit from the left as loading goes on.
//
// Chip i of n (from 0) lights once the progress is above i / (n - 1) and stays lit until the
// next reset, so a progress that falls back darkens nothing. The last chip would need more
// than the whole and never lights; a row of one chip never lights at all.
class LoadingChips {
public:
    // The chips in their order, all left as they are until the next progress or reset.
    void setChips(std::vector<std::shared_ptr<DisplayObject>> chips) { chips_ = std::move(chips); }
    const std::vector<std::shared_ptr<DisplayObject>>& chips() const { return chips_; }

    double progress() const { return progress_; }
    // Not a number counts as 0; anything else is clamped to [0, 1].
    void setProgress(double value);
    // Progress 0 and every chip dark.
    void reset();

private:
    std::vector<std::shared_ptr<DisplayObject>> chips_;
    double progress_ = 0;
};

}  // namespace lumi
