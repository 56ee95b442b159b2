#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// One row of a video poker machine's paytable: its text and its prize per coin count (entry
// c - 1, in line bets, for a hand played with c coins). The winning hand it describes is the
// server's and stays opaque here.
class VideoPokerPaytableEntry : public Record {
    LUMI_RECORD(VideoPokerPaytableEntry)

    int32_t id = 0;
    Value hand;
    std::vector<int32_t> pay;
    std::string desc;
};

}  // namespace lumi
