#pragma once

#include "core/record/Record.h"

namespace lumi {

// The base of the day's challenges. The kinds, built by their "_type" among the challenge
// records, and what they count come with the challenge views.
class Challenge : public Record {
    LUMI_RECORD(Challenge)
};

}  // namespace lumi
