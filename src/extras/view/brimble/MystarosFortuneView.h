#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extras/view/brimble/BrimbleTemplateView.h"
#include "platform/reflect/ReflectClass.h"

namespace lumi {

class DisplayObject;

// The fortune-teller charge-meter game: the meter is a glowing orb ("Charge") whose scale grows
// where the plain game fills a bar, the background dim "BKGDim" darkens with it, there is no
// flare, and the character loops idle animations chosen at random by weight. The meter keys
// (WinHeight, MaxLosingHeight) are scales of the orb; the orb never shrinks below MIN_SCALE.
//
// Besides the plain game's "Variables" the theme's bundle gives MinDim and MaxDim (the dim's
// opacity range), MystaroIdles (the idle animations) and MystaroIdleWeights (ascending
// cumulative thresholds from 0 to 1 choosing among them); its animations add "MystaroWin",
// "MystaroIdleLoop" (which reads the context value "idleAnimation") and "FadeOnPlayAgainWinner".
// The game's animations call mystaroWin and loopIdle by name.
class MystarosFortuneView : public BrimbleTemplateView {
public:
    static constexpr const char* CLASS_NAME = "MystarosFortuneView";
    static constexpr double MIN_SCALE = 0.2;

    MystarosFortuneView(int32_t specId, std::string theme);

    // The operations the game's animations call on the screen.
    static ReflectClass reflectClass();

    // The character's win, then back to the idle loop.
    void mystaroWin();
    // Draws the next idle animation and plays the idle loop with it; its end draws again.
    void loopIdle();

    const std::shared_ptr<DisplayObject>& orb() const { return orb_; }
    const std::shared_ptr<DisplayObject>& dim() const { return dim_; }
    // The orb's scale now, 0 without an orb.
    double orbScale() const;
    // The index the draw r picks among the cumulative weights: the first weight r does not
    // exceed, the last entry when r is above them all, -1 without any idle.
    static int32_t idleIndex(double r, const std::vector<double>& weights, std::size_t idles);

protected:
    void initCharge() override;
    void setChargeTo(double value, double time, double delay = 0, const std::string& easeName = LINEAR_EASE,
                     std::function<void()> callback = {}) override;
    void resetCharge(bool winner = false) override;
    double currentCharge() const override { return orbScale(); }

private:
    std::vector<double> variableNumbers(const std::string& key);
    // Runs the step while this screen lives and has not been torn down.
    std::function<void()> whileThemed(std::function<void(MystarosFortuneView&)> step);

    std::shared_ptr<DisplayObject> orb_;
    std::shared_ptr<DisplayObject> dim_;
};

}  // namespace lumi
