#pragma once

#include "core/record/Record.h"

namespace lumi {

// The phases of a competition's game, in seconds: the countdown before play, the length of
// play and of the results phase. stopSitsAt is the server's; the client reads it nowhere.
class Durations : public Record {
    LUMI_RECORD(Durations)

    double startDelay = 0;
    double stopSitsAt = 0;
    double duration = 0;
    double endGrace = 0;
};

}  // namespace lumi
