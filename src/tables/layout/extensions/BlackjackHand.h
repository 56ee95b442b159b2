#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"
#include "platform/event/Connection.h"
#include "tables/layout/extensions/ICardHand.h"

namespace lumi {

class Animation;
class BlackjackCard;
class BlackjackMeter;
class BlackjackResultPopup;
class DisplayObjectContainer;
class IBlackjackTableView;
class MiniProcessManager;
class MiniSoundManager;
class Odometer;

// One hand of a blackjack seat, a layout element: a stack of cards with its value meter,
// its result pop-ups and the amount it wins. Its parts, found by name at every addition to
// the stage (which hides the meter, the pop-ups and the win): "Cards" (the cards, bottom to
// top in the order dealt), "Meter", "Result_BlackJack", "Result_Push" (a container holding
// the pop-up of that name), "Result_WIN" and "WinContainer" (holding "Chip" and the odometer
// "Win").
//
// The hand knows nothing of the rules: values, results and wins are given to it. Its tweens
// run on the table screen's scheduler and are named after the hand, so that a new one of a
// kind stops the running one without its completion; without a table screen every change is
// made at once.
class BlackjackHand : public Sprite, public ICardHand {
public:
    static constexpr uint32_t RESULT_NONE = 0xFF3366;
    static constexpr uint32_t RESULT_GOOD = 0x00CC00;
    static constexpr uint32_t RESULT_BAD = 0xFF0000;
    static constexpr uint32_t PUSH_BACKGROUND = 0x3399FF;
    static constexpr uint32_t METER_TEXT = 0xFFFFFF;
    static constexpr double METER_POP = 0.25;
    static constexpr double METER_POP_FROM = 0.9;
    static constexpr double METER_FADE = 0.25;
    static constexpr double METER_MOVE = 0.1;
    static constexpr double TURN_SHOWN = 0.9;
    static constexpr double TURN_HIDDEN = 0.8;
    static constexpr double TURN_TIME = 0.1;

    BlackjackHand();
    ~BlackjackHand() override;

    void resolveParts();

    std::shared_ptr<IBlackjackTableView> tableView() const { return tableView_.lock(); }
    void setTableView(const std::shared_ptr<IBlackjackTableView>& view) { tableView_ = view; }
    std::shared_ptr<MiniProcessManager> localProcessManager() const;
    std::shared_ptr<MiniSoundManager> localSoundManager() const;

    bool isDealer() const { return isDealer_; }
    // A new value goes to every card the hand holds.
    void setIsDealer(bool dealer);

    // Cards (0 = bottom). An index outside the hand gives none.
    int numCards() const;
    std::shared_ptr<BlackjackCard> getCard(int cardIndex) const;
    // Gives the card the hand's dealer flag and puts it on top.
    std::shared_ptr<BlackjackCard> addCard(const std::shared_ptr<BlackjackCard>& card);
    std::shared_ptr<BlackjackCard> removeCard(int cardIndex);
    void swapCards(const std::shared_ptr<BlackjackCard>& lhs, const std::shared_ptr<BlackjackCard>& rhs) override;

    // The meter: 0 clears it; another value shows it, popping it (from nothing when it was
    // hidden, from 0.9 when it showed), with the value at once.
    void setMeterValue(int value);
    // Fades a visible meter out, then resets its colours and hides it.
    void clearMeter();
    void colorMeter(uint32_t color);
    void resetMeter();
    // Moves the meter to the top card (gliding when it shows), or to the origin without cards.
    void updateMeter();

    // Shows a result by its name ("Blackjack", "Win", "Push", "Bust", "Lose",
    // "InsurancePayOut"; another shows nothing) with its sound (never on the dealer's hand)
    // and recolours the meter.
    void displayResult(std::string_view message);
    void clearResult();
    void displayWin(double amount);

    // The hand's turn shown by its scale: 0.9 shown, 0.8 waiting, 1 cleared.
    void showTurnIndicator() { turnTo(TURN_SHOWN); }
    void hideTurnIndicator() { turnTo(TURN_HIDDEN); }
    void clearTurnIndicator() { turnTo(1); }

    const std::shared_ptr<BlackjackMeter>& meter() const { return meter_; }
    const std::shared_ptr<DisplayObject>& chip() const { return chip_; }
    const std::shared_ptr<DisplayObjectContainer>& cards() const { return cards_; }
    const std::shared_ptr<DisplayObjectContainer>& win() const { return winContainer_; }
    const std::shared_ptr<Odometer>& winOdometer() const { return winOdometer_; }

    std::string describe() const override { return "[BlackjackHand]"; }

private:
    std::string tweenName(std::string_view kind) const;
    // Runs the tween under its name on the screen's scheduler, stopping a running one of the
    // name without its completion.
    void runNamed(const std::string& name, const std::shared_ptr<Animation>& tween) const;
    void turnTo(double scale);
    void playSound(std::string_view id) const;
    void showPopup(const std::shared_ptr<BlackjackResultPopup>& popup);

    std::weak_ptr<IBlackjackTableView> tableView_;
    bool isDealer_ = false;
    std::shared_ptr<DisplayObjectContainer> cards_;
    std::shared_ptr<BlackjackMeter> meter_;
    std::shared_ptr<BlackjackResultPopup> blackjack_;
    std::shared_ptr<DisplayObjectContainer> pushHolder_;
    std::shared_ptr<BlackjackResultPopup> push_;
    std::shared_ptr<BlackjackResultPopup> winPopup_;
    std::shared_ptr<DisplayObjectContainer> winContainer_;
    std::shared_ptr<DisplayObject> chip_;
    std::shared_ptr<Odometer> winOdometer_;
    Connection added_;
};

}  // namespace lumi
