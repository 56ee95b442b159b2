#pragma once

namespace lumi {

// The base of every event the server attaches to its answers under "playerEvents".
class PlayerEvent {
public:
    virtual ~PlayerEvent() = default;
};

}  // namespace lumi
