// The reel engine's symbol objects: images, pools, depth order, animations and styles.

#include <algorithm>

#include "core/error/ErrorReporting.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/error/Error.h"
#include "platform/value/Object.h"
#include "screen/util/AnimationUtil.h"
#include "screen/view/BaseLayoutView.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/SlotsWinData.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/ReelEngine.h"

namespace lumi {

// --- images and symbol objects ---------------------------------------------------------------

std::shared_ptr<DisplayObject> ReelEngine::makeSymbolImage(const std::string& name, int32_t,
                                                          const std::shared_ptr<DisplayObjectContainer>& container) {
    // A null spec, an unknown name or a screen that is already gone all give null, and the caller
    // has to cope with it. The lock keeps the screen alive until the style has been made.
    const std::shared_ptr<Symbol> symbol = spec_ ? spec_->getSymbolByName(name) : nullptr;
    const auto screen = screen_.lock();
    if (!symbol || !screen) return nullptr;
    std::shared_ptr<DisplayObject> image;
    try {
        image = screen->instantiateStyle(symbol->image, container, false);
    } catch (const Error& e) {
        // A machine whose layout lacks a symbol's style: the cell stays empty, told once per image.
        if (std::find(missingImages_.begin(), missingImages_.end(), symbol->image) == missingImages_.end()) {
            missingImages_.push_back(symbol->image);
            auto details = Object::make();
            details->set("symbol", name);
            details->set("image", symbol->image);
            ErrorReporting::current().reportClientError("ReelEngine", e.what(), std::nullopt, std::nullopt,
                                                        Value(details));
        }
        return nullptr;
    }
    if (!image) return nullptr;
    image->setTouchable(false);
    image->setName(symbol->name);
    image->setScale(1);
    return image;
}

// Wraps the image in an object from the symbolClass_ factory. A non-null image proves that spec_
// is set and knows the name, which is why spec_ is used below without another check.
std::shared_ptr<BaseSymbol> ReelEngine::makeSymbolDisplayObject(const std::string& name, int32_t reel) {
    auto image = makeSymbolImage(name, reel);
    if (!image) return nullptr;
    auto symbol = symbolClass_();
    symbol->addChild(image);
    symbol->spec = spec_->getSymbolByName(name);
    const double width = image->width(), height = image->height();
    symbol->setSize(width, height);
    // The pivot is the middle of the image, so a 120 by 100 image gets (60, 50) and scaling or
    // turning works around its centre.
    symbol->setPivot(width / 2, height / 2);
    // returnSymbolDisplayObject builds the pool key from this name. Renaming a symbol while it is
    // out would file it under a different key from the one it was taken from.
    symbol->setName(symbol->spec->name);
    return symbol;
}

// --- pools -----------------------------------------------------------------------------------

std::string ReelEngine::poolKey(const std::string& name, int32_t reel) {
    // Reels from 0 up share one pool per name, while each negative index has its own: "WILD" on
    // reel 3 gives "WILD", on reel -1 "WILD-1".
    return reel < 0 ? name + std::to_string(reel) : name;
}

// Takes the symbol returned last from the active set's pool, or makes a new one when that pool is
// empty. The caller holds it until it passes it to returnSymbolDisplayObject.
std::shared_ptr<BaseSymbol> ReelEngine::getSymbolDisplayObject(const std::string& name, int32_t reel) {
    // An unknown name takes nothing from the pools.
    if (!spec_ || !spec_->getSymbolByName(name)) return nullptr;
    // A negative set index falls back to pool 0, here and on return, so both directions meet in
    // the same pool. An index of 3 on an empty pools_ creates pools 0 to 3.
    const auto active = static_cast<std::size_t>(std::max(0, symbolSetIndex_));
    if (pools_.size() <= active) pools_.resize(active + 1);
    std::shared_ptr<BaseSymbol> symbol;
    auto& stack = pools_[active][poolKey(name, reel)];
    if (!stack.empty()) {
        symbol = std::move(stack.back());
        stack.pop_back();
        // Clearing the mark lets the symbol be returned again; left set, the next return would
        // only detach it and drop it from circulation.
        symbol->pooled_ = false;
    } else {
        symbol = makeSymbolDisplayObject(name, reel);
        if (!symbol) return nullptr;
        // Set once, at creation. The symbol goes back to this set's pool even if the engine has
        // switched to another set in the meantime.
        symbol->symbolSetIndex = symbolSetIndex_;
    }
    // The reel it is handed to decides the pool it goes back to.
    symbol->reelIndex = reel;
    // A pooled symbol was not stopped on its return, so an animation from its last use must not
    // carry on in the new cell.
    AnimationUtil::stop(symbol);
    return symbol;
}

// Detaches the symbol in every case, then files it by its own set, name and reel rather than by
// the engine's current ones.
void ReelEngine::returnSymbolDisplayObject(const std::shared_ptr<BaseSymbol>& symbol) {
    if (!symbol) return;
    symbol->removeFromParent();
    // Given back twice, or after its disposal, it would be handed out twice or dead.
    if (symbol->pooled_ || symbol->isDisposed()) return;
    const auto set = static_cast<std::size_t>(std::max(0, symbol->symbolSetIndex));
    if (pools_.size() <= set) pools_.resize(set + 1);
    pools_[set][poolKey(symbol->name(), symbol->reelIndex)].push_back(symbol);
    symbol->pooled_ = true;
}

// Only looks up and never creates a pool: an unknown set or key counts as 0.
std::size_t ReelEngine::pooledCount(int32_t symbolSetIndex, const std::string& key) const {
    if (symbolSetIndex < 0 || static_cast<std::size_t>(symbolSetIndex) >= pools_.size()) return 0;
    const auto& pool = pools_[static_cast<std::size_t>(symbolSetIndex)];
    const auto found = pool.find(key);
    return found == pool.end() ? 0 : found->second.size();
}

// Setting the current index again does nothing, even when clearCurrentSymbols is true. The index
// changes before onSymbolSet runs, so that call already sees the new set.
void ReelEngine::setSymbolSetIndex(int32_t index, bool clearCurrentSymbols) {
    if (index == symbolSetIndex_) return;
    symbolSetIndex_ = index;
    onSymbolSet(clearCurrentSymbols);
}

// --- depth order -----------------------------------------------------------------------------

int32_t ReelEngine::sort(const DisplayObject& a, const DisplayObject& b) const {
    return SymbolSort::compare(a, b, symbolSortTieBreaker);
}

void ReelEngine::addChildToClipContainer(int32_t reelSetIndex, const std::shared_ptr<DisplayObject>& child) {
    if (!child) return;
    if (auto container = getClipContainer(reelSetIndex)) container->addChild(child);
}

void ReelEngine::sortClipContainer(int32_t reelSetIndex) {
    auto container = getClipContainer(reelSetIndex);
    if (!container) return;
    const std::string tieBreaker = symbolSortTieBreaker;
    container->sortChildren([&tieBreaker](const DisplayObject& a, const DisplayObject& b) {
        // The three-way result becomes a strict "comes before" test; equal children must give
        // false, as an ordering predicate requires.
        return SymbolSort::compare(a, b, tieBreaker) < 0;
    });
}

// --- animations ------------------------------------------------------------------------------

void ReelEngine::animateSymbol(const std::shared_ptr<BaseSymbol>& symbol, std::optional<std::string> animation,
                               std::optional<std::string> skin, bool loop) {
    if (!symbol) return;
    // The views point into this call's own string parameters, which live until it returns. An
    // absent option stays absent and does not turn into an empty name.
    std::optional<std::string_view> name, skinName;
    if (animation) name = *animation;
    if (skin) skinName = *skin;
    AnimationUtil::animate(symbol, name, {}, false, false, skinName, loop);
    // Each symbol is listed once however often it is animated, so stopAllAnimationSymbols stops it
    // once. The list also keeps the symbol alive until then.
    if (std::find(animatedSymbols_.begin(), animatedSymbols_.end(), symbol) == animatedSymbols_.end())
        animatedSymbols_.push_back(symbol);
}

void ReelEngine::stopAllAnimationSymbols() {
    // The list is emptied before anything is stopped, so a symbol added during the loop goes into
    // the fresh list and cannot disturb the iteration.
    const auto symbols = std::move(animatedSymbols_);
    animatedSymbols_.clear();
    for (const auto& symbol : symbols) AnimationUtil::stop(symbol);
}

// --- styles ----------------------------------------------------------------------------------

void ReelEngine::clearAllInstantiatedStyles() {
    // Taken out first for the same reason: returning a style may reach code that touches
    // instantiatedStyles. The clear makes sure the moved-from vector is empty.
    const auto styles = std::move(instantiatedStyles);
    instantiatedStyles.clear();
    const auto screen = screen_.lock();
    for (const auto& style : styles) {
        if (!style) continue;
        // A living screen takes its instances back. Once it is gone, they are just stopped and
        // detached, and their last reference goes with the local list.
        if (screen) {
            screen->returnStyleInstance(style);
        } else {
            AnimationUtil::stop(style);
            style->removeFromParent();
        }
    }
}

// --- anticipation symbols and cells ----------------------------------------------------------

void ReelEngine::findSymbolNames() {
    // Each list is filled only while it is empty, so names set earlier win over the spec's and a
    // repeated call does not replace them.
    if (!spec_) return;
    if (scatterNames_.empty()) scatterNames_ = spec_->scatterAnticipationSymbolNames;
    if (bonusNames_.empty()) bonusNames_ = spec_->bonusAnticipationSymbolNames;
    if (extraNames_.empty()) extraNames_ = spec_->extraAnticipationSymbolNames;
}

bool ReelEngine::isBonusSymbol(const std::string& name) const {
    return std::find(bonusNames_.begin(), bonusNames_.end(), name) != bonusNames_.end();
}

bool ReelEngine::isScatterSymbol(const std::string& name) const {
    return std::find(scatterNames_.begin(), scatterNames_.end(), name) != scatterNames_.end();
}

// Picks the list of the current symbol set, then the reel's entry, falling back to the first of
// either when the index is out of range. With 2 lists, set 3 uses list 0; with 3 entries, reel 5
// gets entry 0. Only an empty list gives no image.
std::optional<std::string> ReelEngine::getImageFromList(const std::vector<std::vector<std::string>>& lists,
                                                        int32_t reelIndex) const {
    if (lists.empty()) return std::nullopt;
    const bool ownList = symbolSetIndex_ >= 0 && static_cast<std::size_t>(symbolSetIndex_) < lists.size();
    const auto& list = lists[ownList ? static_cast<std::size_t>(symbolSetIndex_) : 0];
    if (list.empty()) return std::nullopt;
    if (reelIndex < 0 || static_cast<std::size_t>(reelIndex) >= list.size()) return list.front();
    return list[static_cast<std::size_t>(reelIndex)];
}

bool ReelEngine::isSymbolInOutcomes(int32_t reel, int32_t row, const Outcomes* outcomes) const {
    // The order matters: columnHeight is asked only once the reel is known to lie within
    // numReels().
    if (!outcomes || reel < 0 || row < 0 || reel >= numReels() || row >= columnHeight(reel)) return false;
    for (const auto& outcome : *outcomes) {
        if (!outcome || outcome->outcome != "win" || !outcome->win) continue;
        for (const auto& cell : outcome->win->payline) {
            // A payline cell is a pair of reel and row, so {2, 1} matches reel 2, row 1. Shorter
            // cells are skipped.
            if (cell.size() >= 2 && cell[0] == reel && cell[1] == row) return true;
        }
    }
    return false;
}

}  // namespace lumi
