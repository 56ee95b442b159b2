#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/value/Value.h"
#include "screen/mediator/BaseLayoutViewMediator.h"
#include "tables/model/CompletionSignal.h"

namespace lumi {

class ActionModel;
class BaseSignal;
class BlackjackTableView;
class DisplayObject;
class IStatsController;
class ProgressTrackerModel;
class ResetTableCommandSignal;
class ServiceRegistry;
class Stage;
class TableModel;
class TableService;
class VTGSlotsPlayerModel;
class ViewLayerManager;

// The controller of the blackjack table's screen. It turns every change the table model
// announces into the screen's cards, meters, results and chip flights, and releases the
// completion that came with a change once its animation has ended, so that the game action
// waiting for it may end. It keeps the table alive (the per-frame action pump, the poll, the
// reset from the last snapshot) and takes the player away from the table when asked.
//
// The screen shows seats 0 and 1 and hands 0 to 2; a change for any other seat or hand
// leaves the records and the seats as they are and releases its completion at once.
class BlackjackTableMediator : public BaseLayoutViewMediator {
public:
    static constexpr int32_t DEALER_SEAT_NUMBER = 0;
    static constexpr int32_t MAX_SEATS = 2;
    static constexpr int32_t MAX_HANDS = 3;
    // Above the reset command's own listener: the screen stops before the model is rebuilt.
    static constexpr int RESET_STOP_PRIORITY = 1;
    static constexpr uint32_t PLAYER_WON_COLOR = 0xFF0000;
    static constexpr uint32_t DEALER_WON_COLOR = 0x00CC00;
    static constexpr double CHIP_FLIGHT = 0.25;

    BlackjackTableMediator();
    ~BlackjackTableMediator() override;

    void inject(Injector& in) override;

    // What the screen shows, for its tests.
    const std::vector<std::string>& seatHand(int32_t seat, int32_t hand) const;
    const std::string& seatResult(int32_t seat, int32_t hand) const;
    double seatWinnings(int32_t seat, int32_t hand) const;
    std::size_t pendingCount() const { return pendingSignals_.size(); }
    bool processing() const { return pumping_; }
    bool shuffleDue() const { return playShuffle_; }
    bool singleOrDoubleDeck() const { return singleOrDoubleDeck_; }
    bool continuousShuffle() const { return continuousShuffle_; }

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void viewLoaded() override;
    void registerListeners() override;
    void layoutComplete() override;
    void onRemoveFromStage() override;
    void onMediatorRemove() override;

private:
    using Handler = void (BlackjackTableMediator::*)(const ValueList&);
    struct Records {
        std::array<std::array<std::vector<std::string>, 3>, 2> hands;
        std::array<std::array<std::string, 3>, 2> results;
        std::array<std::array<double, 3>, 2> winnings{};
    };
    struct EvenMoney {
        int32_t seat = 0;
        double amount = 0;
    };

    std::shared_ptr<BlackjackTableView> table() const;
    void listen(BaseSignal* signal, Handler handler, int priority = 0);
    void log(const std::string& line) const;
    void logError(const std::string& line) const;

    // --- completions (released at most once) ---
    void append(const Completion& completion);
    void dispatch(const Completion& completion);
    std::function<void()> releaser(const Completion& completion);
    static bool onScreen(int32_t seat, int32_t hand);

    // --- opening, reset and processing (BlackjackTableMediator.cpp) ---
    void onFirstUpdate();
    void onResetTable(const ValueList&);
    void onResetTableComplete(const ValueList&);
    void initTable();
    void setupDealer();
    void onStartProcessingActions(const ValueList& = {});
    void onStopProcessingActions(const ValueList& = {});
    void startProcessing();
    void stopProcessing();
    void processNextAction();
    void dropScheduled(bool endTweens);

