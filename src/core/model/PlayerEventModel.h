#pragma once

#include <memory>
#include <vector>

#include "core/dataModel/event/PlayerEvent.h"

namespace lumi {

// The queue of player events that answers carried, oldest first. Processing them after login
// comes with the player-event commands; until then they wait here.
class PlayerEventModel {
public:
    virtual ~PlayerEventModel() = default;

    // Appends every event that is there, in order.
    virtual void processPlayerEvents(const std::vector<std::shared_ptr<PlayerEvent>>& events) {
        for (const auto& event : events) {
            if (event) queue_.push_back(event);
        }
    }

    const std::vector<std::shared_ptr<PlayerEvent>>& queue() const { return queue_; }

private:
    std::vector<std::shared_ptr<PlayerEvent>> queue_;
};

}  // namespace lumi
