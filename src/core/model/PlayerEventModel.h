#pragma once

namespace lumi {

// The server's player events, taken from answers and processed after login. Bound as a single
// instance; the queue itself is not written yet.
class PlayerEventModel {};

}  // namespace lumi
