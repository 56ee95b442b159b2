#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// A reel's fake anticipation: (reel index, a map with the keys "freeSpin" and "bonus", each a
// list of anticipation symbols).
class SlotsFakeAnticipationSignal : public BaseSignal {
public:
    SlotsFakeAnticipationSignal();
};

}  // namespace lumi
