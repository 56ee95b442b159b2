#pragma once

#include <functional>
#include <memory>

#include "platform/geom/Point.h"

namespace lumi {

// The chips-flying effect as the screens that hand out chips see it. Its view lives on
// "overlay" from start-up on and belongs to a later library; core reaches it through the one
// instance that library registers.
class IChipSpinView {
public:
    using Completion = std::function<void()>;

    virtual ~IChipSpinView() = default;

    // Flies chips from `start` (stage coordinates) to the chip counter of the HUD that is
    // present, whose balance counts up to `newTotal` as the first chip arrives; `completion`
    // runs when the flight ends, or at once when no HUD is present.
    virtual void playToControls(double newTotal, const Point& start, Completion completion) = 0;

    // The one chip-spin view, or none. Held weakly: a view that is gone is none.
    static std::shared_ptr<IChipSpinView> instance();
    static void setInstance(std::weak_ptr<IChipSpinView> view);
};

}  // namespace lumi
