#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// Asks for a switch to a game: the game spec id and the game id (-1: none).
class GoToGameSignal : public BaseSignal {
public:
    GoToGameSignal() : BaseSignal(ValueType::int32(), ValueType::int32()) {}
};

}  // namespace lumi
