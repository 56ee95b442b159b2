#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// The names the game context binds by convention, as data: the server's game actions with
// the command class each runs, and the screens with their mediators. Each subsystem binds its
// own classes from here when it lands.
struct GameContextTables {
    // The slot actions, the two fallback names and the table actions, in binding order.
    static const std::vector<std::string_view>& slotActions();
    static const std::vector<std::string_view>& fallbackActions();
    static const std::vector<std::string_view>& tableActions();

    // The command class bound to an action name: the name followed by "Command", but for
    // "SlotsTournamentEndedAction" (TournamentEndedActionCommand, shared with
    // "TournamentEndedAction"), "WaitingForBets" (WaitingForBetsActionCommand) and
    // "ItsYourTurnAction" (YourTurnActionCommand). None for a name no table holds: that action
    // goes to the action model's fallback name.
    static std::optional<std::string> actionCommand(std::string_view actionName);

    // The screens the game context pairs and those the casino wiring pairs.
    static const std::vector<std::string_view>& gameContextViews();
    static const std::vector<std::string_view>& casinoViews();
    // The mediator of a view class: the name with its ending "View" replaced by "Mediator",
    // but for the four views whose mediator keeps "View" (the paytable, the daily spin, the
    // login screen and the message box). None for a name without the ending.
    static std::optional<std::string> mediatorFor(std::string_view viewName);
};

}  // namespace lumi
