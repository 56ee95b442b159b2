#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/controller/Counter.h"
#include "lobby/util/LobbyListBuild.h"
#include "lobby/util/LobbyListSources.h"
#include "platform/value/Value.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class BaseSignal;
class DelayedCall;
class DisplayMessageBoxSignal;
class ExperimentModel;
class IClientErrorReporter;
class ICardGameSpecs;
class IGameSpecs;
class ISlotsProgressiveService;
class ISlotsTournamentsService;
class IStatsController;
class LobbyView;
class ProcessManager;
class ProgressTrackerModel;
class Process;
class VTGSlotsPlayerModel;
class ViewLayerManager;

// The lobby's controller: it builds the two lists at arrival, switches between them, pages
// through them, answers the navigation signals, scrolls to a requested card and launches the
// chosen game. One lobby launches at most one game: every return to the lobby is a new lobby.
class LobbyMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* FRONT = "FRONT";
    static constexpr const char* TOURNAMENTS = "TOURNAMENTS";
    static constexpr const char* SIT_FAILED = "SIT_FAILED";
    // The main list's start position, also its lowest scroll position (the second variant's
    // in the other).
    static constexpr double SCROLL_START_POSITION = 370;
    static constexpr double PMX_SCROLL_START_POSITION = 200.5;
    // Seconds between the page checks while the list moves.
    static constexpr double SCROLL_POLL_SECONDS = 0.0333;
    // Seconds of the scroll to a card.
    static constexpr double SCROLL_TO_CARD_SECONDS = 0.5;
    inline static const Counter COUNTER_LOBBY_ELAPSED{"Lobby", "load", "elapsed", std::nullopt, "timer"};

    void inject(Injector& in) override;

    // --- Read access for tests and neighbours ---
    const std::vector<std::shared_ptr<LobbyPageData>>& mainList() const { return main_; }
    const std::vector<std::shared_ptr<LobbyPageData>>& tournamentList() const { return slotsTournaments_; }
    const LobbyCardMaps& cardMaps() const { return maps_; }
    bool exiting() const { return exitingGuard_; }
    // Whether the list shown is the main one, or the tournament one.
    bool showingMain() const { return shown_ == Shown::Main; }
    bool showingTournaments() const { return shown_ == Shown::Tournaments; }

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void registerListeners() override;
    void layoutComplete() override;

private:
    enum class Shown { None, Main, Tournaments };

    // Arrival and sections.
    void buildLists();
    void applySection(const std::optional<std::string>& section, int32_t specId);
    // Routing and launch.
    void route(int32_t specId, int32_t gameId = -1);
    void launchBlackjack(const std::string& theme);
    void launch(std::shared_ptr<Process> step);
    // Lists, paging and scrolling.
    void showList(Shown list);
    const std::vector<std::shared_ptr<LobbyPageData>>* listOf(Shown list) const;
    void backToMain() { showList(Shown::Main); }
    void previousPage();
    void nextPage();
    void onIndicatorChange();
    void goToPage(int page);
    void onScroll();
    void pollPage();
    // Sets the indicator's selection without taking it for a choice.
    void selectPage(int page);
    void refreshArrows();
    void scrollToCard(int32_t specId);

    std::shared_ptr<LobbyView> lobby() const;
    // An event listener that runs the step while the mediator lives.
    ListenerManager::EventListener<> onEvent(void (LobbyMediator::*step)());

    std::weak_ptr<LobbyView> view_;
    LobbyListSources sources_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<IClientErrorReporter> errors_;
    std::shared_ptr<DisplayMessageBoxSignal> messageBox_;
    std::shared_ptr<ProcessManager> scheduler_;
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<ISlotsTournamentsService> tournaments_;
    std::shared_ptr<ISlotsProgressiveService> progressives_;
    std::shared_ptr<BaseSignal> gameInteractive_;
    std::shared_ptr<BaseSignal> showLoading_;
    std::shared_ptr<BaseSignal> hideLoading_;
    std::shared_ptr<BaseSignal> showSpinner_;
    std::shared_ptr<BaseSignal> goToGame_;
    std::shared_ptr<BaseSignal> playVideoPoker_;
    std::shared_ptr<BaseSignal> playBlackjack_;
    std::shared_ptr<BaseSignal> goToTournaments_;
    std::shared_ptr<BaseSignal> goToLobby_;
    Value loadStartTime_;

    std::vector<std::shared_ptr<LobbyPageData>> main_;
    std::vector<std::shared_ptr<LobbyPageData>> slotsTournaments_;
    LobbyCardMaps maps_;
    Shown shown_ = Shown::None;
    bool exitingGuard_ = false;
    bool selecting_ = false;
    // The pending page check while the list moves; one at a time.
    std::shared_ptr<DelayedCall> pagePoll_;
};

}  // namespace lumi
