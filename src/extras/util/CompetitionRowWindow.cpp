/*
 * Builds rowCount rows in one pass, numbering places outward from the player's own place or,
 * without a player, from the slice's end of the board.
 */
#include "extras/util/CompetitionRowWindow.h"

#include <algorithm>

namespace lumi {

CompetitionRowWindow CompetitionRowWindow::compute(int size, int i, int32_t place, int32_t numberOfPlayers,
                                                   int rowCount, bool collapsedCountdown, bool outOfGame) {
    CompetitionRowWindow window;
    const Row hidden{NONE, 0, false, false};
    if (i != NONE) {
        // A player at index 4 of 5 in place 10 gets offset 2, so three rows show entries 2, 3 and
        // 4 as places 8, 9 and 10.
        const int offset = i == size - 1 ? std::min(size - 1, 2) : (i > 0 ? 1 : 0);
        const int first = i - offset;
        for (int k = 0; k < rowCount; ++k) {
            const int entry = first + k < size ? first + k : NONE;
            window.rows.push_back(Row{entry, place - offset + k, entry != NONE && entry == i, true});
        }
        if (collapsedCountdown) {
            window.own = hidden;
        } else {
            window.own = Row{i, place, true, true};
            window.ownShown = true;
        }
        return window;
    }
    // With 10 players and a slice of 3, the places begin at 8; a fourth row would be empty.
    const int32_t firstPlace = numberOfPlayers - size + 1;
    for (int k = 0; k < rowCount; ++k) window.rows.push_back(Row{k < size ? k : NONE, firstPlace + k, false, true});
    // The last row makes room for the "WinToEnter" images.
    if (outOfGame && !window.rows.empty()) window.rows.back() = hidden;
    window.own = hidden;
    return window;
}

}  // namespace lumi
