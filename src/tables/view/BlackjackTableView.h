#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/Pool.h"
#include "platform/value/Value.h"
#include "screen/view/BaseLayoutView.h"
#include "tables/view/IBlackjackTableView.h"

namespace lumi {

class BlackjackCard;
class BlackjackControlsView;
class BlackjackSeat;
class TableSpec;

// The blackjack table's screen: the dealer's seat, the player's seat with up to three hands,
// the shuffle banner and the control bar as the sub-view "Controls". It decides nothing; its
// controller forwards the table model's changes here by seat and hand number, and the seats
// animate them on this screen's scheduler with cards from its pool.
//
// Seat 0 is the dealer's ("DealerSeat", the first child of the layout group "Dealer"), seat 1
// the player's ("PlayerSeat", the first child of "Player"). A layout without either seat, the
// shoe, the discard pile, the banner or the card template fails the screen's load, so the
// step that opened it takes its failure path. A seat number other than 0 or 1 reaches no
// seat: the operation does nothing, and its completion is called at once.
class BlackjackTableView : public BaseLayoutView, public IBlackjackTableView {
public:
    using Completion = std::function<void()>;
    // Makes the control bar of a table; tests give a stand-in.
    using ControlsMaker = std::function<std::shared_ptr<BaseLayoutView>(BlackjackTableView&)>;

    static constexpr std::string_view SCREEN_NAME = "BlackjackTable";
    static constexpr std::string_view LAYOUT_NAME = "Game_layout";
    static constexpr std::string_view CONTROLS_HOST = "Controls";
    static constexpr std::string_view CARD_TEMPLATE = "Card";
    static constexpr std::string_view SHUFFLING = "Shuffling";
    static constexpr int CARD_POOL_SIZE = 30;
    static constexpr int SEAT_COUNT = 2;
    // The banner: opening, standing, fading.
    static constexpr double SHUFFLE_OPEN = 0.125;
    static constexpr double SHUFFLE_HOLD = 0.75;
    static constexpr double SHUFFLE_FADE = 0.25;

    explicit BlackjackTableView(std::shared_ptr<TableSpec> spec);
    ~BlackjackTableView() override;

    // Null puts the real control bar back.
    static void setControlsMaker(ControlsMaker maker);

    // --- IBlackjackTableView ----------------------------------------------------------------
    std::shared_ptr<MiniProcessManager> viewProcessManager() const override {
        return BaseLayoutView::viewProcessManager();
    }
    std::shared_ptr<MiniSoundManager> localSoundManager() const override { return BaseLayoutView::localSoundManager(); }
    Pool<BlackjackCard>& cardPool() override { return cardPool_; }
    std::shared_ptr<DisplayObject> dealSource() const override { return dealSource_; }
    std::shared_ptr<DisplayObject> discardDest() const override { return discardDest_; }
    Value variables() const override { return variables_; }
    std::shared_ptr<TableSpec> spec() const override { return spec_; }

    const std::shared_ptr<BaseLayoutView>& controlsView() const { return controlsView_; }
    // The control bar as the real one, or none (a stand-in).
    std::shared_ptr<BlackjackControlsView> controls() const;
    const std::array<std::shared_ptr<BlackjackSeat>, SEAT_COUNT>& seats() const { return seats_; }
    // The seat of that number, or none.
    std::shared_ptr<BlackjackSeat> seat(int32_t seatNumber) const;
    const std::shared_ptr<DisplayObject>& shufflingBanner() const { return shuffling_; }

    // --- the seats' operations, by seat number ----------------------------------------------
    int getNextCardIndex(int32_t seat, int32_t hand) const;
    std::shared_ptr<BlackjackCard> getCard(int32_t seat, int32_t hand, int cardIndex);
    void setMeter(int32_t seat, int32_t hand, int value);
    void clearMeter(int32_t seat, int32_t hand);
    void colorMeter(int32_t seat, int32_t hand, uint32_t color);
    void clearResult(int32_t seat, int32_t hand);
    void clearSeat(int32_t seat, Completion onComplete = {});
    void clearCard(int32_t seat, int32_t hand, int cardIndex);
    void clearCards(int32_t seat);
    void showInsurance(int32_t seat) override;
    void hideInsurance(int32_t seat);
    void dealCard(int32_t seat, int32_t hand, std::string_view card, bool hasSplit, Completion onComplete = {});
    void replaceCard(int32_t seat, int32_t hand, int cardIndex, bool instant, std::string_view card,
                     Completion onComplete = {});
    void splitHand(int32_t seat, int32_t hand, int32_t newHand, std::string_view card, Completion onComplete = {});
    void dealerCheckCard(int32_t seat, Completion onComplete = {});
    void messUpCards(int32_t seat, int32_t hand);
    void sortHands(int32_t seat);
    void displayResult(int32_t seat, int32_t hand, std::string_view text);
    void displayWin(int32_t seat, int32_t hand, double amount);
    void showTurnIndicator(int32_t seat, int32_t hand);
    void hideTurnIndicator(int32_t seat, int32_t hand);
    void clearTurnIndicator(int32_t seat, int32_t hand);

    // An effect of the screen's sound lists.
    void playSound(std::string_view id);
    // Plays "Card_Shuffle" and shows the shuffle banner; onComplete when it has gone again.
    void shuffle(Completion onComplete = {});
    void showShuffling(Completion onComplete = {});
    void hideShuffling(Completion onComplete = {});

protected:
    void layoutComplete() override;
    void onDispose() override;

private:
    void takeSeats();
    void fillCardPool();
    std::shared_ptr<BlackjackSeat> firstSeatOf(std::string_view group);
    std::shared_ptr<DisplayObject> required(std::string_view name);
    Value readVariables() const;
    // The banner's running tween stopped; none (and onComplete called) without the banner or
    // the scheduler.
    std::shared_ptr<MiniProcessManager> stopShuffling(const Completion& onComplete);

    std::shared_ptr<TableSpec> spec_;
    std::shared_ptr<BaseLayoutView> controlsView_;
    std::shared_ptr<DisplayObject> dealSource_;
    std::shared_ptr<DisplayObject> discardDest_;
    std::shared_ptr<DisplayObject> shuffling_;
    Pool<BlackjackCard> cardPool_;
    std::array<std::shared_ptr<BlackjackSeat>, SEAT_COUNT> seats_;
    Value variables_;
};

}  // namespace lumi
