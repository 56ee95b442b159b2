#pragma once

#include "screen/view/SingleScreen.h"

namespace lumi {

// The loading screen, named "Loading". Its layout and mediator come with the screen
// framework; for now it is an empty screen.
class LoadingView : public SingleScreen {
public:
    static constexpr const char* NAME = "Loading";
    LoadingView() : SingleScreen(NAME) {}
};

}  // namespace lumi
