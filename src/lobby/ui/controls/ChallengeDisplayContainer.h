#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/layout/extensions/LayoutGroup.h"
#include "platform/geom/Point.h"
#include "platform/inject/Injectable.h"
#include "platform/event/Connection.h"
#include "platform/value/Value.h"

namespace lumi {

class BaseProcessManager;
class Challenge;
class ChallengeCompletedReward;
class IAssetMediator;
class IGameSpecs;
class PlayerModel;
namespace ui {
class Button;
}

// The card of one daily challenge: its icon, task text, chip prize and a progress meter with a
// percentage, and, where its layout holds the group "Button", a play button, a collect button
// and a complete banner. It only shows and reports presses; its owner decides what a press
// does through the two callbacks of registerListeners.
//
// Its children are found by name when it reaches the stage: "Collect" (the backing shown while
// the challenge is finished), "Icon", "ChipAmount" (holding the text "ChipAmount"), "Info"
// (holding the label "Info"), "Meter" (holding "FillBacking", "FillMeter" and "Progress" with
// the label "Progression") and the optional "Button" ("collectBtn", "playBtn", "Complete").
class ChallengeDisplayContainer : public LayoutGroup, public Injectable {
public:
    static constexpr const char* CLASS_NAME = "ui.controls.ChallengeDisplayContainer";
    static constexpr const char* START_PLAYING = "START PLAYING";
    static constexpr const char* CONTINUE = "CONTINUE";
    // The seconds from a collect press to the banner.
    static constexpr double COLLECT_DELAY = 0.25;
    // The meter's track is the backing less this.
    static constexpr double TRACK_INSET = 10;

    // (action name, machine id or null)
    using PlayCallback = std::function<void(const std::string&, const Value&)>;
    // (the reward, the stage point from which its chips fly)
    using CollectCallback = std::function<void(const std::shared_ptr<ChallengeCompletedReward>&, const Point&)>;

    ChallengeDisplayContainer();
    ~ChallengeDisplayContainer() override;

    void inject(Injector& in) override;

    // Shows a challenge from scratch: its text (built once per record), prize and icon, then
    // its progress.
    void initFromChallenge(const std::shared_ptr<Challenge>& challenge);
    // Shows the challenge's progress and remembers it; text, prize and icon stay.
    void updateFromChallenge(const std::shared_ptr<Challenge>& challenge);
    // Stores the callbacks and hears both buttons once, however often it is called.
    void registerListeners(PlayCallback play, CollectCallback collect);

    const std::shared_ptr<Challenge>& challenge() const { return challenge_; }
    const std::shared_ptr<DisplayObject>& meterContainer() const { return meter_; }
    const std::shared_ptr<DisplayObject>& chipAmountContainer() const { return chipAmount_; }
    const std::shared_ptr<IAssetMediator>& assetMediator() const { return assetMediator_; }
    void setAssetMediator(std::shared_ptr<IAssetMediator> mediator) { assetMediator_ = std::move(mediator); }
    // The scheduler of the banner's delay; by default the owning screen's, so the delay ends
    // with the screen.
    void setScheduler(std::shared_ptr<BaseProcessManager> scheduler) { scheduler_ = std::move(scheduler); }

    // The children found at the last arrival on the stage (tests read them).
    const std::shared_ptr<ui::Button>& playButton() const { return playBtn_; }
    const std::shared_ptr<ui::Button>& collectButton() const { return collectBtn_; }
    const std::shared_ptr<DisplayObject>& completeBanner() const { return complete_; }
    const std::shared_ptr<DisplayObject>& collectBacking() const { return collect_; }
    const std::shared_ptr<DisplayObject>& fillMeter() const { return fillMeter_; }

    // Finds the children by name; run when the card reaches the stage.
    void findChildren();

private:
    void onPlay();
    void onCollect();
    void connectButtons();
    void afterCollect();
    double fillOwnWidth() const;
    void setFill(double width);
    void setPercent(const std::string& text);
    std::shared_ptr<BaseProcessManager> scheduler() const;

    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<PlayerModel> player_;
    bool isPMX_ = false;
    std::shared_ptr<IAssetMediator> assetMediator_;
    std::shared_ptr<BaseProcessManager> scheduler_;

    std::shared_ptr<DisplayObject> collect_;
    std::shared_ptr<DisplayObject> icon_;
    std::shared_ptr<DisplayObject> chipAmount_;
    std::shared_ptr<DisplayObject> chipAmountText_;
    std::shared_ptr<DisplayObject> info_;
    std::shared_ptr<DisplayObject> meter_;
    std::shared_ptr<DisplayObject> fillBacking_;
    std::shared_ptr<DisplayObject> fillMeter_;
    std::shared_ptr<DisplayObject> progression_;
    std::shared_ptr<ui::Button> collectBtn_;
    std::shared_ptr<ui::Button> playBtn_;
    std::shared_ptr<DisplayObject> complete_;

    std::shared_ptr<Challenge> challenge_;
    PlayCallback play_;
    CollectCallback collectCallback_;
    Connection playPress_;
    Connection collectPress_;
    Connection added_;
    // Set while this card lives; a delayed call checks it before touching the card.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lumi
