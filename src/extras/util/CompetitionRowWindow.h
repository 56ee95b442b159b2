#pragma once

#include <cstdint>
#include <vector>

namespace lumi {

// Which entries of a competition's board slice the board rows show, and with which place
// numbers: a window around the player when the player is in the slice (the player second
// from the top where the slice allows), else the slice's end of the board.
struct CompetitionRowWindow {
    static constexpr int NONE = -1;

    struct Row {
        // The index in the slice, NONE for an empty row.
        int entry = NONE;
        int32_t place = 0;
        bool isPlayer = false;
        bool visible = true;
    };

    std::vector<Row> rows;
    // The own row of the collapsed panel.
    Row own;
    // The own row shows the player.
    bool ownShown = false;

    // `playerIndex`: the player's index in the slice (NONE when absent); `collapsedCountdown`:
    // the collapsed panel shows its countdown; `outOfGame`: the "WinToEnter" images show.
    static CompetitionRowWindow compute(int sliceSize, int playerIndex, int32_t place, int32_t numberOfPlayers,
                                        int rowCount, bool collapsedCountdown, bool outOfGame);
};

}  // namespace lumi
