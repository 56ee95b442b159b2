#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Direction.h"

namespace lumi {
class TouchEvent;
}

namespace lumi::ui {

// One symbol per page in a row (or a column), the selected page's symbol from its own factory
// (none: small plain quads, grey and white). The row is as long as its symbols and the gaps
// between them; a larger indicator centres it.
//
// The selection stays within the pages (0 when there are none): a page count below it clamps
// it. A tap on the indicator selects the page of the symbol touched (its slot reaches half a
// gap to each side); a touch that another control claimed selects nothing. Every change of
// the selection, in code or by a tap, dispatches "change". redraw() makes the symbols afresh
// at once (after a factory's art changed).
class PageIndicator : public Control {
public:
    using SymbolFactory = std::function<std::shared_ptr<DisplayObject>()>;

    PageIndicator();
    ~PageIndicator() override;

    int pageCount() const { return pageCount_; }
    // A negative count is refused with a report.
    void setPageCount(int count);
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    const SymbolFactory& normalSymbolFactory() const { return normalFactory_; }
    void setNormalSymbolFactory(SymbolFactory factory);
    const SymbolFactory& selectedSymbolFactory() const { return selectedFactory_; }
    void setSelectedSymbolFactory(SymbolFactory factory);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    double gap() const { return gap_; }
    void setGap(double gap);

    void redraw();
    // The symbols shown, in page order.
    const std::vector<std::shared_ptr<DisplayObject>>& symbols() const { return symbols_; }

    // The indicator itself wherever its rectangle is hit: a touch between two symbols counts.
    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;
    void dispose() override;

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;

private:
    void onTouch(TouchEvent& event);
    std::shared_ptr<DisplayObject> make(bool selected);
    void clearSymbols();

    int pageCount_ = 1;
    int selectedIndex_ = 0;
    SymbolFactory normalFactory_;
    SymbolFactory selectedFactory_;
    Direction direction_ = Direction::Horizontal;
    double gap_ = 0;
    bool stale_ = true;
    std::vector<std::shared_ptr<DisplayObject>> symbols_;
    // Where each symbol's slot begins along the row, and where the last one ends.
    std::vector<double> slots_;
    int touchId_ = -1;
};

}  // namespace lumi::ui
