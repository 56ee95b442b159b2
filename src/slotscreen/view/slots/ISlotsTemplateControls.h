#pragma once

#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

class BaseSignal;
class MiniSoundManager;

// What the slot machine screen asks of its control bar. The bar is one of the screen's two
// sub-screens; the screen reaches it only through this, so that a stand-in can take its place
// until the bar itself is built.
class ISlotsTemplateControls {
public:
    virtual ~ISlotsTemplateControls() = default;

    // The bar's part of the machine's intro.
    virtual void doIntro() = 0;
    // Fires when the win counter reaches its target.
    virtual BaseSignal& targetReachedSignal() = 0;
    // The win counter is counting.
    virtual bool isBangingUp() const { return false; }
    // The theme's count-up steps, played on the screen's sound manager.
    virtual void setBangups(const Value& bangups, std::shared_ptr<MiniSoundManager> soundManager) = 0;
    virtual bool progressiveEnabled() const = 0;
    virtual void setProgressiveEnabled(bool enabled) = 0;
    // The bar's paytable loads this bundle too (the theme's, which holds the machine's pages).
    virtual void addPaytableBundleDependency(const std::string& bundleName) = 0;
};

}  // namespace lumi
