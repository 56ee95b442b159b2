/*
 * Fills one challenge card and answers its buttons. Reaching the stage runs findChildren, which
 * caches the named children; initFromChallenge then writes text, prize and icon and ends in
 * updateFromChallenge, which chooses the buttons shown and the meter's width. Children that were
 * not found are skipped, and finding them does not draw a remembered challenge, so a challenge has
 * to be given after the card is on the stage to be seen. Delayed and button handlers hold a bare
 * pointer to the card and check the shared flag alive_ before using it.
 */
#include "lobby/ui/controls/ChallengeDisplayContainer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/record/Coercion.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/schedule/MiniProcessManager.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/text/TextField.h"
#include "platform/texture/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "screen/layout/IAssetMediator.h"
#include "screen/view/BaseLayoutView.h"
#include "server/dataModel/Challenge.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/PlayerModel.h"

namespace lumi {
namespace {

// The first descendant of that name, depth first; none when there is none.
std::shared_ptr<DisplayObject> findNamed(const DisplayObject* from, std::string_view name) {
    // A null pointer or an object that holds no children fails the cast, which ends the recursion.
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(from);
    if (!container) return nullptr;
    // Direct children are all compared before any of them is searched, so a direct "Info" wins
    // over one nested in an earlier sibling. The starting object itself is never compared, which
    // lets findChildren look for "Info" inside "Info".
    for (int i = 0; i < container->numChildren(); ++i) {
        auto child = container->getChildAt(i);
        if (child && child->name() == name) return child;
    }
    for (int i = 0; i < container->numChildren(); ++i) {
        if (auto found = findNamed(container->getChildAt(i).get(), name)) return found;
    }
    return nullptr;
}

void setShown(const std::shared_ptr<DisplayObject>& object, bool shown) {
    if (object) object->setVisible(shown);
}

// Writes to either kind of text object; null or an object of another type is ignored.
void setText(const std::shared_ptr<DisplayObject>& object, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<ui::Label>(object)) label->setText(text);
    else if (auto field = std::dynamic_pointer_cast<TextField>(object)) field->setText(text);
}

std::string upper(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values other
    // than EOF, which a plain char may hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

ChallengeDisplayContainer::ChallengeDisplayContainer() {
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        // Only the card's own arrival counts; an event with another target is passed over.
        if (e.target() == this) findChildren();
    });
}

// Clears the flag first, so a delayed call that still holds the flag sees that the card is gone.
ChallengeDisplayContainer::~ChallengeDisplayContainer() {
    *alive_ = false;
    playPress_.disconnect();
    collectPress_.disconnect();
}

void ChallengeDisplayContainer::inject(Injector& in) {
    in.fill(specs_);
    in.fill(player_);
    Value isPMX;
    // isPMX_ stays false when the injector supplies no such value.
    if (in.fill(isPMX, "isPMX")) isPMX_ = Coercion::toBoolean(isPMX);
}

void ChallengeDisplayContainer::findChildren() {
    collect_ = findNamed(this, "Collect");
    icon_ = findNamed(this, "Icon");
    chipAmount_ = findNamed(this, "ChipAmount");
    // The group and its text share one name, so the search starts inside the group. When nothing
    // inside matches, the found object itself is taken as the text.
    chipAmountText_ = chipAmount_ ? findNamed(chipAmount_.get(), "ChipAmount") : nullptr;
    if (!chipAmountText_) chipAmountText_ = chipAmount_;
    auto infoGroup = findNamed(this, "Info");
    info_ = infoGroup ? findNamed(infoGroup.get(), "Info") : nullptr;
    if (!info_) info_ = infoGroup;
    meter_ = findNamed(this, "Meter");
    fillBacking_ = meter_ ? findNamed(meter_.get(), "FillBacking") : nullptr;
    fillMeter_ = meter_ ? findNamed(meter_.get(), "FillMeter") : nullptr;
    auto progress = meter_ ? findNamed(meter_.get(), "Progress") : nullptr;
    progression_ = progress ? findNamed(progress.get(), "Progression") : nullptr;
    auto buttons = findNamed(this, "Button");
    // Read before the two button pointers are overwritten below: it tells whether an earlier
    // arrival had buttons.
    const bool hadButtons = playBtn_ || collectBtn_;
    collectBtn_ = buttons ? std::dynamic_pointer_cast<ui::Button>(findNamed(buttons.get(), "collectBtn")) : nullptr;
    playBtn_ = buttons ? std::dynamic_pointer_cast<ui::Button>(findNamed(buttons.get(), "playBtn")) : nullptr;
    complete_ = buttons ? findNamed(buttons.get(), "Complete") : nullptr;
    // Moves the listeners from the old buttons to the ones just found. It also covers callbacks
    // registered before the card reached the stage, when there was no button to listen to.
    if (hadButtons || play_ || collectCallback_) connectButtons();
}

void ChallengeDisplayContainer::initFromChallenge(const std::shared_ptr<Challenge>& challenge) {
    if (!challenge) return;
    // Building the text uses what inject filled in, so inject has to come before the first
    // challenge.
    if (challenge->details.empty()) challenge->initialize(specs_, isPMX_);
    setText(info_, upper(challenge->details));
    setText(chipAmountText_, ChallengeTexts::number(challenge->rewardAmount));
    if (assetMediator_) {
        auto texture = assetMediator_->getTexture(challenge->getIconName());
        // An ImageLoader is given the texture even when it is null; an Image keeps its old one in
        // that case.
        if (auto loader = std::dynamic_pointer_cast<ui::ImageLoader>(icon_)) loader->setSource(texture);
        else if (auto image = std::dynamic_pointer_cast<Image>(icon_); image && texture) image->setTexture(texture);
    }
    updateFromChallenge(challenge);
}

