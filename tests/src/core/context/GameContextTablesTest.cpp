/*
 * Pins down the lookup tables that pair action names with commands and view names with mediators.
 * Sample rows cover the naming rule, its exceptions and names without a match, where an empty
 * optional is expected. The list sizes are fixed too, so adding or removing an entry means
 * changing the number here.
 */
#include "core/context/GameContextTables.h"

#include <gtest/gtest.h>

namespace lumi {
namespace {

TEST(GameContextTablesTest, each_action_name_runs_its_command_but_for_the_three_exceptions) {
    struct Case {
        const char* action;
        std::optional<std::string> command;
    };
    // The plain rule appends Command, so SpinAction gives SpinActionCommand. The first, third and
    // fourth rows break it: one drops Slots, one gains Action and one drops Its.
    const Case cases[] = {
        {"SlotsTournamentEndedAction", "TournamentEndedActionCommand"},
        {"TournamentEndedAction", "TournamentEndedActionCommand"},
        {"WaitingForBets", "WaitingForBetsActionCommand"},
        {"ItsYourTurnAction", "YourTurnActionCommand"},
        {"SpinAction", "SpinActionCommand"},
        {"DealerCheckCardAction", "DealerCheckCardActionCommand"},
        {"DefaultAction", "DefaultActionCommand"},
        {"DefaultTableAction", "DefaultTableActionCommand"},
        // The ending the other names carry finds no binding: such an action goes to the fallback.
        {"WaitingForBetsAction", std::nullopt},
        {"NoSuchAction", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GameContextTables::actionCommand(c.action), c.command) << c.action;

    EXPECT_EQ(GameContextTables::slotActions().size(), 6u);
    EXPECT_EQ(GameContextTables::fallbackActions().size(), 2u);
    EXPECT_EQ(GameContextTables::tableActions().size(), 34u);
}

TEST(GameContextTablesTest, views_pair_with_view_replaced_by_mediator_but_four_keep_view) {
    struct Case {
        const char* view;
        std::optional<std::string> mediator;
    };
    // LobbyView loses View before Mediator is appended, while DailySpinView keeps it and gives
    // DailySpinViewMediator. A bare View and a name without that ending have no mediator.
    const Case cases[] = {
        {"LobbyView", "LobbyMediator"},
        {"SlotsTemplateView", "SlotsTemplateMediator"},
        {"SlotsTemplatePaytablePageView", "SlotsTemplatePaytablePageMediator"},
        {"SlotsTemplatePaytableView", "SlotsTemplatePaytableViewMediator"},
        {"DailySpinView", "DailySpinViewMediator"},
        {"LoginView", "LoginViewMediator"},
        {"MessageBoxView", "MessageBoxViewMediator"},
        {"View", std::nullopt},
        {"Lobby", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GameContextTables::mediatorFor(c.view), c.mediator) << c.view;

    EXPECT_EQ(GameContextTables::gameContextViews().size(), 24u);
    EXPECT_EQ(GameContextTables::casinoViews().size(), 20u);
    // Catches a view added to either list without a mediator, which the sizes alone would not
    // show.
    for (const auto& views : {GameContextTables::gameContextViews(), GameContextTables::casinoViews()}) {
        for (std::string_view view : views) EXPECT_TRUE(GameContextTables::mediatorFor(view)) << view;
    }
}

}  // namespace
}  // namespace lumi
