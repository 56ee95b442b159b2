/*
 * Flies chips across the stage with a pool of elements taken from the layout. Once the layout is
 * complete the elements are collected, and flights are then handed to them in turn. A flight to
 * the controls first finds a target, then runs as an ordinary flight whose hits bounce the target
 * and start its count. Completions run even when there is nothing to fly, because callers may have
 * work waiting on them. One view may be live at a time, tracked by a static pointer that does not
 * own it.
 */
#include "lobby/view/ChipSpinView.h"

#include <utility>

#include "core/error/ErrorReporting.h"
#include "core/view/ChipSpinTarget.h"
#include "lobby/layout/extensions/ChipSpin.h"
#include "platform/display/DisplayObject.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "screen/view/ViewControls.h"

namespace lumi {

ChipSpinView* ChipSpinView::live_ = nullptr;

ChipSpinView::ChipSpinView() {
    // Thrown before the pointer is set, so the view already live stays registered.
    if (live_) throw Error(SINGLETON_ERROR, 0, "Error");
    live_ = this;
    setName(NAME);
    // It loads at start-up behind the loading screen, with no spinner of its own, and chips
    // never take a touch from the screens beneath.
    _showActivity = false;
    setTouchable(false);
}

ChipSpinView::~ChipSpinView() {
    // The test matters because disposal may have cleared the pointer already and a newer view may
    // have taken it.
    if (live_ == this) live_ = nullptr;
}

std::shared_ptr<ChipSpinView> ChipSpinView::instance() {
    return live_ ? std::static_pointer_cast<ChipSpinView>(live_->sharedFromThis()) : nullptr;
}

void ChipSpinView::onDispose() {
    if (live_ == this) live_ = nullptr;
    // Clears the shared interface only if it still points at this view, so a replacement is left
    // in place.
    if (IChipSpinView::instance().get() == static_cast<IChipSpinView*>(this)) IChipSpinView::setInstance({});
    elements_.clear();
    BaseLayoutView::onDispose();
}

void ChipSpinView::layoutComplete() {
    // The base class goes first, since the control group is read from the finished layout.
    // Clearing the pool lets a second completion rebuild it without duplicates.
    BaseLayoutView::layoutComplete();
    elements_.clear();
    const auto self = std::static_pointer_cast<ChipSpinView>(sharedFromThis());
    const int count = getControlGroupLength(GROUP);
    for (int i = 0; i < count; ++i) {
        auto element = std::dynamic_pointer_cast<ChipSpin>(getControlFromGroup(GROUP, i, true));
        // Controls of another type in the group are passed over, so the pool can be smaller than
        // the group.
        if (!element) continue;
        element->setChipSpinView(self);
        elements_.push_back(std::move(element));
    }
    next_ = 0;
}

void ChipSpinView::playTo(const Point& start, const Point& end, double duration, Completion onHit,
                          Completion onComplete) {
    if (elements_.empty()) {
        // Before the layout is complete there is nothing to fly with yet; after, a layout
        // without elements is a fault of the bundle.
        if (isLoaded() && !reportedEmpty_) {
            reportedEmpty_ = true;
            ErrorReporting::current().reportClientError("ChipSpinView", NO_ELEMENTS, std::nullopt, std::nullopt,
                                                        Value::null());
        }
        // Run under a guard, so that an error thrown by the callback goes to the uncaught-error
        // handling instead of the caller.
        if (onComplete) UncaughtErrors::runGuarded([&] { onComplete(); });
        return;
    }
    // Copied, so the element stays alive during the call even if a callback empties the pool.
    const auto element = elements_[static_cast<std::size_t>(next_)];
    // Takes the elements in rotation: with three, the flights use 0, 1, 2 and then 0 again. The
    // empty case has returned above, so the division is by at least one.
    next_ = (next_ + 1) % static_cast<int>(elements_.size());
    // Start and end come in stage coordinates and are converted to the element's own.
    element->play(element->globalToLocal(start), element->globalToLocal(end), duration, std::move(onHit),
                  std::move(onComplete));
}

void ChipSpinView::playToControls(double newTotal, const Point& start, Completion completion) {
    const ChipSpinTarget::Ref target = ChipSpinTarget::first();
    const auto* bar = target.get();
    const auto aim = bar ? bar->chipSpinTarget() : nullptr;
    // With no bar, or a bar without a target, there is nowhere to aim, so the completion runs at
    // once and no count-up starts.
    if (!aim) {
        if (completion) UncaughtErrors::runGuarded([&] { completion(); });
        return;
    }
    // On the heap, because the hit callback may be copied and the copies must share one flag.
    auto counted = std::make_shared<bool>(false);
    auto hit = [target, counted, newTotal] {
        // Looked up again at each hit, since the bar can disappear while chips are in the air.
        auto* landedOn = target.get();
        if (!landedOn) return;
        landedOn->playChipBounce();
        if (*counted) return;
        *counted = true;
        // Started by the first hit only; later hits just bounce the bar and do not restart the
        // count.
        landedOn->bangUpChips(newTotal, CONTROLS_DURATION);
    };
    playTo(start, aim->localToGlobal(Point{0, 0}), CONTROLS_DURATION, std::move(hit), std::move(completion));
}

}  // namespace lumi
