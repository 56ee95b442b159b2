// The lobby HUD's tick: the daily prize wheel, the lobby music and the hourly free chips.

#include <cmath>

#include "core/error/ErrorReporting.h"
#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/util/LocUtil.h"
#include "core/util/PopupQueue.h"
#include "core/view/IChipSpinView.h"
#include "lobby/mediator/lobby/LobbyControlsMediator.h"
#include "lobby/service/IPrizeWheelService.h"
#include "lobby/view/lobby/LobbyControlsView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/tween/Animation.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "server/dataModel/spec/FreeChipSpec.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {
namespace {

// Fill widths at fraction 0 and at fraction 1, one pair for the normal layout and one for PMX.
// barWidth interpolates between them.
constexpr double kBarEmpty = 78;
constexpr double kBarFull = 275;
constexpr double kPmxBarEmpty = 90;
constexpr double kPmxBarFull = 300;
constexpr double kMsPerMinute = 60'000;
constexpr double kTimerHideDelay = 5;

// The model's part of booking free chips, which runs whether or not the HUD still lives: the
// chips added and the player service's answers copied into the model again.
void bookModel(const std::shared_ptr<VTGSlotsPlayerModel>& player, const std::shared_ptr<IPlayerService>& players,
               double amount) {
    // A refused claim arrives here with amount 0 and leaves the chips alone.
    if (player && amount != 0) player->setChips(player->chips() + amount);
    // Undoes the setDisablePlayerUpdateFromRequests(true) of onHourlyPrizePressed, for refused
    // claims too. A path that skipped this would leave the player's updates switched off.
    if (players) players->setDisablePlayerUpdateFromRequests(false);
}

}  // namespace

// Linear from the empty to the full width: a fraction of 0.5 gives 0.5 * (275 - 78) + 78 = 176.5,
// or 195 on PMX. The fraction is not clamped here.
double LobbyControlsMediator::barWidth(double fraction) const {
    const double empty = isPMX_ ? kPmxBarEmpty : kBarEmpty;
    const double full = isPMX_ ? kPmxBarFull : kBarFull;
    return fraction * (full - empty) + empty;
}

void LobbyControlsMediator::tick() {
    dailyPart();
    // Without a player the remaining time counts as 0, so the hourly part shows the ready state.
    hourlyPart(player() ? player()->millisRemainingForNextHourlyPrize() : 0);
}

// --- The daily wheel and the music ---

bool LobbyControlsMediator::dailyWheelShowing() const {
    const auto flags = interactivity_.asObject();
    // A missing flag, or one that is not a bool, counts as not showing.
    return flags && flags->get("DailySpin").asBool().value_or(false);
}

void LobbyControlsMediator::queueDailyWheel() {
    // Index 0 puts the wheel ahead of whatever is already waiting in the queue.
    if (popupQueue()) popupQueue()->insertAt(0, DAILY_WHEEL_POPUP, popupEntry(showDailyWheel_));
}

void LobbyControlsMediator::dailyPart() {
    // The lobby's wheel screen asks for a wheel already due when the lobby is built; asking again
    // on the first tick would have the server refuse the second spin ("UNCHANGED") once the first
    // answer is in. So the first tick only takes note, and later ticks ask when the wheel turns due.
    const bool was = dailyTicked_ ? lastDailyAvailable_ : true;
    dailyTicked_ = true;
    // The value is kept for the next tick, which compares against it to notice the change. Not due
    // on tick 1, due on ticks 2 and 3: the request goes out on tick 2 only, because on tick 3 the
    // wheel was already due.
    lastDailyAvailable_ = player() && player()->dailyPrizeWheelAvailable();
    if (lastDailyAvailable_) {
        if (!was && wheelRequests_) wheelRequests_->dailyPrizeWheelRequest();
        // Repeated on each tick while the wheel is due, until the DailySpin flag says it is on
        // screen.
        if (!dailyWheelShowing()) queueDailyWheel();
    }
    auto view = lobbyControls();
    // A hidden HUD leaves the music and musicOn_ as they are. The request and the queueing above
    // do not depend on visibility.
    if (!view || !view->visible()) return;
    auto lobby = view->lobbyView();
    const auto music = lobby ? lobby->musicManager() : nullptr;
    // musicOn_ remembers the last decision, so the fade and the start each happen once per change
    // and not every second.
    if (lastDailyAvailable_ && !introSlide_) {
        if (musicOn_ && music) music->fadeOutMusic(1);
        musicOn_ = false;
    } else if (!musicOn_) {
        if (music) music->playMusicFromList(LOBBY_MUSIC);
        musicOn_ = true;
    }
}

// --- The hourly free chips ---

