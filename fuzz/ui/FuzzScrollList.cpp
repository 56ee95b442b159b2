// A list (a scroller over a collection with recycled renderers of several factory ids) driven
// by any sequence of touches, frames of any length, positions, durations and page sizes of any
// value (NaN and infinities among them), collection edits at any index, policy and paging
// changes and a disposal at any moment: nothing crashes, leaks or reads freed memory, and once
// the finger is up every motion ends within a bounded time.
//
// The input is a stream of steps, each an operation byte followed by the bytes it reads; a
// number is read as 8 bytes (any double, NaN and infinities included) or as one byte (a small
// count or index).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/LayoutGroupListItemRenderer.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"

using namespace lumi;
using namespace lumi::ui;

namespace {

class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    double number() {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = bits << 8 | byte();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class Row : public LayoutGroupListItemRenderer {
public:
    explicit Row(double size) : size_(size) {}

protected:
    void onSetup() override { addChild(std::make_shared<Quad>(size_, size_)); }
    void onDataChange(const std::optional<Value>& item) override {
        // A hook that edits the list it belongs to now and then.
        if (item && item->asInteger() == 13) {
            if (auto list = owner()) list->setSelectedIndex(-1);
        }
    }

private:
    double size_;
};

void frame(Stage& stage, double seconds) {
    stage.touchProcessor().advanceTime(seconds);
    stage.broadcastEnterFrame(seconds);
    stage.dispatchEventWith(Stage::VALIDATE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Reader in(data, size);
    auto stage = std::make_shared<Stage>(800, 600);
    auto list = std::make_shared<List>();
    list->setSize(300, 400);
    auto collection = std::make_shared<ListCollection>();
    for (int i = 0; i < 30; ++i) collection->addItem(Value(i));
    list->setDataProvider(collection);
    list->setItemRendererFactory([] { return std::make_shared<Row>(50); });
    list->setItemRendererFactoryWithID("wide", [] { return std::make_shared<Row>(120); });
    list->setFactoryIDFunction([](const Value& item, int index) -> std::string {
        const int64_t n = item.asInteger().value_or(index);
        return n % 3 == 0 ? "wide" : n % 3 == 1 ? "missing" : "";
    });
    stage->addChild(list);
    bool down = false;
    bool disposed = false;
    double x = 150, y = 200;
    int steps = 0;
    while (in.more() && steps++ < 400 && !disposed) {
        switch (in.byte() % 16) {
            case 0:
            case 1:
            case 2: {
                const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
                const TouchPhase phase = phases[in.byte() % 3];
                x = std::fmod(std::abs(in.number()), 1000);
                y = std::fmod(std::abs(in.number()), 1000);
                if (!std::isfinite(x)) x = 0;
                if (!std::isfinite(y)) y = 0;
                stage->touchProcessor().enqueue(1, phase, x, y);
                down = phase != TouchPhase::Ended && (down || phase == TouchPhase::Began);
                break;
            }
            case 3: frame(*stage, (1 + in.byte() % 8) / 240.0); break;
            case 4: list->setVerticalScrollPosition(in.number()); break;
            case 5: {
                const double h = in.number(), v = in.number();
                // Durations refused (NaN, infinite, negative) and given; a finite one of any
                // length would be a motion the caller asked to last that long.
                const double durations[] = {std::nan(""), INFINITY, -1, 0, 0.25, 0.5, 2};
                const uint8_t pick = in.byte();
                list->scrollToPosition(h, v, pick % 8 == 7 ? std::nullopt : std::optional<double>(durations[pick % 8]));
                break;
            }
            case 6: {
                const int h = static_cast<int8_t>(in.byte()), v = static_cast<int8_t>(in.byte());
                list->scrollToPageIndex(h, v, in.byte() % 2 ? std::optional<double>((in.byte() % 8) / 8.0) : std::nullopt);
                break;
            }
            case 7: list->setPageHeight(in.number()); break;
            case 8: {
                const int index = static_cast<int8_t>(in.byte());
                switch (in.byte() % 4) {
                    case 0: (void)collection->addItemAt(Value(index), index); break;
                    case 1: (void)collection->removeItemAt(index); break;
                    case 2: (void)collection->updateItemAt(index); break;
                    default: collection->updateAll(); break;
                }
                break;
            }
            case 9: {
                std::vector<Value> items;
                for (int i = in.byte() % 64; i > 0; --i) items.emplace_back(i);
                collection->setData(std::move(items));
                break;
            }
            case 10: {
                const uint8_t b = in.byte();
                list->setSnapToPages(b & 1);
                list->setHasElasticEdges(b & 2);
                list->setClipContent(b & 4);
                if (b & 8) list->setLayout(std::make_shared<HorizontalLayout>());
                if (b & 16) list->setLayout(nullptr);
                break;
            }
            case 11: {
                const ScrollPolicy policies[] = {ScrollPolicy::Auto, ScrollPolicy::On, ScrollPolicy::Off};
                list->setVerticalScrollPolicy(policies[in.byte() % 3]);
                list->setHorizontalScrollPolicy(policies[in.byte() % 3]);
                break;
            }
            case 12:
                if (in.byte() % 4 == 0) {
                    list->removeFromParent(Dispose::Yes);
                    disposed = true;
                }
                break;
            case 13: list->setMinVerticalScrollPosition(in.number()); break;
            case 14: list->setSelectedIndex(static_cast<int8_t>(in.byte())); break;
            default: list->setDecelerationRate(0.9 + (in.byte() % 100) / 1000.0); break;
        }
    }
    if (down) stage->touchProcessor().enqueue(1, TouchPhase::Ended, x, y);
    // Every throw, snap and animated scroll ends: the slowest throw that these inputs can make
    // lasts well under 30 seconds.
    for (int i = 0; i < 1800; ++i) frame(*stage, 1.0 / 60);
    if (!disposed && list->isScrolling()) std::abort();
    if (!disposed && !(std::isfinite(list->verticalScrollPosition()) && std::isfinite(list->horizontalScrollPosition())))
        std::abort();
    return 0;
}
