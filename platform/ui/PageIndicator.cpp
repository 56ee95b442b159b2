/*
 * Draws a row or column of page symbols and turns a tap into a page selection. Setters only record
 * state and invalidate; draw() does the building and placing. The stale_ flag separates the two
 * kinds of change: when it is set the symbols are made afresh, otherwise the existing ones are
 * just laid out again. draw() also records in slots_ where each symbol's share of the row begins,
 * and onTouch() reads those positions to find the page, so taps follow the last layout drawn.
 */
#include "platform/ui/PageIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/ui/ExclusiveTouch.h"
#include "platform/ui/KitReport.h"

namespace lumi::ui {

StyleClass& PageIndicator::globalStyles() {
    static StyleClass styles("PageIndicator", nullptr);
    return styles;
}

PageIndicator::PageIndicator() {
    // Listens to itself, so the listener dies with it.
    addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) { onTouch(e); });
}

PageIndicator::~PageIndicator() = default;

// The count is stored before the selection is set again, so the old index is clamped against the
// new count. With 5 pages and index 4, a count of 3 moves the selection to 2 and dispatches
// "change"; an index that still fits dispatches nothing.
void PageIndicator::setPageCount(int count) {
    if (refusesWrites() || count == pageCount_) return;
    if (count < 0) {
        KitReport::warning("A page indicator cannot show " + std::to_string(count) + " pages; the count is kept");
        return;
    }
    pageCount_ = count;
    stale_ = true;
    invalidate(Invalidation::DATA);
    setSelectedIndex(selectedIndex_);
}

void PageIndicator::setSelectedIndex(int index) {
    if (refusesWrites()) return;
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs a lower
    // bound that is not above the upper one.
    index = std::clamp(index, 0, std::max(0, pageCount_ - 1));
    if (index == selectedIndex_) return;
    selectedIndex_ = index;
    // The selected symbol comes from another factory, so moving the selection needs new symbols,
    // not just a new layout. The state is complete before the event goes out, so a listener reads
    // the new index.
    stale_ = true;
    invalidate(Invalidation::SELECTED);
    dispatchEventWith(Event::CHANGE);
}

void PageIndicator::setNormalSymbolFactory(SymbolFactory factory) {
    if (refusesWrites()) return;
    normalFactory_ = std::move(factory);
    stale_ = true;
    invalidate(Invalidation::STYLES);
}

void PageIndicator::setSelectedSymbolFactory(SymbolFactory factory) {
    if (refusesWrites()) return;
    selectedFactory_ = std::move(factory);
    stale_ = true;
    invalidate(Invalidation::STYLES);
}

void PageIndicator::setDirection(Direction direction) {
    if (refusesWrites() || direction == direction_) return;
    direction_ = direction;
    invalidate(Invalidation::LAYOUT);
}

// NaN equals nothing, so it passes the equality test and is caught by the finite check; one NaN
// gap would spoil every position after the first symbol.
void PageIndicator::setGap(double gap) {
    if (refusesWrites() || gap == gap_) return;
    if (!std::isfinite(gap)) {
        KitReport::warning("A page indicator's gap must be a finite number; the gap is kept");
        return;
    }
    gap_ = gap;
    invalidate(Invalidation::LAYOUT);
}

void PageIndicator::redraw() {
    if (refusesWrites()) return;
    stale_ = true;
    invalidate(Invalidation::ALL);
    validate();
}

// The symbol stays null when no factory is set or the factory gives none, and the plain quad then
// stands in, so callers can use the result unchecked.
std::shared_ptr<DisplayObject> PageIndicator::make(bool selected) {
    const SymbolFactory& factory = selected ? selectedFactory_ : normalFactory_;
    std::shared_ptr<DisplayObject> symbol;
    if (factory) UncaughtErrors::runGuarded([&] { symbol = factory(); });
    if (!symbol) symbol = std::make_shared<Quad>(10, 10, selected ? 0xFFFFFF : 0x808080);
    return symbol;
}

// Symbols are disposed here, not reused, so a factory has to hand out a new object on each call.
void PageIndicator::clearSymbols() {
    for (auto& symbol : symbols_) symbol->removeFromParent(Dispose::Yes);
    symbols_.clear();
}

