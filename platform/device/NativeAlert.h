#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lumi {

struct AlertButton {
    std::string label;
    std::function<void()> onPress{};  // may be empty
};

// A native alert dialog: a title, a message and one or two buttons.
struct NativeAlert {
    std::string title;
    std::string message;
    std::vector<AlertButton> buttons;
};

}  // namespace lumi
