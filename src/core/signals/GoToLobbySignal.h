#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// Asks for a switch to the lobby: the lobby section and an item id (-1: none).
class GoToLobbySignal : public BaseSignal {
public:
    GoToLobbySignal() : BaseSignal(ValueType::string(), ValueType::int32()) {}
};

}  // namespace lumi
