// The drum reel's construction, set-up, reel sets, lay-out and cells. Its motion and landing
// are in DrumReelMotion.cpp, its spin and stop sequence in DrumReelStops.cpp.
#include "slots/util/DrumReel.h"

#include <algorithm>
#include <cmath>

#include "core/record/RecordClass.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "platform/clock/DelayedCall.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/random/Random.h"
#include "slots/dataModel/spec/Reel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/Symbol.h"
#include "slots/util/BaseSymbol.h"

namespace lumi {

const ClassInfo& DrumReel::classInfo() {
    using D = DrumReel;
    // Built on the first call and shared by all drum reels. It extends the engine's description
    // with the reel's speed, acceleration and delay settings, so these can be reached by name.
    static const ClassInfo info = RecordClass<D>("util.DrumReel")
                                      .extends<ReelEngine>()
                                      .field("maxSpeed", &D::maxSpeed)
                                      .field("anticipationSpeed", &D::anticipationSpeed)
                                      .field("acceleration", &D::acceleration)
                                      .field("deceleration", &D::deceleration)
                                      .field("anticipationDeceleration", &D::anticipationDeceleration)
                                      .field("cockbackAcceleration", &D::cockbackAcceleration)
                                      .field("msDelaysBeforeReelStarts", &D::msDelaysBeforeReelStarts)
                                      .field("msAnticipationDelay", &D::msAnticipationDelay)
                                      .build();
    return info;
}

DrumReel::DrumReel(SymbolFactory symbolClass) : ReelEngine(std::move(symbolClass)) {}

DrumReel::~DrumReel() = default;

// Falls back to 1 for a reel outside the list, and so for every reel while no directions have been
// drawn.
int32_t DrumReel::reelDirection(int32_t reel) const {
    return reel >= 0 && reel < static_cast<int32_t>(reelsDirection_.size()) ? reelsDirection_[reel] : 1;
}

// Null when either index is out of range, which callers test for. The pointer is not owned: it
// ends when reels_ is rebuilt or cleared.
ReelRenderData* DrumReel::reelData(int32_t reelSetIndex, int32_t reel) {
    if (reelSetIndex < 0 || reelSetIndex >= static_cast<int32_t>(reels_.size())) return nullptr;
    const Records& set = reels_[reelSetIndex];
    return reel >= 0 && reel < static_cast<int32_t>(set.size()) ? set[reel].get() : nullptr;
}

ReelRenderData* DrumReel::active(int32_t reel) { return reelData(reelSetIndex_, reel); }

// Null also when all columns are equally high, since no masks are made then.
std::shared_ptr<Shape> DrumReel::windowMask(int32_t reelSetIndex) const {
    return reelSetIndex >= 0 && reelSetIndex < static_cast<int32_t>(masks_.size()) ? masks_[reelSetIndex] : nullptr;
}

const std::vector<std::string>& DrumReel::machineStrip(int32_t reelSetIndex, int32_t reel) const {
    // Gives the reference something lasting to point at when there is no strip to return.
    static const std::vector<std::string> none;
    if (!spec_ || reelSetIndex < 0 || reelSetIndex >= static_cast<int32_t>(spec_->reelData.size())) return none;
    const ReelSet& set = spec_->reelData[reelSetIndex];
    if (reel < 0 || reel >= static_cast<int32_t>(set.size()) || !set[reel]) return none;
    return set[reel]->symbols();
}

// A proper remainder: a short strip under many rows would take a single wrap out of range.
int32_t DrumReel::wrap(int64_t index, int32_t length) const {
    // Keeps an empty strip from dividing by zero.
    if (length <= 0) return 0;
    int64_t k = index % length;
    // The remainder takes the sign of the index. On a strip of 20, index -1 gives -1 and becomes
    // 19, and index -45 gives -5 and becomes 15.
    if (k < 0) k += length;
    return static_cast<int32_t>(k);
}

// Rounds down, not towards zero: -0.25 gives -1, which leaves a fraction of 0.75. A plain cast
// would give 0 and a negative fraction, and the symbols would jump as the offset passes zero.
int32_t DrumReel::whole(double offset) const { return static_cast<int32_t>(std::floor(offset)); }

// The clock counts in seconds. Once the main scheduler is gone the time reads 0.
double DrumReel::nowMs() const {
    const auto main = mainScheduler_.lock();
    return main ? main->clock().elapsedTime() * 1000 : 0;
}

// --- Set-up ---

void DrumReel::onSpecSet() {
    ReelEngine::onSpecSet();
    if (!spec_) return;
    // Everything below takes its sizes from reelData, so the reels must be made first.
    if (spec_->reelData.empty()) spec_->makeReels();
    makeWindowMask();
    reels_.clear();
    for (int32_t s = 0; s < static_cast<int32_t>(spec_->reelData.size()); ++s) {
        Records set;
        for (int32_t i = 0; i < static_cast<int32_t>(spec_->reelData[s].size()); ++i)
            set.push_back(std::make_unique<ReelRenderData>(i));
        // The set must be in reels_ before its offsets and strips are filled, because
        // setReelOffsets finds it there by index.
        reels_.push_back(std::move(set));
        setReelOffsets(s);
        for (int32_t i = 0; i < static_cast<int32_t>(reels_[s].size()); ++i) makeReel(*reels_[s][i], s, i);
    }
    // The active set is laid out with set 0 selected (onReelSet runs only when a set was
    // active before), so the window shows from the start.
    reelSetIndex_ = 0;
    if (!spec_->reelData.empty()) reelSet_ = spec_->reelData.front();
    layOutActiveSet();
    // Sorted after the lay-out, which is what adds the symbols to the container.
    sortClipContainer(reelSetIndex_);
    findSymbolNames();
}

// Cuts the window to columns of different heights. Heights 3, 3, 3 need no mask and leave the list
// empty; 3, 4, 5 get one mask for each clip container, with one rectangle per column.
void DrumReel::makeWindowMask() {
    masks_.clear();
    bool uneven = false;
    for (std::size_t i = 1; i < columnHeights.size(); ++i) uneven = uneven || columnHeights[i] != columnHeights[i - 1];
    if (!uneven) return;
    for (const auto& container : clipContainers_) {
        auto mask = std::make_shared<Shape>();
        for (int32_t i = 0; i < static_cast<int32_t>(columnHeights.size()); ++i) {
            const int32_t h = columnHeights[i];
            // A column of h cells has h - 1 gaps between them: 3 cells of 100 with gaps of 10 are
            // 320 high. The window offset moves the column up by that many cells, as
            // setSymbolPosition does for its symbols.
            mask->drawRect(i * (symbolWidth() + hGap), -getWindowOffset(i) * (symbolHeight() + vGap), symbolWidth(),
                           h * symbolHeight() + (h - 1) * vGap);
        }
        if (container) container->setMask(mask);
        // Added even when the container is null, so that mask and reel set share an index.
        masks_.push_back(std::move(mask));
    }
}

void DrumReel::setReelOffsets(int32_t reelSetIndex) {
    Records& set = reels_[reelSetIndex];
    const auto count = static_cast<int32_t>(set.size());
    // Given stops are used only if there is one for each reel of the set; a shorter list is
    // ignored as a whole.
    const bool given = initialStops_.size() >= set.size();
    for (int32_t i = 0; i < count; ++i) {
        const auto& strip = spec_->reelData[reelSetIndex][i];
        // Without the seat's stops the reels show a cosmetic start: the range is the reel count.
        const double start = given ? initialStops_[i] : std::floor(Random::uniform() * count);
        // The offset starts as a whole number, so each symbol rests exactly on a row. A missing
        // strip starts at 0.
        set[i]->offset = strip ? std::floor(strip->makeValidReelIndex(start)) : 0;
        // A reel that has not spun yet stands on its landing index.
        set[i]->stop = whole(set[i]->offset);
    }
}

void DrumReel::makeReel(ReelRenderData& data, int32_t reelSetIndex, int32_t reel) {
    restore(data, reelSetIndex, reel);
}

// Puts the machine's own strip back. The reel works on a copy, because onReelSet writes carried
// symbols into it and the spec must not change.
void DrumReel::restore(ReelRenderData& data, int32_t reelSetIndex, int32_t reel) {
    data.symbols = machineStrip(reelSetIndex, reel);
    data.restored = true;
}

void DrumReel::layOutActiveSet() {
    const int32_t count = numReels();
    // Sized before the loop because updateReel refuses a reel that has no list of visible symbols.
    // The landing and start flags of every reel are cleared along with it.
    visibleSymbols_.assign(static_cast<std::size_t>(count), {});
    awaitingLanding_.assign(static_cast<std::size_t>(count), false);
    started_.assign(static_cast<std::size_t>(count), false);
    for (int32_t i = 0; i < count; ++i) {
        // Slot 0 is the row above the window. A column of 3 with a padding of 1 gets 5 slots, for
        // rows -1 to 3.
        visibleSymbols_[i].assign(static_cast<std::size_t>(std::max(0, columnHeight(i) + visibleRowCountPadding + 1)),
                                  nullptr);
        updateReel(reelSetIndex_, i);
    }
}

// --- Reel sets ---

void DrumReel::onReelSet() {
    ReelEngine::onReelSet();
    // Choosing the same set again changes nothing.
    if (!spec_ || reelSetIndex_ == previousReelSetIndex_) return;
    const int32_t count = numReels();
    for (int32_t i = 0; i < count; ++i) {
        ReelRenderData* prev = reelData(previousReelSetIndex_, i);
        ReelRenderData* next = reelData(reelSetIndex_, i);
        // A reel that is missing or has an empty strip in either set has nothing to carry over.
        if (!prev || !next || prev->symbols.empty() || next->symbols.empty()) continue;
        const auto lp = static_cast<int32_t>(prev->symbols.size()), ln = static_cast<int32_t>(next->symbols.size());
        const int32_t wp = whole(prev->offset), wn = whole(next->offset);
        // Covers the window with one row above and one below, so the picture does not change at
        // the switch. If the old reel stands at 10 and the new one at 0 on a strip of 30, row -1
        // copies old cell 9 to new cell 29.
        for (int32_t r = -1; r <= columnHeight(i); ++r) {
            const int32_t kp = wrap(int64_t{wp} + r, lp), kn = wrap(int64_t{wn} + r, ln);
            // The name is carried along with the object. Otherwise updateReel would find an object
            // that does not match its cell and replace it.
            next->symbols[kn] = prev->symbols[kp];
            auto carried = prev->displayObjects.find(kp);
            if (carried == prev->displayObjects.end()) continue;
            std::shared_ptr<BaseSymbol> symbol = carried->second;
            // Taken out of the old set first, so that the release loop below does not return a
            // carried symbol to the pool.
            prev->displayObjects.erase(carried);
            auto there = next->displayObjects.find(kn);
            if (there != next->displayObjects.end()) {
                // The object already standing in the new cell gives way and returns to the pool,
                // unless it is the carried one itself.
                if (there->second != symbol) returnSymbolDisplayObject(there->second);
                there->second = std::move(symbol);
            } else {
                next->displayObjects.emplace(kn, std::move(symbol));
            }
        }
        // What the previous set showed beyond the carried rows would stay drawn over the window.
        for (auto it = prev->displayObjects.begin(); it != prev->displayObjects.end();) release(*prev, it++);
    }
    const auto container = getClipContainer(reelSetIndex_);
    for (int32_t i = 0; i < count; ++i) {
        if (ReelRenderData* next = reelData(reelSetIndex_, i)) {
            for (auto& [index, symbol] : next->displayObjects) {
                // Carried objects move into the new set's container when it has one of its own.
                if (container && symbol && symbol->parentPointer() != container.get()) {
                    // Only moved, so it must not be disposed on leaving its old container.
                    symbol->removeFromParent(Dispose::No);
                    addChildToClipContainer(reelSetIndex_, symbol);
                }
            }
        }
    }
    // Runs after the carrying, so that updateReel finds the carried objects in their cells and
    // keeps them.
    layOutActiveSet();
    sortClipContainer(reelSetIndex_);
}

// --- Lay-out ---

void DrumReel::release(ReelRenderData& data, ObjectMap::iterator it) {
    // Returns the symbol to the pool and keeps the emptied map node for store, which saves an
    // allocation as cells come and go. The iterator is no longer valid for the map afterwards, so
    // loops pass it++.
    returnSymbolDisplayObject(it->second);
    auto node = data.displayObjects.extract(it);
    node.mapped().reset();
    spareNodes_.push_back(std::move(node));
}

void DrumReel::store(ReelRenderData& data, int32_t index, std::shared_ptr<BaseSymbol> symbol) {
    // Without a spare node a new entry is made in the ordinary way. The index must be free in
    // either case, since neither kind of insertion replaces an entry that is there; updateReel
    // calls this only for a cell it did not find.
    if (spareNodes_.empty()) {
        data.displayObjects.emplace(index, std::move(symbol));
        return;
    }
    auto node = std::move(spareNodes_.back());
    // The node was moved out, so its empty shell has to leave the list before the node is used
    // again.
    spareNodes_.pop_back();
    node.key() = index;
    node.mapped() = std::move(symbol);
    data.displayObjects.insert(std::move(node));
}

// Places the symbol by its centre, hence the half sizes. With cells of 100, gaps of 10 and no
// window offset, row 1 at a fraction of 0.25 lies at 0.75 * 110 + 50 = 132.5; a growing offset
// moves symbols up.
void DrumReel::setSymbolPosition(BaseSymbol& symbol, int32_t reelSetIndex, int32_t reel, int32_t row, double fraction) {
    symbol.setPosition(getReelX(reelSetIndex, reel) + symbolWidth() / 2.0,
                       (row - fraction - getWindowOffset(reel)) * (symbolHeight() + vGap) + symbolHeight() / 2.0);
}

// Brings the symbols of one reel in line with its offset: it reuses those whose cell is still in
// view, fetches the missing ones and releases the rest. Returns true if an object was fetched or
// released, and false when symbols only moved. Only the active set is drawn.
bool DrumReel::updateReel(int32_t reelSetIndex, int32_t reel) {
    ReelRenderData* data = reelData(reelSetIndex, reel);
    if (!data || reelSetIndex != reelSetIndex_ || reel >= static_cast<int32_t>(visibleSymbols_.size())) return false;
    auto& visible = visibleSymbols_[reel];
    const auto length = static_cast<int32_t>(data->symbols.size());
    const int32_t h = columnHeight(reel), padding = visibleRowCountPadding;
    // An offset of 12.25 splits into cell 12 for row 0 and a fraction of 0.25 by which all rows
    // are shifted.
    const int32_t w = whole(data->offset);
    const double fraction = data->offset - w;
    bool changed = false;
    for (int32_t r = -padding; r < h + padding; ++r) {
        if (length == 0) break;
        const int32_t k = wrap(int64_t{w} + r, length);
        const std::string& entry = data->symbols[k];
        if (entry.empty()) continue;
        auto it = data->displayObjects.find(k);
        // Objects are kept by strip index, so a symbol stays the same object while its cell
        // travels through the rows. It is replaced only when the cell's name no longer matches.
        if (it == data->displayObjects.end() || !it->second || it->second->name() != entry) {
            std::shared_ptr<BaseSymbol> symbol = getSymbolDisplayObject(entry, reel);
            if (!symbol) continue;  // a name the spec does not know
            if (it != data->displayObjects.end()) {
                // Returned after the new symbol was fetched, so the pool cannot hand the same
                // object straight back.
                returnSymbolDisplayObject(it->second);
                it->second = std::move(symbol);
            } else {
                store(*data, k, std::move(symbol));
                it = data->displayObjects.find(k);
            }
            changed = true;
        }
        BaseSymbol& symbol = *it->second;
        setSymbolPosition(symbol, reelSetIndex, reel, r, fraction);
        symbol.reelIndex = reel;
        symbol.symbolIndex = k;
        symbol.rowIndex = r;
        // Symbols that already have a parent stay where they are, which leaves the draw order
        // alone during motion.
        if (!symbol.parentPointer()) addChildToClipContainer(reelSetIndex, it->second);
        // Row r lies in slot r + 1, so the row above the window goes to slot 0. Rows without a
        // slot are not recorded.
        if (r >= -1 && r + 1 < static_cast<int32_t>(visible.size())) visible[r + 1] = it->second;
    }
    for (auto it = data->displayObjects.begin(); it != data->displayObjects.end();) {
        // What is no longer in a visible slot has left the window and goes back to the pool.
        if (std::find(visible.begin(), visible.end(), it->second) == visible.end()) {
            // The iterator steps on before release takes its entry out of the map.
            release(*data, it++);
            changed = true;
        } else {
            ++it;
        }
    }
    return changed;
}

// Draws every reel of the active set from its present offset and then restores the draw order,
// whether or not a symbol changed.
void DrumReel::refreshReels() {
    for (int32_t i = 0; i < numReels(); ++i) updateReel(reelSetIndex_, i);
    sortClipContainer(reelSetIndex_);
}

// --- Cells ---

double DrumReel::getReelX(int32_t, int32_t reelIndex) { return reelIndex * (symbolWidth() + hGap); }

// Row -1 is the one above the window. A reel or row outside the lay-out gives null, as does a slot
// with no symbol.
std::shared_ptr<BaseSymbol> DrumReel::getVisibleSymbolDisplayObject(int32_t reel, int32_t row) {
    if (reel < 0 || reel >= static_cast<int32_t>(visibleSymbols_.size())) return nullptr;
    const auto& visible = visibleSymbols_[reel];
    const int32_t slot = row + 1;
    return slot >= 0 && slot < static_cast<int32_t>(visible.size()) ? visible[slot] : nullptr;
}

std::shared_ptr<Symbol> DrumReel::getVisibleSymbol(int32_t reel, int32_t row) {
    const auto symbol = getVisibleSymbolDisplayObject(reel, row);
    // Looked up by the name of the object on display, not by the strip entry.
    return symbol && spec_ ? spec_->getSymbolByName(symbol->name()) : nullptr;
}

std::string DrumReel::substituted(int32_t reel, const std::string& name) const {
    // A reel matched to another uses that reel's replacements; -1 means it has no match.
    if (reel >= 0 && reel < static_cast<int32_t>(reelMatches.size()) && reelMatches[reel] != -1) reel = reelMatches[reel];
    if (reel < 0 || reel >= static_cast<int32_t>(myReplaces.size())) return name;
    const auto it = myReplaces[reel].find(name);
    // Replaced once only: with A to B and B to C in the table, A gives B.
    return it == myReplaces[reel].end() ? name : it->second;
}

// Follows the same rule as substituted, but also asks the engine on behalf of the matched reel.
// updateReel then sets reelIndex to the reel the symbol really stands on.
std::shared_ptr<BaseSymbol> DrumReel::getSymbolDisplayObject(const std::string& name, int32_t reel) {
    int32_t source = reel;
    if (reel >= 0 && reel < static_cast<int32_t>(reelMatches.size()) && reelMatches[reel] != -1) source = reelMatches[reel];
    if (source >= 0 && source < static_cast<int32_t>(myReplaces.size())) {
        const auto it = myReplaces[source].find(name);
        if (it != myReplaces[source].end()) return ReelEngine::getSymbolDisplayObject(it->second, source);
    }
    return ReelEngine::getSymbolDisplayObject(name, source);
}

void DrumReel::addToMyReplaces(const std::string& oldSymbol, const std::string& newSymbol, int32_t reelIndex) {
    // Makes room for all reels, and for a given index beyond them. With 5 reels and index -1 the
    // table gets 5 entries, and the replacement goes into each of them.
    const int32_t count = std::max(numReels(), reelIndex + 1);
    if (static_cast<int32_t>(myReplaces.size()) < count) myReplaces.resize(static_cast<std::size_t>(count));
    if (reelIndex < 0) {
        for (Replaces& reel : myReplaces) reel[oldSymbol] = newSymbol;
    } else {
        myReplaces[reelIndex][oldSymbol] = newSymbol;
    }
}

void DrumReel::clearMyReplaces() {
    // Empties each reel's table but keeps the list's length.
    for (Replaces& reel : myReplaces) reel.clear();
}

// Draws a direction of 1 or -1 for each reel of the first set, and makes sure that two or more
// reels do not all turn the same way.
void DrumReel::setReelsDirections() {
    const int32_t count = spec_ && !spec_->reelData.empty() ? static_cast<int32_t>(spec_->reelData.front().size()) : 0;
    reelsDirection_.clear();
    for (int32_t i = 0; i < count; ++i) reelsDirection_.push_back(Random::uniform() < 0.5 ? 1 : -1);
    // True if no two neighbours differ. One randomly chosen reel is then turned round: 1, 1, 1 may
    // become 1, -1, 1.
    const bool alike = std::adjacent_find(reelsDirection_.begin(), reelsDirection_.end(), std::not_equal_to<>()) ==
                       reelsDirection_.end();
    if (count > 0 && alike) {
        // The limit keeps the index in range even if the random number came out as 1: with 5
        // reels, 5 becomes 4.
        const auto flipped = std::min(count - 1, static_cast<int32_t>(Random::uniform() * count));
        reelsDirection_[flipped] = -reelsDirection_[flipped];
    }
}

void DrumReel::resetReelsDirections() {
    // With the list empty, reelDirection gives 1 for every reel again.
    reelsDirection_.clear();
    directionReset_.disconnect();
}

// --- Life cycle ---

void DrumReel::destroy() {
    ReelEngine::destroy();
    halt();
    // Each reel's data is disposed while the list still owns it; clearing the list then frees it.
    for (Records& set : reels_)
        for (auto& data : set)
            if (data) data->dispose();
    reels_.clear();
    visibleSymbols_.clear();
    spareNodes_.clear();
    for (auto& mask : masks_) mask.reset();
    masks_.clear();
    // Cut off so that no later signal calls into a destroyed reel.
    directionReset_.disconnect();
    removeAnticipationListeners();
}

}  // namespace lumi
