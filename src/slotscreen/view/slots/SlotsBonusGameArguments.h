#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/value/HostObject.h"
#include "platform/value/Value.h"

namespace lumi {

class BaseLayoutView;
class ResourceBundle;

// The four constructor arguments of a bonus game screen, as the by-name factories carry them:
// the machine id, the bonus outcome, the control bar (none with the machine's own pick
// controls) and the theme's bundle.
class SlotsBonusGameArguments : public HostObject {
public:
    SlotsBonusGameArguments(int32_t specId, Value bonusOutcome, std::weak_ptr<BaseLayoutView> controls,
                            std::shared_ptr<ResourceBundle> themeBundle)
        : specId(specId),
          bonusOutcome(std::move(bonusOutcome)),
          controls(std::move(controls)),
          themeBundle(std::move(themeBundle)) {}

    std::string describe() const override { return "[SlotsBonusGameArguments]"; }

    int32_t specId;
    Value bonusOutcome;
    std::weak_ptr<BaseLayoutView> controls;
    std::shared_ptr<ResourceBundle> themeBundle;
};

}  // namespace lumi
