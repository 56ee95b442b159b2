// The drum reel's operations on single cells of the landed window: insert, hide, replace,
// animate, and the rebuild for another symbol set. All of them work on the active reel set.
#include <algorithm>
#include <cmath>

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/TweenClock.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/AnimationUtil.h"
#include "slots/dataModel/spec/Symbol.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/DrumReel.h"

namespace lumi {

namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Puts an object into one cell of the landed window and keeps four records in step: the objects by
// strip index, the strip's name, the container's children and the list of visible symbols. Leaving
// one out would let a later lay-out bring the old symbol back or lose track of the new one.
void DrumReel::insertSymbolAtPosition(const std::shared_ptr<BaseSymbol>& symbol, int32_t reelIndex, int32_t row,
                                      double fadeSeconds) {
    ReelRenderData* data = active(reelIndex);
    if (!symbol || !data || data->symbols.empty()) return;
    const auto length = static_cast<int32_t>(data->symbols.size());
    const int32_t w = whole(data->offset);
    const double fraction = data->offset - w;
    // The row counts from the top of the window, so with offset 38 on a strip of 40, row 3 is
    // strip index 1.
    const int32_t k = wrap(int64_t{w} + row, length);
    const auto container = getClipContainer(reelSetIndex_, reelIndex);
    int childIndex = -1;
    if (auto it = data->displayObjects.find(k); it != data->displayObjects.end()) {
        const std::shared_ptr<BaseSymbol> old = it->second;
        // An object inserted over itself must not go back to the pool, since it stays in use.
        if (old && old != symbol) {
            // The depth is read while the old object is still in the container, so that the new
            // one can take its place between the same neighbours.
            if (const DisplayObjectContainer* parent = old->parentPointer(); parent && parent == container.get())
                childIndex = parent->getChildIndex(old.get());
            returnSymbolDisplayObject(old);
        }
        data->displayObjects.erase(it);
    }
    store(*data, k, symbol);
    setSymbolPosition(*symbol, reelSetIndex_, reelIndex, row, fraction);
    symbol->reelIndex = reelIndex;
    symbol->symbolIndex = k;
    symbol->rowIndex = row;
    if (fadeSeconds > 0) {
        symbol->setAlpha(0);
        fadeAlpha(symbol, fadeSeconds, 1);
    }
    // Later lay-outs keep the object until the strip is restored. A strip that still counted
    // as restored would never be restored again, and the name would spin on with the reel.
    data->symbols[static_cast<std::size_t>(k)] = symbol->name();
    data->restored = false;
    if (container) {
        if (symbol->parentPointer() != container.get()) symbol->removeFromParent();
        // Returning the old object or detaching the new one may have shortened the container, so
        // the remembered index is checked again; if it no longer fits, the symbol goes on top.
        if (childIndex >= 0 && childIndex <= container->numChildren()) {
            container->addChildAt(symbol, childIndex);
        } else {
            container->addChild(symbol);
        }
    }
    if (reelIndex < static_cast<int32_t>(visibleSymbols_.size())) {
        auto& visible = visibleSymbols_[static_cast<std::size_t>(reelIndex)];
        // Slot 0 holds the row above the window, so row -1 goes to slot 0 and row 0 to slot 1.
        if (row >= -1 && row + 1 < static_cast<int32_t>(visible.size())) visible[static_cast<std::size_t>(row + 1)] = symbol;
    }
}

// Takes the window's symbols out of the reel's records first and fades them afterwards, so that
// the reel no longer handles an object that is on its way back to the pool. The strip's names stay
// as they are.
void DrumReel::hideSymbolsOnReel(int32_t reelIndex, double seconds) {
    ReelRenderData* data = active(reelIndex);
    if (!data || reelIndex >= static_cast<int32_t>(visibleSymbols_.size())) return;
    auto& visible = visibleSymbols_[static_cast<std::size_t>(reelIndex)];
    for (int32_t row = 0; row < columnHeight(reelIndex) && row + 1 < static_cast<int32_t>(visible.size()); ++row) {
        // A copy, not a reference: the slot is emptied below while the object is still needed.
        const std::shared_ptr<BaseSymbol> symbol = visible[static_cast<std::size_t>(row + 1)];
        if (!symbol) continue;
        // The entry is erased only if it still holds this very object; another one may have taken
        // the index since.
        if (auto it = data->displayObjects.find(symbol->symbolIndex);
            it != data->displayObjects.end() && it->second == symbol)
            data->displayObjects.erase(it);
        visible[static_cast<std::size_t>(row + 1)] = nullptr;
        // A fade that could never end (no time, or not a number) ends at once.
        if (!(seconds > 0)) {
            symbolFadeComplete(symbol);
            continue;
        }
        const std::weak_ptr<ReelEngine> weak = weak_from_this();
        // The callback keeps the symbol alive through the fade but not the engine. If the engine
        // is gone by then, the symbol is simply released.
        fadeAlpha(symbol, seconds, 0, [weak, symbol] {
            if (const auto engine = std::static_pointer_cast<DrumReel>(weak.lock())) engine->symbolFadeComplete(symbol);
        });
    }
}

// The alpha is set back because the fade left the object at 0, and it would be invisible when the
// pool hands it out again.
void DrumReel::symbolFadeComplete(const std::shared_ptr<BaseSymbol>& symbol) {
    if (!symbol) return;
    returnSymbolDisplayObject(symbol);
    symbol->setAlpha(1);
}

// Calls visit with reel, row and strip index for each window row; a reelIndex of -1 means all
// reels. At offset 38 on a strip of 40, three rows give the indices 38, 39 and 0. Reels without
// data or symbols are passed over.
void DrumReel::forEachWindowEntry(int32_t reelIndex, const std::function<void(int32_t, int32_t, int32_t)>& visit) {
    const int32_t first = reelIndex == -1 ? 0 : reelIndex;
    const int32_t last = reelIndex == -1 ? numReels() - 1 : reelIndex;
    for (int32_t reel = first; reel <= last; ++reel) {
        const ReelRenderData* data = active(reel);
        if (!data || data->symbols.empty()) continue;
        const auto length = static_cast<int32_t>(data->symbols.size());
        const int32_t w = whole(data->offset);
        for (int32_t row = 0; row < columnHeight(reel); ++row) visit(reel, row, wrap(int64_t{w} + row, length));
    }
}

// Each matching cell is given its own object, and insertSymbolAtPosition also writes the name into
// the strip, so the change lasts until the strip is restored.
void DrumReel::replaceVisibleSymbol(const std::shared_ptr<Symbol>& oldSymbol, const std::shared_ptr<Symbol>& newSymbol,
                                    int32_t reelIndex) {
    if (!oldSymbol || !newSymbol) return;
    forEachWindowEntry(reelIndex, [&](int32_t reel, int32_t row, int32_t k) {
        // The strip's name decides, not the object on screen (which may be a substitute).
        if (active(reel)->symbols[static_cast<std::size_t>(k)] != oldSymbol->name) return;
        // If no object can be had for the new name, the cell keeps its old symbol.
        if (auto symbol = getSymbolDisplayObject(newSymbol->name, reel)) insertSymbolAtPosition(symbol, reel, row, 0);
    });
}

// Names are compared with the strip's entries, whereas animateVisibleSymbolsByNameAndRow compares
// them with the objects on screen. The two can differ where a substitute is shown.
void DrumReel::animateVisibleSymbolsByName(const std::vector<std::string>& names, const std::string& animation,
                                           int32_t reelIndex, std::optional<std::string> skin) {
    // The view points into the skin parameter, which lives until this method returns.
    std::optional<std::string_view> skinName;
    if (skin) skinName = *skin;
    forEachWindowEntry(reelIndex, [&](int32_t reel, int32_t, int32_t k) {
        const ReelRenderData& data = *active(reel);
        if (!listed(names, data.symbols[static_cast<std::size_t>(k)])) return;
        const auto it = data.displayObjects.find(k);
        // Not recorded: the pool stops it when it hands the object out again.
        if (it != data.displayObjects.end() && it->second)
            AnimationUtil::animate(it->second, animation, {}, false, false, skinName, false);
    });
}

// A row of -1 takes in every row of the window. The sound is started once per matching symbol, so
// three matches start it three times.
void DrumReel::animateVisibleSymbolsByNameAndRow(const std::vector<std::string>& names, const std::string& animation,
                                                 int32_t row, const std::string& sound) {
    for (int32_t reel = 0; reel < numReels(); ++reel) {
        for (int32_t r = 0; r < columnHeight(reel); ++r) {
            if (row != -1 && r != row) continue;
            const auto symbol = getVisibleSymbolDisplayObject(reel, r);
            if (!symbol || !listed(names, symbol->name())) continue;
            AnimationUtil::animate(symbol, animation);
            if (!sound.empty() && soundManager_) soundManager_->play(sound);
        }
    }
}

// Exchanges the object on screen for one that already carries the reelIndex and symbolIndex of its
// target. Unlike insertSymbolAtPosition it leaves the strip's name and the restored flag alone.
void DrumReel::replaceVisibleSymbolDisplayObject(const std::shared_ptr<BaseSymbol>& symbol,
                                                 std::optional<int32_t> reelIndexOverride) {
    if (!symbol) return;
    const int32_t reel = symbol->reelIndex;
    ReelRenderData* data = active(reel);
    if (!data || reel >= static_cast<int32_t>(visibleSymbols_.size())) return;
    auto& visible = visibleSymbols_[static_cast<std::size_t>(reel)];
    // The search goes by strip index and not by row, so the caller need not know where in the
    // window the symbol stands.
    const auto at = std::find_if(visible.begin(), visible.end(), [&symbol](const std::shared_ptr<BaseSymbol>& s) {
        return s && s->symbolIndex == symbol->symbolIndex;
    });
    // The reel must show an object of that strip index; without one nothing changes.
    if (at == visible.end() || *at == symbol) return;
    // Keeps the old object alive and reachable after its slot is overwritten; its parent, position
    // and index are still needed.
    const std::shared_ptr<BaseSymbol> old = *at;
    *at = symbol;
    data->displayObjects[old->symbolIndex] = symbol;
    if (const auto parent = old->parent()) {
        // Detaching comes before the old object's index is read: if both share a parent, the
        // removal can shift that index.
        symbol->removeFromParent();
        parent->addChildAt(symbol, std::min(parent->getChildIndex(old.get()), parent->numChildren()));
    }
    symbol->setPosition(old->x(), old->y());
    // Set before the object is returned, so that it already has the new reel index when the pool
    // receives it. KEEP_REEL_INDEX counts as no override.
    if (reelIndexOverride && *reelIndexOverride != KEEP_REEL_INDEX) old->reelIndex = *reelIndexOverride;
    returnSymbolDisplayObject(old);
}

// Gives the rows from one above the window down to the padding below it fresh objects, without
// moving the reels. The strip's present names are used, including those written by inserts or a
// landing.
void DrumReel::forceRefreshReels() {
    const int32_t count = std::min(numReels(), static_cast<int32_t>(visibleSymbols_.size()));
    for (int32_t reel = 0; reel < count; ++reel) {
        ReelRenderData* data = active(reel);
        if (!data || data->symbols.empty()) continue;
        auto& visible = visibleSymbols_[static_cast<std::size_t>(reel)];
        const auto length = static_cast<int32_t>(data->symbols.size());
        const int32_t w = whole(data->offset);
        // The part of a cell by which the reel is off its whole index; passing it on keeps the
        // fresh symbols aligned with a reel caught between two cells.
        const double fraction = data->offset - w;
        for (int32_t r = -1; r < columnHeight(reel) + visibleRowCountPadding; ++r) {
            const int32_t k = wrap(int64_t{w} + r, length);
            const std::string& entry = data->symbols[static_cast<std::size_t>(k)];
            if (entry.empty()) continue;
            // Fetched before the old object is returned, so the pool cannot hand back the one
            // being replaced. Where none is available, the old object stays.
            std::shared_ptr<BaseSymbol> symbol = getSymbolDisplayObject(entry, reel);
            if (!symbol) continue;
            if (auto it = data->displayObjects.find(k); it != data->displayObjects.end()) {
                returnSymbolDisplayObject(it->second);
                it->second = symbol;
            } else {
                store(*data, k, symbol);
            }
            setSymbolPosition(*symbol, reelSetIndex_, reel, r, fraction);
            // The reel index must be set before the symbol is added to the clip container, because
            // MultipleDrumReel chooses the container by it.
            symbol->reelIndex = reel;
            symbol->symbolIndex = k;
            symbol->rowIndex = r;
            if (!symbol->parentPointer()) addChildToClipContainer(reelSetIndex_, symbol);
            if (r + 1 < static_cast<int32_t>(visible.size())) visible[static_cast<std::size_t>(r + 1)] = symbol;
        }
    }
    sortClipContainer(reelSetIndex_);
}

// Copies the offset alone. The target's stop and its symbols on screen stay as they are until
// something lays the reel out again.
void DrumReel::matchReelOffsets(int32_t reelSetIndex, int32_t source, int32_t target) {
    const ReelRenderData* from = reelData(reelSetIndex, source);
    ReelRenderData* to = reelData(reelSetIndex, target);
    if (from && to) to->offset = from->offset;
}

void DrumReel::giveWild() {}

// With clearCurrentSymbols set, drops the active set's objects and builds new ones from the
// strips; otherwise the base class's work is all that happens.
void DrumReel::onSymbolSet(bool clearCurrentSymbols) {
    ReelEngine::onSymbolSet(clearCurrentSymbols);
    if (!clearCurrentSymbols) return;
    if (reelSetIndex_ >= 0 && reelSetIndex_ < static_cast<int32_t>(reels_.size()))
        for (auto& data : reels_[static_cast<std::size_t>(reelSetIndex_)])
            if (data) data->dispose();
    const std::size_t count = visibleSymbols_.size();
    // An object can be held both by the render data and by this list, so those already disposed of
    // above are skipped.
    for (auto& visible : visibleSymbols_)
        for (auto& symbol : visible)
            if (symbol && !symbol->isDisposed()) symbol->removeFromParent(Dispose::Yes);
    visibleSymbols_.clear();
    visibleSymbols_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto reel = static_cast<int32_t>(i);
        // One slot more than height and padding, for the row above the window: 3 rows with padding
        // 2 make 6 slots, for rows -1 to 4. updateReel then fills them.
        visibleSymbols_[i].assign(static_cast<std::size_t>(std::max(0, columnHeight(reel) + visibleRowCountPadding + 1)),
                                  nullptr);
        updateReel(reelSetIndex_, reel);
    }
    // Fresh objects come on top in row order; the depth order is restored as after any rebuild.
    sortClipContainer(reelSetIndex_);
}

}  // namespace lumi
