#pragma once

#include <cstdint>
#include <memory>

namespace lumi {

class BaseSignal;
namespace ui {
class Button;
}  // namespace ui

// What the video poker screen and its controller use of the machine's control bar: the bet
// (chips per coin and the coin count), the Deal and Draw buttons, the coin buttons and the
// bar's signals. The screen makes its bar through VideoPokerView::ControlsMaker, so that the
// screen's own tests can stand a small bar in.
class IVideoPokerControls {
public:
    virtual ~IVideoPokerControls() = default;

    // Chips per coin.
    virtual int32_t lineBet() const = 0;
    // The coin count, 1 to 5; setting it sends the new total bet.
    virtual int32_t activeLine() const = 0;
    virtual void setActiveLine(int32_t coins) = 0;
    // The line bet of the player's level; it also sends the new total bet.
    virtual void initLineBetFromLevel(uint32_t level) = 0;

    // Deal visible and Draw hidden, or the reverse.
    virtual void showDealButton() = 0;
    virtual void hideDealButton() = 0;
    // Deal and Draw together.
    virtual void enablePlayButtons() = 0;
    virtual void disablePlayButtons() = 0;
    // The bar's raise and lower buttons.
    virtual void enableBetButtons() = 0;
    virtual void disableBetButtons() = 0;

    // The total bet (an int) after every change of the line bet or the coins.
    virtual BaseSignal& betAmountSetSignal() = 0;
    virtual BaseSignal& dealButtonSignal() = 0;
    virtual BaseSignal& drawButtonSignal() = 0;
    // None before the bar's layout is complete, or when its layout lacks them.
    virtual std::shared_ptr<ui::Button> raiseButton() const = 0;
    virtual std::shared_ptr<ui::Button> lowerButton() const = 0;
};

}  // namespace lumi
