/*
 * Runs CompetitionRowWindow::compute over a table of boards and compares the five rows and the
 * separate own row it returns with short strings. describe() makes those strings, so a mismatch
 * prints as readable text rather than as raw fields. The cases vary where the player stands,
 * whether the countdown folds and whether play is going on, while the window size stays at five.
 */
#include "extras/util/CompetitionRowWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumi;

namespace {

// Each row as "entry/place", "*" marking the player's, "hidden/place" for a hidden row; "-"
// an empty row.
std::vector<std::string> describe(const std::vector<CompetitionRowWindow::Row>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        // A hidden row's entry is left out of the text, so the cases pin its place and nothing
        // else of it.
        if (!row.visible) {
            out.push_back("hidden/" + std::to_string(row.place));
            continue;
        }
        out.push_back((row.entry < 0 ? std::string("-") : std::to_string(row.entry)) + "/" +
                      std::to_string(row.place) + (row.isPlayer ? "*" : ""));
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(CompetitionRowWindowTest, TheRowsAroundThePlayerOrAtTheBoardsEnd) {
    struct Case {
        const char* name;
        int size, index, place, players;
        bool collapsed, outOfGame;
        Lines rows;
        Lines own;
    };
    // Places count on from the player's own: index 4 at place 7 puts index 3 at place 6. Without a
    // player the slice is taken as the end of the board, so 5 entries of 50 players start at 50 -
    // 5 + 1 = 46.
    const Case cases[] = {
        {"player inside the slice", 10, 4, 7, 40, false, false, {"3/6", "4/7*", "5/8", "6/9", "7/10"}, {"4/7*"}},
        {"player last in the slice", 10, 9, 12, 40, false, false, {"7/10", "8/11", "9/12*", "-/13", "-/14"}, {"9/12*"}},
        {"player second", 10, 1, 2, 40, false, false, {"0/1", "1/2*", "2/3", "3/4", "4/5"}, {"1/2*"}},
        {"player first", 10, 0, 1, 40, false, false, {"0/1*", "1/2", "2/3", "3/4", "4/5"}, {"0/1*"}},
        {"player alone", 1, 0, 1, 1, false, false, {"0/1*", "-/2", "-/3", "-/4", "-/5"}, {"0/1*"}},
        {"player while the countdown folds", 10, 4, 7, 40, true, false, {"3/6", "4/7*", "5/8", "6/9", "7/10"},
         {"hidden/0"}},
        {"not on the board", 5, -1, 0, 50, false, false, {"0/46", "1/47", "2/48", "3/49", "4/50"}, {"hidden/0"}},
        {"not on the board during play", 5, -1, 0, 50, false, true, {"0/46", "1/47", "2/48", "3/49", "hidden/0"},
         {"hidden/0"}},
        {"a short board", 3, -1, 0, 3, false, false, {"0/1", "1/2", "2/3", "-/4", "-/5"}, {"hidden/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = CompetitionRowWindow::compute(c.size, c.index, c.place, c.players, 5, c.collapsed,
                                                          c.outOfGame);
        EXPECT_EQ(describe(window.rows), c.rows);
        EXPECT_EQ(describe({window.own}), c.own);
        EXPECT_EQ(window.ownShown, c.own.front() != "hidden/0");
    }
}

}  // namespace
