#pragma once

#include "platform/display/AlphaMaskDrawer.h"

namespace lumi {

// Masking by alpha when drawing into a bitmap: the object and its mask are each drawn into
// pixels over the object's output bounds, the object's alpha is multiplied by the mask's
// (filters of the mask included), and the result goes back into the painter as one quad.
class AlphaMasks : public AlphaMaskDrawer {
public:
    void drawAlphaMasked(const DisplayObject& object, Painter& painter) override;
};

}  // namespace lumi
