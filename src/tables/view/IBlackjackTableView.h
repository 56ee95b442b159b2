#pragma once

#include <cstdint>
#include <memory>

#include "core/util/Pool.h"
#include "platform/value/Value.h"

namespace lumi {

class BlackjackCard;
class DisplayObject;
class MiniProcessManager;
class MiniSoundManager;
class TableSpec;

// What the seats and hands of the blackjack table use of their table screen, and nothing
// more: its scheduler (every tween, delayed call and card animation of the table runs there,
// so that purging it stops them), its sound manager, its pool of card elements, the shoe and
// the discard pile (their stage points are where cards come from and go to) and its
// "Variables". The control bar also reads the table's spec and asks for a seat's insurance
// marker.
class IBlackjackTableView {
public:
    virtual ~IBlackjackTableView() = default;

    virtual std::shared_ptr<MiniProcessManager> viewProcessManager() const = 0;
    virtual std::shared_ptr<MiniSoundManager> localSoundManager() const = 0;
    virtual Pool<BlackjackCard>& cardPool() = 0;
    virtual std::shared_ptr<DisplayObject> dealSource() const = 0;
    virtual std::shared_ptr<DisplayObject> discardDest() const = 0;
    virtual Value variables() const = 0;
    // The spec of the table the screen shows; none while it has none.
    virtual std::shared_ptr<TableSpec> spec() const = 0;
    // Shows the insurance marker of the seat of that number.
    virtual void showInsurance(int32_t seatNumber) = 0;
};

}  // namespace lumi