void PageIndicator::draw() {
    if (stale_) {
        // Cleared before the factories run, so a setter called from inside one can mark the
        // symbols stale again for a later draw.
        stale_ = false;
        clearSymbols();
        for (int i = 0; i < pageCount_; ++i) {
            auto symbol = make(i == selectedIndex_);
            addChild(symbol);
            symbols_.push_back(std::move(symbol));
        }
    }
    const bool horizontal = direction_ == Direction::Horizontal;
    // Validates a control first so that its size is current. across() does not, and relies on
    // along() having been called for the same symbol before it.
    auto along = [&](DisplayObject& s) {
        if (auto* c = dynamic_cast<Control*>(&s)) c->validate();
        return std::abs(horizontal ? s.width() : s.height());
    };
    auto across = [&](DisplayObject& s) { return std::abs(horizontal ? s.height() : s.width()); };
    double length = 0, thickness = 0;
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
        // The gap counts only between symbols: three symbols of 10 with a gap of 5 give 10 + 15 +
        // 15 = 40.
        length += along(*symbols_[i]) + (i > 0 ? gap_ : 0);
        thickness = std::max(thickness, across(*symbols_[i]));
    }
    saveMeasurements(horizontal ? length : thickness, horizontal ? thickness : length);
    const double room = horizontal ? actualWidth() : actualHeight();
    const double roomAcross = horizontal ? actualHeight() : actualWidth();
    // A row of 40 in a room of 100 starts at 30. A row longer than the room starts at 0 and runs
    // over the far end.
    double at = std::max(0.0, (room - length) / 2);
    slots_.clear();
    for (auto& symbol : symbols_) {
        const double a = along(*symbol), c = across(*symbol);
        const double crossAt = (roomAcross - c) / 2;
        // Each slot starts half a gap before its symbol. With the row starting at 30, symbols of
        // 10 and a gap of 5, the slots begin at 27.5, 42.5 and 57.5.
        slots_.push_back(at - gap_ / 2);
        if (horizontal) {
            symbol->setPosition(at, crossAt);
        } else {
            symbol->setPosition(crossAt, at);
        }
        at += a + gap_;
    }
}

// Follows one touch at a time by its id, from its beginning to its end; touches that begin
// meanwhile are ignored. The place where the finger lifts decides the page, not where it went
// down.
void PageIndicator::onTouch(TouchEvent& event) {
    if (!isEnabled()) return;
    if (touchId_ < 0) {
        if (auto began = event.getTouch(this, TouchPhase::Began)) touchId_ = began->id();
        return;
    }
    const Touch* touch = nullptr;
    for (const auto& t : event.touches())
        if (t.id() == touchId_) touch = &t;
    if (!touch || touch->phase() != TouchPhase::Ended) return;
    // The id is freed before the checks below, so a touch that ends up selecting nothing still
    // lets the next one begin.
    touchId_ = -1;
    Stage* stage = stagePointer();
    if (!stage || ExclusiveTouch::forStage(*stage)->getClaim(touch->id())) return;
    const Point p = touch->location(this);
    if (!Rectangle{0, 0, actualWidth(), actualHeight()}.contains(p) || slots_.empty()) return;
    const double a = direction_ == Direction::Horizontal ? p.x : p.y;
    // The last slot that begins at or before the touch wins: with slots at 27.5, 42.5 and 57.5, a
    // touch at 45 gives page 1. Anything before the second slot is page 0, and anything past the
    // last slot's start is the last page.
    int page = 0;
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (a >= slots_[i]) page = static_cast<int>(i);
    setSelectedIndex(page);
}

// Symbols are not asked, so a button used as a symbol does not become the touch's target in the
// indicator's place.
std::shared_ptr<DisplayObject> PageIndicator::hitTest(const Point& local) {
    if (!visible() || !touchable() || isDisposed() || !hitTestMask(local)) return nullptr;
    if (!Rectangle{0, 0, actualWidth(), actualHeight()}.contains(local)) return nullptr;
    return sharedFromThis();
}

void PageIndicator::dispose() {
    if (isDisposed()) return;
    symbols_.clear();
    Control::dispose();
}

}  // namespace lumi::ui
