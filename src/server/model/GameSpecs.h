#pragma once

#include "server/model/IGameSpecs.h"

namespace lumi {

// The static-data store, bound for IGameSpecs; it holds no specs until the spec store is
// written.
class GameSpecs : public IGameSpecs {};

}  // namespace lumi
