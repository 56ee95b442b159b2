#pragma once

namespace lumi {

// The logged-in player's identity. Bound as a single instance; its fields come with the
// identity records.
class User {};

}  // namespace lumi
