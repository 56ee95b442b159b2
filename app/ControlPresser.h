#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lumi {

class BaseLayoutView;
class DisplayObject;
class LumivaneApp;

// A test's finger on the running game: finds a control by name on the topmost screen and
// touches it at its centre through the stage's touches, as a player's tap arrives.
class ControlPresser {
public:
    // The screens a press looks at, topmost layer first: the pop-ups over the game's screens.
    static constexpr const char* SCREEN_LAYERS[] = {"popup", "game"};

    explicit ControlPresser(LumivaneApp& game) : game_(game) {}

    struct Found {
        std::string screen;  // the topmost screen's layout name; empty when there is no screen
        std::shared_ptr<DisplayObject> control;  // null when the screen has no such control
    };
    // The control of that name on the topmost visible screen, looked up through the screen's
    // controls and then those of its sub-views (a screen's bar is one).
    Found find(std::string_view control) const;

    // The finger down on the control's centre, taken in the next frame; `release` lifts it at
    // the same place, for the frame after.
    void touch(const DisplayObject& control);
    void release();

private:
    std::shared_ptr<BaseLayoutView> topmostScreen() const;

    LumivaneApp& game_;
    double x_ = 0;
    double y_ = 0;
};

}  // namespace lumi
