/*
 * Holds the fixed name tables of game actions and views and derives command and mediator class
 * names from them by suffix rules with a few exceptions. Action names are checked against the
 * three action lists before a command name is built, whereas mediator names follow from the view
 * name's ending alone. The results are only names; nothing is created here.
 */
#include "core/context/GameContextTables.h"

#include <algorithm>

namespace lumi {
namespace {

// Compares whole names, case included, so "spinaction" does not match "SpinAction".
bool holds(const std::vector<std::string_view>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// The list is built on the first call and lives for the rest of the run, so callers may keep the
// reference; its views point at string literals. The other lists here work the same way.
const std::vector<std::string_view>& GameContextTables::slotActions() {
    static const std::vector<std::string_view> names{"SlotsSitAction",
                                                     "SlotsLeaveAction",
                                                     "SpinAction",
                                                     "SlotsTournamentSoonAction",
                                                     "SlotsTournamentStartedAction",
                                                     "SlotsTournamentEndedAction"};
    return names;
}

const std::vector<std::string_view>& GameContextTables::fallbackActions() {
    static const std::vector<std::string_view> names{"DefaultAction", "DefaultTableAction"};
    return names;
}

// "WaitingForBets" is the one entry without the "Action" ending, which is why actionCommand()
// treats it apart.
const std::vector<std::string_view>& GameContextTables::tableActions() {
    static const std::vector<std::string_view> names{
        "BetAction",           "ChipsAddedAction",       "BlackjackAction",        "DealerBlackjackAction",
        "BustAction",          "DealAction",             "HitAction",              "ShuffleAction",
        "DoubleDownAction",    "SurrenderAction",        "EndOfHandAction",        "EndOfRoundAction",
        "InsuranceAction",     "LeaveAction",            "LoseAction",             "OfferInsuranceAction",
        "ResolveInsuranceAction", "RevealCardAction",    "PushAction",             "SitAction",
        "SplitAction",         "WaitingForBets",         "WinAction",              "ItsYourTurnAction",
        "ReadyToPlayAction",   "FinishedBettingAction",  "SitOutAction",           "StandAction",
        "DealerCheckCardAction", "TipDealerAction",      "TournamentSoonAction",   "TournamentStartedAction",
        "TournamentEndedAction", "TournamentBustOutAction"};
    return names;
}

// A listed name gets "Command" appended, so "SpinAction" gives "SpinActionCommand"; a name in none
// of the three lists gives nullopt. A new action must therefore be added to a list before it can
// have a command.
std::optional<std::string> GameContextTables::actionCommand(std::string_view actionName) {
    if (!holds(slotActions(), actionName) && !holds(fallbackActions(), actionName) &&
        !holds(tableActions(), actionName)) {
        return std::nullopt;
    }
    // Shares its command with the table action "TournamentEndedAction", which reaches the same
    // name through the general rule.
    if (actionName == "SlotsTournamentEndedAction") return "TournamentEndedActionCommand";
    // The general rule would give "WaitingForBetsCommand", without the "Action" part.
    if (actionName == "WaitingForBets") return "WaitingForBetsActionCommand";
    // Drops the leading "Its", which the general rule would keep.
    if (actionName == "ItsYourTurnAction") return "YourTurnActionCommand";
    return std::string(actionName) + "Command";
}

const std::vector<std::string_view>& GameContextTables::gameContextViews() {
    static const std::vector<std::string_view> names{
        // the slot screen
        "SlotsTemplateView", "SlotsTemplatePayoutFrameView", "SlotsTemplatePaytableView",
        "SlotsTemplatePaytablePageView", "SlotsTemplateControlsView",
        // slot extras, tournaments, competitions and the charge-meter game
        "SlotsTemplatePickGameView", "SlotsTemplateWheelBonusGameView", "SlotsProgressiveView",
        "SlotsProgressivePopupView", "SlotsSideBarView", "SlotsTournamentCompleteView", "SlotsTournamentRefundView",
        "SlotsTournamentFinishedView", "MyTournamentsView", "BrimbleTemplateView", "MystarosFortuneView",
        "EndOfCompetitionAwardView", "CompetitionNoAwardView", "CompetitionPrizesView", "CompetitionInfoView",
        // card tables
        "BlackjackTableView", "BlackjackControlsView", "VideoPokerView", "VideoPokerControlsView"};
    return names;
}

const std::vector<std::string_view>& GameContextTables::casinoViews() {
    static const std::vector<std::string_view> names{
        // lobby and meta-game
        "LobbyView", "LobbyPageView", "LobbyControlsView", "MenuView", "DailySpinView", "SuperWheelView",
        "ChallengeMenuView", "ChallengeSlideInView", "LevelUpView", "SimpleLevelUpView", "ChipSpinView",
        // store and promotions
        "StoreView", "BankView", "PromotionPopupView",
        // screen framework
        "LoginView", "MessageBoxView",
        // the HUD bar
        "ControlsView",
        // social and ads
        "RateAppView", "IronSourceAdView",
        // competitions
        "CompetitionAwardView"};
    return names;
}

// Replaces the ending "View" by "Mediator", so "LobbyView" gives "LobbyMediator". The view lists
// are not consulted: an unlisted name with that ending gets a mediator name too.
std::optional<std::string> GameContextTables::mediatorFor(std::string_view viewName) {
    static constexpr std::string_view kView = "View";
    // These keep "View" in the mediator's name, so "DailySpinView" gives "DailySpinViewMediator";
    // they must be tested before the general rule, which would shorten them.
    for (std::string_view keeps : {"SlotsTemplatePaytableView", "DailySpinView", "LoginView", "MessageBoxView"}) {
        if (viewName == keeps) return std::string(viewName) + "Mediator";
    }
    // The size test also turns away the bare name "View", which would otherwise leave an empty
    // stem and give just "Mediator".
    if (viewName.size() <= kView.size() || !viewName.ends_with(kView)) return std::nullopt;
    return std::string(viewName.substr(0, viewName.size() - kView.size())) + "Mediator";
}

}  // namespace lumi
