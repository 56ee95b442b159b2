#pragma once

namespace lumi {

// The player events that wait for a moment of the game, released by screens with flags. Bound
// as a single instance; the queue itself is not written yet.
class DelayedEventsModel {};

}  // namespace lumi