    // --- seats and cards (BlackjackTableMediatorCards.cpp) ---
    void onAddSeat(const ValueList& v);
    void addSeat(int32_t seat);
    void onRemoveSeat(const ValueList&) {}
    void onAddCard(const ValueList& v);
    void addCard(int32_t seat, int32_t hand, const std::string& card, bool hasSplit, const Completion& completion);
    void onReplaceCard(const ValueList& v);
    void replaceCard(int32_t seat, int32_t hand, int32_t index, const std::string& card, bool instant,
                     const Completion& completion);
    void revealAll(int32_t seat, int32_t hand, bool instant);
    void onSplitCards(const ValueList& v);
    void onHandValueChange(const ValueList& v);
    void handValueChange(int32_t seat, int32_t hand);
    void onDoubleDown(const ValueList& v);
    void onBetChange(const ValueList&) {}
    void onTakeInsurance(const ValueList& v);
    void onDeclineInsurance(const ValueList&) {}
    void onResolveInsurance(const ValueList& v);
    void onDealerBlackjack(const ValueList& v);
    void onDealerCheckCard(const ValueList& v);
    void onPlayerBlackjack(const ValueList& v);
    void onPlayerPush(const ValueList& v);
    void onWinChips(const ValueList& v);
    void onPlayerWin(const ValueList& v);
    void onPlayerBust(const ValueList& v);
    void onPlayerHit(const ValueList& v);
    void onPlayerStand(const ValueList& v);
    void onLoseChips(const ValueList& v);
    void onShowTurnIndicator(const ValueList& v);
    void onHideTurnIndicator(const ValueList& v);
    void onLoseHand(const ValueList& v);
    void onPlayerTurn(const ValueList& v);
    void onDealerReveal(const ValueList& v);
    void onShoeChange(const ValueList& v);
    void onShuffling(const ValueList& v);
    // A hand event: the completion appended, the change made when the seat and hand are on
    // the screen, then the completion released.
    void handEvent(const ValueList& v, const std::function<void(int32_t seat, int32_t hand)>& change);

    // --- results, clear and shuffle (BlackjackTableMediatorResults.cpp) ---
    void onDisplayResults(const ValueList&);
    void flyChip(int32_t seat, int32_t hand);
    void onClearTable(const ValueList& v);
    void discardComplete(const Completion& completion);
    void playSound(std::string_view id) const;

    // --- leaving (BlackjackTableMediatorLeave.cpp) ---
    void doLeave(std::function<void()> then = {});
    void leaveThen(std::function<void(BlackjackTableMediator&)> next);
    void leaveRefused(const std::vector<Value>& args);
    void onLeave();
    void addToHidden(const std::shared_ptr<DisplayObject>& step);
    void onGoBackToLobby(const ValueList&);
    void onGoToGame(const ValueList& v);
    void onPlayVideoPoker(const ValueList& v);
    void onPlayBlackjack(const ValueList& v);
    void onGoToTournaments(const ValueList&);
    void onGoToLobby(const ValueList& v);

    std::weak_ptr<BlackjackTableView> view_;
    std::shared_ptr<TableModel> tableModel_;
    std::shared_ptr<TableService> tableService_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<ActionModel> actions_;
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<ServiceRegistry> services_;
    std::shared_ptr<ResetTableCommandSignal> resetTable_;
    std::shared_ptr<BaseSignal> resetTableComplete_;
    std::shared_ptr<BaseSignal> startProcessing_;
    std::shared_ptr<BaseSignal> stopProcessing_;
    std::shared_ptr<BaseSignal> leave_;
    std::shared_ptr<BaseSignal> goToGame_;
    std::shared_ptr<BaseSignal> playVideoPoker_;
    std::shared_ptr<BaseSignal> playBlackjack_;
    std::shared_ptr<BaseSignal> goToTournaments_;
    std::shared_ptr<BaseSignal> goToLobby_;
    std::shared_ptr<BaseSignal> showSpinner_;
    std::shared_ptr<BaseSignal> hideSpinner_;
    std::shared_ptr<BaseSignal> showLoading_;
    std::shared_ptr<BaseSignal> gameInteractive_;
    std::shared_ptr<BaseSignal> processNextAction_;
    Value loadStartTime_;

    bool singleOrDoubleDeck_ = false;
    bool continuousShuffle_ = false;
    uint32_t seatsToClear_ = 0;
    std::optional<EvenMoney> setPlayerEvenMoney_;
    bool playShuffle_ = false;
    std::vector<Completion> pendingSignals_;
    Records records_;

    bool pumping_ = false;
    std::weak_ptr<Stage> pumpStage_;
    Connection enterFrame_;
    std::vector<Connection> connections_;
};

}  // namespace lumi
