#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Control.h"

namespace lumi {

class ReelEngine;
class Symbol;

// One symbol object on a reel: a kit control whose only child is the symbol's image, sized
// like the image and pivoted at its centre, so that its position is the cell's centre. Named
// after the symbol; never touchable. The reel engine makes and pools them.
class BaseSymbol : public ui::Control {
public:
    BaseSymbol();

    // The reel it stands on; negative for a symbol made for no reel.
    int32_t reelIndex = -1;
    // The index in the reel's strip of the cell it shows.
    int32_t symbolIndex = 0;
    // The visible row of that cell, counting from minus the padding.
    int32_t rowIndex = 0;
    // The symbol set it was made under; chooses its pool.
    int32_t symbolSetIndex = 0;
    // The symbol it shows.
    std::shared_ptr<Symbol> spec;

    // Whether it lies in one of its engine's pools.
    bool pooled() const { return pooled_; }

private:
    friend class ReelEngine;
    bool pooled_ = false;
};

}  // namespace lumi
