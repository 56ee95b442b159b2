#pragma once

#include <memory>
#include <string_view>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

class SoundManager;

// A hand doubled down: a chip sound, one card fewer in the shoe, the hand marked doubled and
// its new bet.
class DoubleDownActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view CHIP_SOUNDS = "singleChipSounds";

    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<SoundManager> soundManager_;
};

}  // namespace lumi
