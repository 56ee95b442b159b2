#pragma once

#include <memory>

#include "server/model/IGameScreenSpecs.h"

namespace lumi {

class IGameSpecs;

// What the play step reads of a slot machine, from the spec store: the machine's screen class
// (its placeholders filled), theme and whether it is a tournament. The table games' answers
// stay none until their own subsystem answers them.
class SlotsGameScreenSpecs : public IGameScreenSpecs {
public:
    explicit SlotsGameScreenSpecs(std::shared_ptr<IGameSpecs> specs);

    // None for an id without a slot machine spec. A spec that stores no screen class answers
    // an empty one, which the play step cannot make.
    std::optional<SlotMachineSpecInfo> getSlotsSpec(int32_t specId) override;

private:
    std::shared_ptr<IGameSpecs> specs_;
};

}  // namespace lumi
