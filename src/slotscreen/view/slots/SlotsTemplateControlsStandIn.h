#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screen/view/BaseLayoutView.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"

namespace lumi {

// The slot screen's control bar until the bar itself exists: a plain screen built from the
// bundle "Controls" and its layout "Controls_layout", which takes the screen's calls and keeps
// what they gave.
class SlotsTemplateControlsStandIn : public BaseLayoutView, public ISlotsTemplateControls {
public:
    static constexpr const char* SCREEN_NAME = "Controls";
    static constexpr const char* LAYOUT_NAME = "Controls_layout";

    explicit SlotsTemplateControlsStandIn(int32_t specId);

    void doIntro() override { ++intros; }
    BaseSignal& targetReachedSignal() override { return *targetReached_; }
    bool isBangingUp() const override { return bangingUp; }
    void setBangups(const Value& table, std::shared_ptr<MiniSoundManager> soundManager) override;
    bool progressiveEnabled() const override { return progressiveEnabled_; }
    void setProgressiveEnabled(bool enabled) override { progressiveEnabled_ = enabled; }
    void addPaytableBundleDependency(const std::string& bundleName) override;

    int32_t specId() const { return specId_; }

    // What the calls gave.
    int intros = 0;
    bool bangingUp = false;
    Value bangups;
    std::shared_ptr<MiniSoundManager> bangupSoundManager;
    std::vector<std::string> paytableDependencies;

private:
    int32_t specId_;
    bool progressiveEnabled_ = false;
    std::shared_ptr<BaseSignal> targetReached_;
};

}  // namespace lumi
