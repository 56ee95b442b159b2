#pragma once

#include "screen/view/SingleScreen.h"

namespace lumi {

// The chip-spin overlay, named "ChipSpin", over which won chips fly to the balance. Its
// effect comes with the lobby; for now it is an empty screen.
class ChipSpinView : public SingleScreen {
public:
    static constexpr const char* NAME = "ChipSpin";
    ChipSpinView() : SingleScreen(NAME) {}
};

}  // namespace lumi
