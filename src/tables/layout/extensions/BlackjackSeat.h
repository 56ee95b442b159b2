#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/layout/extensions/LayoutGroup.h"
#include "platform/event/Connection.h"

namespace lumi {

class BlackjackCard;
class BlackjackHand;
class DisplayObject;
class IBlackjackTableView;
class MiniProcessManager;
class MiniSoundManager;

// A seat of the blackjack table, a layout element: its hands ("Hands" holds one container per
// hand, each with the hand as its first child; index = hand number) and its insurance marker
// ("Insurance"), found again at every addition to the stage. The table screen forwards its
// controller's calls here by seat and hand number; the seat deals, reveals, splits and
// discards with the card animations on the screen's scheduler, taking cards from the
// screen's pool and giving them back.
//
// A hand number or card index outside the seat, or an empty pool when a card is needed, is
// reported through the error path; the operation is then skipped and its completion still
// called, so that the game action waiting for it ends.
class BlackjackSeat : public LayoutGroup {
public:
    using Completion = std::function<void()>;

    static constexpr double STRAIGHT_STEP_X = 56;
    static constexpr double STRAIGHT_STEP_Y = 30;
    static constexpr double FAN_WIDE_STEP = 179;
    static constexpr double FAN_STEP = 56;
    static constexpr double FAN_GLIDE = 0.5;
    static constexpr double DEAL_FIRST_TWO = 0.15;
    static constexpr double DEAL_PLAYER = 0.3;
    static constexpr double DEAL_DEALER = 0.45;
    static constexpr double REVEAL_DELAY = 0.5;
    static constexpr double REVEAL = 0.75;
    static constexpr double SPLIT = 0.25;
    static constexpr double PEEK = 1.5;
    static constexpr double DISCARD = 0.5;
    static constexpr double DISCARD_STAGGER = 0.15;
    static constexpr double SCATTER = 0.25;

    BlackjackSeat();
    ~BlackjackSeat() override;

    void resolveParts();

    // Renames every hand after the seat: "PlayerSeat" names its hands "PlayerSeat.Hand[0]", ...
    void setName(std::string name);
    std::shared_ptr<IBlackjackTableView> tableView() const { return tableView_.lock(); }
    // The same screen goes to every hand.
    void setTableView(const std::shared_ptr<IBlackjackTableView>& view);
    std::shared_ptr<MiniProcessManager> localProcessManager() const;
    std::shared_ptr<MiniSoundManager> localSoundManager() const;
    bool isDealer() const { return isDealer_; }
    // A new value goes to every hand.
    void setIsDealer(bool dealer);

    const std::vector<std::shared_ptr<BlackjackHand>>& hands() const { return hands_; }
    const std::shared_ptr<DisplayObject>& insurance() const { return insurance_; }

    void dealCard(int handNumber, std::string_view value, bool hasSplit, Completion onComplete = {});
    void replaceCard(int handNumber, int cardIndex, bool now, std::string_view value, Completion onComplete = {});
    void splitHand(int handNumber, int newHandNumber, std::string_view newValue, Completion onComplete = {});
    void dealerCheckCard(Completion onComplete = {});
    void clear(Completion onComplete = {});
    void clearCards();
    void clearCard(int handNumber, int cardIndex);
    // For an index at or past the end, a pool card put on top of the hand (none when the pool
    // is empty, reported).
    std::shared_ptr<BlackjackCard> getCard(int handNumber, int cardIndex);
    int getNextCardIndex(int handNumber) const;
    int numActiveHands() const;
    void reorganizeCards(const std::shared_ptr<BlackjackHand>& hand);
    void reorganizeDealerCards(const std::shared_ptr<BlackjackHand>& hand, bool skipLastCard);

    void setMeter(int handNumber, int value);
    void clearMeter(int handNumber);
    void colorMeter(int handNumber, uint32_t color);
    void clearResult(int handNumber);
    void displayResult(int handNumber, std::string_view message);
    void displayWin(int handNumber, double amount);
    void clearTurnIndicator(int handNumber);
    void showTurnIndicator(int handNumber);
    void hideTurnIndicator(int handNumber);

    void showInsurance(bool now = false);
    void hideInsurance(bool now = false);

    void messUpCards(int handNumber);
    // The controller calls it after a split; the hands keep their places.
    void sortHands() {}


private:
    // The hand of that number, or none after reporting the violation.
    std::shared_ptr<BlackjackHand> handAt(int handNumber, std::string_view message = "handNumber is out of bounds.") const;
    std::shared_ptr<BlackjackCard> poolCard() const;
    void playSound(std::string_view id) const;
    void fadeInsurance(double from, double to, bool hideAtEnd);

    std::weak_ptr<IBlackjackTableView> tableView_;
    bool isDealer_ = false;
    std::vector<std::shared_ptr<BlackjackHand>> hands_;
    std::shared_ptr<DisplayObject> insurance_;
    Connection added_;
};

}  // namespace lumi
