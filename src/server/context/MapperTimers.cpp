/*
 * Swaps the timer source of the one shared serialization context on construction and swaps it back
 * on destruction.
 */
#include "server/context/MapperTimers.h"

#include "server/serialization/SerializationContext.h"
#include "server/util/NullTimerSource.h"

namespace lumi {
namespace {

// A function static, so the shared context can go on referring to it after the MapperTimers is
// gone.
NullTimerSource& stillTimers() {
    static NullTimerSource timers;
    return timers;
}

}  // namespace

// The source is built from *timers_, so timers must not be null and timers_ has to stay declared
// before source_.
MapperTimers::MapperTimers(const IClock& clock, std::shared_ptr<WallClockTimers> timers)
    : timers_(std::move(timers)), source_(clock, *timers_) {
    SerializationContext::shared().setTimerSource(source_);
}

MapperTimers::~MapperTimers() {
    // The caches' sweeps stop on our timers before they go.
    SerializationContext& shared = SerializationContext::shared();
    if (&shared.timers() == &source_) shared.setTimerSource(stillTimers());
}

}  // namespace lumi
