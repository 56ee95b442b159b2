/*
 * Gives a drum reel a separate container for each reel, found as the child of the reel set's clip
 * container whose number is the reel's index. The overrides all look it up through reelContainer,
 * so adding, sorting and positioning work inside one reel. The children of the clip container must
 * therefore stay in reel order. Motion, stops and symbol handling are inherited from DrumReel.
 */
#include "slots/util/MultipleDrumReel.h"

#include "core/record/RecordClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/SymbolSort.h"

namespace lumi {

const ClassInfo& MultipleDrumReel::classInfo() {
    static const ClassInfo info = RecordClass<MultipleDrumReel>("util.MultipleDrumReel").extends<DrumReel>().build();
    return info;
}

MultipleDrumReel::MultipleDrumReel(SymbolFactory symbolClass) : DrumReel(std::move(symbolClass)) {}

// Returns null for an index out of range, a missing clip container or a child that is not a
// container; the callers here treat that as nothing to do or as position 0.
std::shared_ptr<DisplayObjectContainer> MultipleDrumReel::reelContainer(int32_t reelSetIndex, int32_t reel) const {
    if (reelSetIndex < 0 || reelSetIndex >= static_cast<int32_t>(clipContainers_.size())) return nullptr;
    const auto& clip = clipContainers_[static_cast<std::size_t>(reelSetIndex)];
    if (!clip || reel < 0 || reel >= clip->numChildren()) return nullptr;
    return std::dynamic_pointer_cast<DisplayObjectContainer>(clip->getChildAt(reel));
}

std::shared_ptr<DisplayObjectContainer> MultipleDrumReel::getClipContainer(int32_t reelSetIndex, int32_t reelIndex) {
    return reelContainer(reelSetIndex, reelIndex);
}

double MultipleDrumReel::getReelX(int32_t reelSetIndex, int32_t reelIndex) {
    const auto container = reelContainer(reelSetIndex, reelIndex);
    return container ? container->x() : 0;
}

double MultipleDrumReel::getReelY(int32_t reelSetIndex, int32_t reelIndex) {
    const auto container = reelContainer(reelSetIndex, reelIndex);
    return container ? container->y() : 0;
}

double MultipleDrumReel::getWindowOffset(int32_t) { return 0; }

// The symbol's reelIndex picks the container, so it must be set beforehand. Objects that are not a
// BaseSymbol are ignored.
void MultipleDrumReel::addChildToClipContainer(int32_t reelSetIndex, const std::shared_ptr<DisplayObject>& child) {
    const auto symbol = std::dynamic_pointer_cast<BaseSymbol>(child);
    if (!symbol) return;
    if (const auto container = reelContainer(reelSetIndex, symbol->reelIndex)) container->addChild(symbol);
}

// Sorts within each reel, so symbols of different reels are never ordered against each other. The
// number of reels comes from the spec; without one nothing is sorted.
void MultipleDrumReel::sortClipContainer(int32_t reelSetIndex) {
    const int32_t reels = spec_ && reelSetIndex >= 0 && reelSetIndex < static_cast<int32_t>(spec_->reelData.size())
                              ? static_cast<int32_t>(spec_->reelData[static_cast<std::size_t>(reelSetIndex)].size())
                              : 0;
    const std::string tieBreaker = symbolSortTieBreaker;
    for (int32_t reel = 0; reel < reels; ++reel) {
        if (const auto container = reelContainer(reelSetIndex, reel)) {
            container->sortChildren([&tieBreaker](const DisplayObject& a, const DisplayObject& b) {
                return SymbolSort::compare(a, b, tieBreaker) < 0;
            });
        }
    }
}

void MultipleDrumReel::setSymbolPosition(BaseSymbol& symbol, int32_t reelSetIndex, int32_t reel, int32_t row,
                                         double fraction) {
    // The base call must come first, as the x it sets is replaced here by the middle of the cell:
    // a width of 161 gives 80.5.
    DrumReel::setSymbolPosition(symbol, reelSetIndex, reel, row, fraction);
    symbol.setX(symbolWidth() / 2.0);
}

// Inside the clip container the reel's own container already carries the horizontal place, so
// adding the reel's x would count it twice.
double MultipleDrumReel::styleCellX(int32_t reel, bool inClipContainer) const {
    return inClipContainer ? 0 : DrumReel::styleCellX(reel, inClipContainer);
}

}  // namespace lumi
