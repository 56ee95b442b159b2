#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumi {

// What the play step needs of a slot machine's spec.
struct SlotMachineSpecInfo {
    static constexpr const char* DEFAULT_MAIN_CLASS = "view.slots.SlotsTemplateView";

    // The class of the machine's screen, made by name.
    std::string mainClass = DEFAULT_MAIN_CLASS;
    std::string theme;
    // A tournament machine sits at its tournament.
    bool tournament = false;
};

// The slot machines' specs by id; the slot engine binds its own over the spec store.
class ISlotsSpecs {
public:
    virtual ~ISlotsSpecs() = default;
    // None for an id without a slot-machine spec.
    virtual std::optional<SlotMachineSpecInfo> getSlotsSpec(int32_t specId) = 0;
};

}  // namespace lumi
