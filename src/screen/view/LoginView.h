#pragma once

#include "screen/view/SingleScreen.h"

namespace lumi {

// The login screen, named "Login", shown when every automatic login failed. Its layout and
// mediator come with the screen framework; for now it is an empty screen.
class LoginView : public SingleScreen {
public:
    static constexpr const char* NAME = "Login";
    LoginView() : SingleScreen(NAME) {}
};

}  // namespace lumi