void ChallengeDisplayContainer::updateFromChallenge(const std::shared_ptr<Challenge>& challenge) {
    if (!challenge) return;
    challenge_ = challenge;
    const double track = (fillBacking_ ? fillBacking_->width() : 0) - TRACK_INSET;
    const double own = fillOwnWidth();
    if (challenge->isComplete()) {
        // The collect button needs both a reward still on the challenge and that reward pending
        // for the player. Otherwise the finished challenge goes straight to the banner, as it does
        // once the delayed step of onCollect has reset the reward.
        const bool waiting = challenge->reward && player_ && player_->hasPendingReward(challenge->reward);
        setShown(playBtn_, false);
        setShown(collectBtn_, waiting);
        setShown(complete_, !waiting);
        setShown(collect_, true);
        setFill(track);
        setPercent("100%");
        return;
    }
    setShown(collectBtn_, false);
    setShown(complete_, false);
    setShown(collect_, false);
    setShown(playBtn_, true);
    const double ratio = challenge->progression / challenge->goalValue;
    if (challenge->isNew() || !std::isfinite(ratio)) {
        // A ratio that is no number (a goal of 0 or less) reads as nothing done yet.
        if (playBtn_) playBtn_->setLabel(challenge->isNew() ? START_PLAYING : CONTINUE);
        // An empty meter rests at the fill texture's own width, not at 0.
        setFill(own);
        setPercent("0%");
        return;
    }
    if (playBtn_) playBtn_->setLabel(CONTINUE);
    // Scales only the stretch beyond the resting width. With a backing of 210 the track is 200;
    // with a texture 20 wide and a ratio of 0.5 the fill is 20 + 180 * 0.5 = 110.
    setFill(own + (track - own) * ratio);
    // Rounding down keeps an unfinished challenge from reading 100%: a ratio of 0.999 shows 99%.
    setPercent(std::to_string(Coercion::toInt32(std::floor(ratio * 100))) + "%");
}

void ChallengeDisplayContainer::registerListeners(PlayCallback play, CollectCallback collect) {
    play_ = std::move(play);
    collectCallback_ = std::move(collect);
    connectButtons();
}

// Drops the old connections first, so one press never runs a handler twice. A button that is
// missing leaves its connection closed.
void ChallengeDisplayContainer::connectButtons() {
    playPress_.disconnect();
    collectPress_.disconnect();
    std::weak_ptr<bool> alive = alive_;
    if (playBtn_) {
        playPress_ = playBtn_->addEventListener<Event>(ui::Button::TRIGGERED, [this, alive](Event&) {
            if (alive.lock() && *alive.lock()) onPlay();
        });
    }
    if (collectBtn_) {
        collectPress_ = collectBtn_->addEventListener<Event>(ui::Button::TRIGGERED, [this, alive](Event&) {
            if (alive.lock() && *alive.lock()) onCollect();
        });
    }
}

void ChallengeDisplayContainer::onPlay() {
    if (!challenge_ || !play_) return;
    // Copies: the callback may give the card new listeners or a new challenge.
    const PlayCallback play = play_;
    play(challenge_->getActionType(), challenge_->gameSpecID);
}

void ChallengeDisplayContainer::onCollect() {
    // Disconnecting before anything else makes a second press during the delay do nothing. The
    // button is heard again only after connectButtons runs.
    collectPress_.disconnect();
    if (!challenge_ || !collectBtn_) return;
    // The chips start from the middle of the button: an origin of (100, 40) and a size of 80 by 30
    // give (140, 55).
    const Point origin = collectBtn_->localToGlobal(Point{0, 0});
    const Point start{origin.x + collectBtn_->width() / 2, origin.y + collectBtn_->height() / 2};
    // This copy keeps the pressed challenge alive and unchanged if the callback gives the card
    // another one.
    const auto challenge = challenge_;
    if (collectCallback_) {
        const CollectCallback collect = collectCallback_;
        collect(challenge->reward, start);
    }
    // The delayed step holds the challenge weakly, so waiting does not keep it alive. It clears
    // the reward of the challenge that was pressed, not of whichever one the card holds by then.
    // The reward has to last until after the callback, which is handed it.
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<Challenge> pressed = challenge;
    auto later = [this, alive, pressed] {
        const auto flag = alive.lock();
        if (!flag || !*flag) return;
        if (const auto c = pressed.lock()) c->reward.reset();
        afterCollect();
    };
    // With no scheduler the banner step runs at once, within the press.
    if (auto timer = scheduler()) timer->delayCall(later, COLLECT_DELAY);
    else later();
}

void ChallengeDisplayContainer::afterCollect() {
    setShown(collectBtn_, false);
    setShown(complete_, true);
}

// A scheduler set by hand wins over the screen's; the result is null when neither exists.
std::shared_ptr<BaseProcessManager> ChallengeDisplayContainer::scheduler() const {
    if (scheduler_) return scheduler_;
    if (const auto screen = BaseLayoutView::getViewForControl(this)) return screen->viewProcessManager();
    return nullptr;
}

// Measures the texture and not the object, because setFill changes the object's width and the
// resting width would otherwise grow with each update. No texture counts as 0.
double ChallengeDisplayContainer::fillOwnWidth() const {
    std::shared_ptr<Texture> texture;
    if (auto loader = std::dynamic_pointer_cast<ui::ImageLoader>(fillMeter_)) texture = loader->source();
    else if (auto image = std::dynamic_pointer_cast<Image>(fillMeter_)) texture = image->texture();
    return texture ? texture->width() : 0;
}

void ChallengeDisplayContainer::setFill(double width) {
    if (fillMeter_) fillMeter_->setWidth(width);
}

void ChallengeDisplayContainer::setPercent(const std::string& text) { setText(progression_, text); }

}  // namespace lumi
