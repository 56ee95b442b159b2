/*
 * Checks the value type that names a statistic by type, category, action, label and qualifier, and
 * the ready-made counters the client sends. The tests go from the defaults of a new counter,
 * through the copies that replace one part, to a table of the named constants. Changing a text in
 * that table changes what the server receives, so constant and row have to move together.
 */
#include "core/controller/Counter.h"

#include <gtest/gtest.h>

#include "core/controller/IStatsController.h"

namespace lumi {
namespace {

TEST(CounterTest, a_new_counter_counts_and_leaves_the_other_parts_unset) {
    const Counter c;
    EXPECT_EQ(c.type, std::optional<std::string>("counter"));
    // One part that is set makes the whole expression true, so this covers all four at once.
    EXPECT_FALSE(c.category || c.action || c.label || c.qualifier);
    const Counter named("Client", "backgrounded");
    EXPECT_EQ(named.type, std::optional<std::string>("counter"));
    EXPECT_FALSE(named.label);
}

TEST(CounterTest, refined_copies_keep_the_other_parts_and_always_count) {
    // Starting from a timer makes the change of type visible: replacing the qualifier or the label
    // gives a copy of type "counter", while the remaining parts are carried over.
    const Counter timer("Load", "funnel", "player_data", "q", "timer");
    EXPECT_EQ(timer.withQualifier("login"), Counter("Load", "funnel", "player_data", "login", "counter"));
    EXPECT_EQ(timer.withLabel("static_data"), Counter("Load", "funnel", "static_data", "q", "counter"));
    EXPECT_EQ(IStatsController::LOAD_FUNNEL_PLAYER_DATA.withQualifier("login").type, std::optional<std::string>("counter"));
}

TEST(CounterTest, the_named_counters_are_the_vocabulary_the_server_receives) {
    // Stands for an unset qualifier, so that a row can go on to the fifth part, the type. Rows
    // that stop earlier get the default type "counter".
    const std::optional<std::string> none;
    const std::vector<std::pair<Counter, Counter>> rows{
        {IStatsController::FUNNEL_STATS_INITIALIZED, {"Funnel", "ftue", "stats_initialized"}},
        {IStatsController::LOAD_FUNNEL_STATIC_DATA, {"Load", "funnel", "static_data", none, "timer"}},
        {IStatsController::LOAD_FUNNEL_LOGIN, {"Load", "funnel", "login", none, "timer"}},
        {IStatsController::LOAD_FUNNEL_PLAYER_DATA, {"Load", "funnel", "player_data", none, "timer"}},
        {IStatsController::LOAD_FUNNEL_SHOW_LOBBY, {"Load", "funnel", "show_lobby", none, "timer"}},
        {IStatsController::FUNNEL_SHOW_LOBBY, {"Funnel", "ftue", "show_lobby"}},
        {IStatsController::FUNNEL_SIT_COMPLETE, {"Funnel", "ftue", "sit_complete"}},
        {IStatsController::FUNNEL_PLAY_START, {"Funnel", "ftue", "play_start"}},
        {IStatsController::FUNNEL_PLAY_END, {"Funnel", "ftue", "play_end"}},
        {IStatsController::FUNNEL_FTUE_SPINS_END, {"Funnel", "ftue", "spins_complete"}},
        {IStatsController::FUNNEL_LOBBY_SLIDE, {"Funnel", "ftue", "lobby_slide"}},
        {IStatsController::FUNNEL_CARD_CLICKED, {"Funnel", "ftue", "card_clicked"}},
        {IStatsController::FUNNEL_AUTOPLAY_ENABLED, {"Slots", "autoplay", "enabled"}},
        {IStatsController::FUNNEL_AUTOPLAY_DISABLED, {"Slots", "autoplay", "disabled"}},
        {IStatsController::FUNNEL_SPIN_DURATION, {"Slots", "spin_duration"}},
        {IStatsController::AD_SHOWN, {"Ads", "shown"}},
        {IStatsController::LATENCY, {"Client", "latency"}},
        {IStatsController::SCREEN_DIMENSIONS, {"Client", "screen_dimensions"}},
        {IStatsController::DEVICE_PROFILE, {"Client", "device_profile"}},
    };
    for (const auto& [constant, expected] : rows) {
        // Names the failing row in the output. Unset parts print as empty text, so the spin
        // duration row reads "Slots/spin_duration/".
        SCOPED_TRACE(expected.category.value_or("") + "/" + expected.action.value_or("") + "/" + expected.label.value_or(""));
        EXPECT_EQ(constant, expected);
    }
}

}  // namespace
}  // namespace lumi