bool LobbyControlsMediator::hourlySpecUsable() {
    // hourlyPart divides by the period made from these minutes, so it must pass this check first.
    if (freeChips_ && freeChips_->chipDripMinutes > 0) return true;
    // This is called on every tick; the flag limits the report to one per mediator.
    if (!badSpecReported_) {
        badSpecReported_ = true;
        ErrorReporting::current().reportClientError(
            "LobbyHudError", "The hourly free chips need a FreeChipSpec 1 with chipDripMinutes above 0.", std::nullopt,
            std::nullopt, Value::null());
    }
    return false;
}

void LobbyControlsMediator::setHourlySkeleton(const char* animation) {
    auto view = lobbyControls();
    // Starting the same looping animation again each second would keep throwing it back to its
    // beginning, so a repeat is ignored. The name is stored only once there is a skeleton to play
    // it.
    if (!view || !view->hourlyPrizeSkeleton() || hourlySkeletonAnimation_ == animation) return;
    hourlySkeletonAnimation_ = animation;
    view->hourlyPrizeSkeleton()->playAnimation(animation, true);
}

void LobbyControlsMediator::hourlyPart(double remainingMs) {
    // Ticks leave the timer and bar alone while a claim waits for its answer.
    if (claimInProgress_) return;
    // Without a period there is no fraction to show (a zero one would fill the bar with NaN).
    if (!hourlySpecUsable()) return;
    auto view = lobbyControls();
    if (!view) return;
    const auto& timer = view->hourlyPrizeTimerLabel();
    if (timer) timer->setText(LocUtil::millisToTimer(remainingMs));
    const double period = freeChips_->chipDripMinutes * kMsPerMinute;
    // The share of the period already waited. With a period of 60 minutes and 15 left, (3,600,000
    // - 900,000) / 3,600,000 = 0.75, which falls into the three-quarters step because the
    // comparisons below are strict.
    const double fraction = (period - remainingMs) / period;
    barValues_.push_back(fraction);
    if (fraction < 0.5) {
        setHourlySkeleton("Idle_Animation_Quarter");
    } else if (fraction < 0.75) {
        setHourlySkeleton("Idle_Animation_Half");
    } else if (fraction < 1) {
        setHourlySkeleton("Idle_Animation_Three_Quarters");
    } else {
        setHourlySkeleton("Bounce_Anim");
    }
    // Ready to collect: the label set above is overwritten, and a pending hide is cancelled so
    // that the text stays in view. This repeats on each tick until the chips are claimed.
    if (fraction >= 1) {
        if (timer) timer->setText(COLLECT_TEXT);
        resetTimerDisplay();
        playTimer(SHOW_HOURLY_TIMER);
    }
    // If a bar animation is running, its completion callback picks up the value just queued;
    // starting another here would run two at once.
    if (!barAnimating_) animateBar();
}

// Shows the queued fractions one after another. Each pass starts one animation and returns; the
// animation's completion calls this method again until the queue is empty.
void LobbyControlsMediator::animateBar() {
    auto view = lobbyControls();
    auto scheduler = localProcessManager();
    while (view && !barValues_.empty()) {
        barAnimating_ = true;
        const double width = barWidth(barValues_.front());
        barValues_.pop_front();
        // Set before playAnimation, so that the animation can take its target width from the
        // context.
        view->setContextValue(HOURLY_PRIZE_BAR_WIDTH, Value(width));
        const auto& fill = view->hourlyPrizeBarFill();
        // A bundle without the bar's animation, or one that cannot play it, still ends with the
        // fill at its width.
        if (fill && !view->hasAnimation(MOVE_HOURLY_PRIZE_BAR)) fill->setWidth(width);
        auto move = fill ? view->playAnimation(MOVE_HOURLY_PRIZE_BAR, fill) : nullptr;
        if (!move) {
            if (fill) fill->setWidth(width);
            // Nothing was started that could call back, so the loop goes on to the next value
            // itself. Without animations the bar therefore ends at the newest fraction.
            continue;
        }
        if (scheduler) scheduler->addUntrackedTween(move);
        // setCallback replaces the handler, so the animation's own one is kept and called first.
        const TweenCallback own = move->callback(TweenEvent::Complete);
        move->setCallback(TweenEvent::Complete, [own, next = alive(&LobbyControlsMediator::animateBar)](
                                                    Animation& self, const ValueList& params) {
            if (own) own.function(self, params);
            next();
        });
        return;
    }
    // Reached when the queue is used up or the HUD's view is gone. Clearing the flag lets the next
    // hourlyPart start the bar again.
    barValues_.clear();
    barAnimating_ = false;
}

void LobbyControlsMediator::resetTimerDisplay() {
    auto scheduler = localProcessManager();
    if (!scheduler) return;
    // These are the names under which playTimer registers its tweens. The delayed hide is removed
    // last, so that one scheduled by a show completing here would be caught as well.
    scheduler->completeTween(SHOW_HOURLY_TIMER);
    scheduler->completeTween(HIDE_HOURLY_TIMER);
    scheduler->removeByName(std::string_view(DELAY_HIDING_HOURLY_TIMER));
}

