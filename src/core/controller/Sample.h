#pragma once

#include <cstdint>

#include "core/controller/Counter.h"

namespace lumi {

// One queued statistics measurement: its key, when it was taken (milliseconds since the
// statistics start time), its value, and the sample rate passed on to the server as given.
struct Sample {
    Sample(double time, Counter key, int32_t value, double sampleRate = 0)
        : key(std::move(key)), time(time), value(value), sampleRate(sampleRate) {}

    Counter key;
    double time = 0;
    int32_t value = 0;
    double sampleRate = 0;
};

}  // namespace lumi
