#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screen/view/BaseLayoutView.h"
#include "slotscreen/view/slots/ISlotsProgressiveView.h"

namespace lumi {

class ColorAnimation;
class IGameSpecs;
class IOdometer;
class ISlotsProgressiveService;
class ProgressiveOdometer;
class SlotMachineSpec;
class TouchEvent;
namespace ui {
class Label;
}  // namespace ui

// The progressive-jackpot banner of a slot control bar ("Progressive"): one counter per jackpot
// tier that the machine's spec has (tier 0 the top one), the smallest qualifying bet, a light
// that is on while the line bet qualifies with the counters brightened, tool tips that say
// whether it qualifies, and a tier's win celebration and reset. Each animation stops the
// tracked tweens of its name and of its opposite before it plays under its name.
class SlotsProgressiveView : public BaseLayoutView, public ISlotsProgressiveView {
public:
    static constexpr const char* CLASS_NAME = "SlotsProgressiveView";
    static constexpr const char* NAME = "Progressive";
    static constexpr const char* ONE_TIER_LAYOUT = "Progressives_1Tier_layout";
    static constexpr int32_t NO_SPEC = -1;
    // The counters' font colours: the top tier, then every other one.
    static constexpr uint32_t TOP_BRIGHT = 0xFF0000;
    static constexpr uint32_t OTHER_BRIGHT = 0xFFFFFF;
    static constexpr uint32_t TOP_DIM = 0x740000;
    static constexpr uint32_t OTHER_DIM = 0x878787;
    static constexpr double COLOR_SECONDS = 0.5;

    // What a touch on the banner does.
    enum class TouchAction { Nothing, ShowEligible, ShowNotEligible };

    explicit SlotsProgressiveView(int32_t specId = NO_SPEC);
    ~SlotsProgressiveView() override;

    // "Progressives_<n>Tier_layout" for n tiers above 1, else the one-tier layout.
    static std::string layoutFor(int32_t tiers);

    void inject(Injector& in) override;
    void postConstruct() override;
    void dispose() override;

    void onEligible() override;
    void onNotEligible() override;
    void showLight();
    void hideLight();
    void showEligible();
    void hideEligible();
    void showNotEligible() override;
    void hideNotEligible();
    void playWinner(int32_t tier) override;
    void resetWinner(int32_t tier) override;

    int32_t specId() const { return specId_; }
    const std::shared_ptr<SlotMachineSpec>& spec() const { return spec_; }
    const std::vector<std::shared_ptr<IOdometer>>& tierOdometers() const { return odometers_; }
    const std::vector<std::shared_ptr<ProgressiveOdometer>>& tierCounters() const { return counters_; }
    bool eligible() const { return eligible_; }
    bool tipUp() const { return tipUp_; }
    TouchAction touchAction() const { return touchAction_; }
    // The running colour blend of a tier, or none.
    std::shared_ptr<ColorAnimation> colorAnimation(std::size_t tier) const;

protected:
    void layoutComplete() override;

private:
    void takeTiers();
    void onTouch(TouchEvent& event);
    void runTouchAction();
    // Kills the tracked tweens of the name and of its opposite, then plays the name tracked.
    void play(const std::string& name, const std::string& opposite, std::function<void()> completed = {});
    void colorCounters(bool bright);
    void blendTier(std::size_t tier, uint32_t target);

    int32_t specId_;
    std::shared_ptr<SlotMachineSpec> spec_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ISlotsProgressiveService> progressives_;
    std::vector<std::shared_ptr<IOdometer>> odometers_;
    std::vector<std::shared_ptr<ui::Label>> labels_;
    std::vector<std::shared_ptr<ProgressiveOdometer>> counters_;
    std::vector<std::shared_ptr<ColorAnimation>> colors_;
    bool eligible_ = false;
    bool tipUp_ = false;
    TouchAction touchAction_ = TouchAction::ShowNotEligible;
    bool postConstructed_ = false;
};

}  // namespace lumi