void LobbyControlsMediator::playTimer(const char* animation, std::function<void()> then) {
    auto view = lobbyControls();
    auto scheduler = localProcessManager();
    if (!view) return;
    // If the animation cannot be played, the method returns early and the follow-up step is not
    // run.
    auto played = view->playAnimation(animation, view->hourlyPrizeBar());
    if (!played) return;
    if (then) {
        const TweenCallback own = played->callback(TweenEvent::Complete);
        played->setCallback(TweenEvent::Complete, [own, then = std::move(then)](Animation& self, const ValueList& params) {
            if (own) own.function(self, params);
            then();
        });
    }
    if (scheduler) scheduler->addTween(animation, played);
}

// While time remains, a press just shows the timer and hides it 5 seconds after the show animation
// ends. At zero it starts a claim: stamp the time, redraw, block the ticks, then ask the player
// service.
void LobbyControlsMediator::onHourlyPrizePressed() {
    if (!player()) return;
    if (player()->millisRemainingForNextHourlyPrize() > 0) {
        resetTimerDisplay();
        std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
        playTimer(SHOW_HOURLY_TIMER, [weak] {
            auto self = std::static_pointer_cast<LobbyControlsMediator>(weak.lock());
            auto scheduler = self ? self->localProcessManager() : nullptr;
            if (!scheduler) return;
            scheduler->delayCallNamed(
                [weak] {
                    if (auto mediator = std::static_pointer_cast<LobbyControlsMediator>(weak.lock()))
                        mediator->playTimer(HIDE_HOURLY_TIMER);
                },
                kTimerHideDelay, DELAY_HIDING_HOURLY_TIMER);
        });
        return;
    }
    // Drops fractions from before the claim, so the bar does not play them ahead of the restarted
    // one.
    barValues_.clear();
    player()->lastFreeChipsClaim = Date{scheduler_ ? scheduler_->clientTime() : 0};
    // Must come before claimInProgress_ is set, since hourlyPart returns at once while it is. This
    // draws the restarted timer without waiting for the answer.
    hourlyPart(player()->millisRemainingForNextHourlyPrize());
    claimInProgress_ = true;
    if (!players_) {
        // Without a player service the claim ends immediately as refused, which also clears
        // claimInProgress_.
        onClaimAnswered(false, 0);
        return;
    }
    // Stays in force until bookModel lifts it, so both callbacks of the claim have to lead there.
    players_->setDisablePlayerUpdateFromRequests(true);
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // Holds the HUD weakly but the player and the service strongly: if the HUD is removed before
    // the answer, the chips are still booked, without flight or sound.
    auto answered = [weak, player = player(), players = players_](bool granted, double amount) {
        if (auto self = std::static_pointer_cast<LobbyControlsMediator>(weak.lock())) {
            self->onClaimAnswered(granted, amount);
        } else {
            bookModel(player, players, amount);
        }
    };
    players_->claimFreeChips(
        [answered](const std::vector<Value>& args) {
            // A missing, null, negative, infinite or NaN amount becomes 0. The claim still counts
            // as granted then, so the sound plays but no chips are added.
            const double amount = args.empty() || args[0].isNullish() ? 0 : Coercion::toNumber(args[0]);
            answered(true, std::isfinite(amount) && amount > 0 ? amount : 0);
        },
        [answered](const std::vector<Value>&) { answered(false, 0); });
}

void LobbyControlsMediator::onClaimAnswered(bool granted, double amount) {
    // Ticks may redraw from here on, even while the chips are still flying.
    claimInProgress_ = false;
    auto view = lobbyControls();
    auto spin = granted ? IChipSpinView::instance() : nullptr;
    if (granted && view && view->localSoundManager()) view->localSoundManager()->play(HOURLY_BONUS_SOUND);
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // Bundles the model's and the display's part, so it can run now or when the chip flight calls
    // it.
    auto book = [weak, player = player(), players = players_, amount] {
        bookModel(player, players, amount);
        if (auto self = std::static_pointer_cast<LobbyControlsMediator>(weak.lock())) self->bookDisplay();
    };
    std::shared_ptr<DisplayObject> from = view ? std::dynamic_pointer_cast<DisplayObject>(view->hourlyPrizeSkeleton()) : nullptr;
    // The chips start from the skeleton when it is a display object, otherwise from the HUD view
    // itself.
    if (!from) from = view;
    // A refusal, no spin view, no starting point or no player: book straight away without a
    // flight.
    if (!spin || !from || !player()) {
        book();
        return;
    }
    // The model does not hold the new chips until book runs, so the total is computed here: 1,000
    // chips and a prize of 250 give 1,250.
    spin->playToControls(player()->chips() + amount, from->localToGlobal(Point{0, 0}), book);
}

void LobbyControlsMediator::bookDisplay() {
    // Ends a show or hide still in progress before the final hide starts, so the two do not
    // overlap.
    resetTimerDisplay();
    playTimer(HIDE_HOURLY_TIMER);
    claimInProgress_ = false;
}

}  // namespace lumi
