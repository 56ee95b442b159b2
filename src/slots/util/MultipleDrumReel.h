#pragma once

#include <cstdint>
#include <memory>

#include "slots/util/DrumReel.h"

namespace lumi {

// The drum reel for machines whose reels stand apart: each reel set's clip container holds,
// as its children in reel order, one container per reel (child i is reel i's), which the
// machine's layout places freely. Everything else (strips, motion, stops, anticipation,
// nudges, symbol operations) is the drum reel's.
//
// Inside its reel's container a symbol sits at x = symbolWidth / 2 and at the drum reel's row
// heights without a window offset. Symbols a script inserts go there too (the drum reel's
// insert asks for the reel's clip container and its position), at the child index of the
// object they replace in that container; styles a script places without a parent sit
// at (0, row x (symbolHeight + vGap)) in the reel's container, since the container already
// stands at the reel's place.
//
// Before initialize, after destroy, and for a reel whose container the clip container lacks,
// there is no container: the lookups give none (positions 0) and adding and sorting do nothing.
class MultipleDrumReel : public DrumReel {
    LUMI_RECORD(MultipleDrumReel)

    explicit MultipleDrumReel(SymbolFactory symbolClass = {});

    // Child `reel` of the set's clip container, when it is a container.
    std::shared_ptr<DisplayObjectContainer> reelContainer(int32_t reelSetIndex, int32_t reel) const;

    std::shared_ptr<DisplayObjectContainer> getClipContainer(int32_t reelSetIndex, int32_t reelIndex = 0) override;
    double getReelX(int32_t reelSetIndex, int32_t reelIndex) override;
    double getReelY(int32_t reelSetIndex, int32_t reelIndex) override;
    double getWindowOffset(int32_t reelIndex) override;
    // Into the container of the symbol's reelIndex; nothing for an object that is no symbol.
    void addChildToClipContainer(int32_t reelSetIndex, const std::shared_ptr<DisplayObject>& child) override;
    // Each reel's container among itself, for every reel of the spec.
    void sortClipContainer(int32_t reelSetIndex) override;

protected:
    void setSymbolPosition(BaseSymbol& symbol, int32_t reelSetIndex, int32_t reel, int32_t row, double fraction) override;
    double styleCellX(int32_t reel, bool inClipContainer) const override;
};

}  // namespace lumi
