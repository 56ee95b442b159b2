/*
 * Runs a tournament card that offers one open game of its kind and counts down to its end. onSetup
 * fills in the fixed terms, chooses a game into selection_ and starts onTick, which refreshes the
 * join text, bar and timers and schedules its own next run until killed_ is set. A tick chooses
 * again when the service returns another list, and asks for one when the list is missing or old or
 * time runs short. onSelection joins the chosen game, falls back to the base signal, or queues the
 * store popup when the player lacks the chips.
 */
#include "lobby/mediator/lobby/SlotsTournamentMediator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <vector>

#include "controls/layout/extensions/NumberFormatter.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/PopupSignal.h"
#include "core/util/LocUtil.h"
#include "core/util/PopupQueue.h"
#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/GameList.h"
#include "slots/dataModel/SlotGameSummary.h"

namespace lumi::lobby {

namespace {

// Indexed by place minus one: place 1 uses entry 0. Both tables keep the same order, so a row and
// its amount belong to the same prize.
constexpr std::array<std::string_view, SlotsTournamentMediator::PRIZE_PLACES> PRIZE_ROWS = {
    "FirstPrizeRow", "SecondPrizeRow", "ThirdPrizeRow", "FourthPrizeRow"};
constexpr std::array<std::string_view, SlotsTournamentMediator::PRIZE_PLACES> PRIZE_LABELS = {
    "FirstPrizeLabel", "SecondPrizeLabel", "ThirdPrizeLabel", "FourthPrizeLabel"};

void setCount(const std::shared_ptr<IOdometer>& counter, double amount) {
    if (counter) counter->setValue(amount);
}

void setText(const std::shared_ptr<ui::Label>& label, const std::string& text) {
    if (label) label->setText(text);
}

void show(const std::shared_ptr<DisplayObject>& control, bool visible) {
    if (control) control->setVisible(visible);
}

// A picture on an image loader or an image.
void showPicture(const std::shared_ptr<DisplayObject>& control, const std::shared_ptr<Texture>& texture) {
    // A loader is given a null texture as well, while a plain image keeps its present picture when
    // there is none.
    if (auto loader = std::dynamic_pointer_cast<ui::ImageLoader>(control)) {
        loader->setSource(texture);
    } else if (auto image = std::dynamic_pointer_cast<Image>(control); image && texture) {
        image->setTexture(texture);
    }
}

// The shortest decimal text that reads back as the value.
std::string plainDecimal(double value) {
    std::array<char, 64> buffer{};
    // Fixed format keeps large numbers out of exponent notation: 2.5 gives "2.5" and 3 gives "3".
    // A value too long for the 64 characters, such as 1e70, takes the error path and reads "0".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

SlotsTournamentMediator::SlotsTournamentMediator(const std::shared_ptr<LobbyPageView>& view, int index,
                                                 std::shared_ptr<LobbyCardData> spec)
    : Mediator(view, index, std::move(spec)) {}

SlotsTournamentMediator::~SlotsTournamentMediator() = default;

void SlotsTournamentMediator::supply(Injector& injector) {
    injector.fill(popups_);
    injector.fill(tournaments_);
    injector.fill(player_);
    injector.fill(showStore_, "ShowStoreSignal");
    injector.fill(clock_);
}

double SlotsTournamentMediator::nowMs() const { return clock_ ? static_cast<double>(clock_->wallClockMs()) : 0; }

// --- Controls ---

std::shared_ptr<DisplayObject> SlotsTournamentMediator::front() const { return member("Front"); }
std::shared_ptr<DisplayObject> SlotsTournamentMediator::back() const { return member("Back"); }
std::shared_ptr<DisplayObject> SlotsTournamentMediator::buyIn() const { return member("BuyInRoot"); }
std::shared_ptr<DisplayObject> SlotsTournamentMediator::frontGameIcon() const { return member("FrontGameIcon"); }
std::shared_ptr<DisplayObject> SlotsTournamentMediator::backGameIcon() const { return member("BackGameIcon"); }
std::shared_ptr<IOdometer> SlotsTournamentMediator::buyInAmount() const { return odometer("BuyIn"); }
std::shared_ptr<DisplayObject> SlotsTournamentMediator::timerBar() const { return member("TimerBarFill"); }
std::shared_ptr<DisplayObject> SlotsTournamentMediator::prizeRow(int place) const {
    if (place < 1 || place > PRIZE_PLACES) return nullptr;
    return member(PRIZE_ROWS[static_cast<std::size_t>(place - 1)]);
}
std::shared_ptr<IOdometer> SlotsTournamentMediator::prizeAmount(int place) const {
    if (place < 1 || place > PRIZE_PLACES) return nullptr;
    return odometer(PRIZE_LABELS[static_cast<std::size_t>(place - 1)]);
}
std::shared_ptr<ui::Label> SlotsTournamentMediator::frontTimerLabel() const { return label("FrontTimerLabel"); }
std::shared_ptr<ui::Label> SlotsTournamentMediator::backTimerLabel() const { return label("BackTimerLabel"); }
std::shared_ptr<IOdometer> SlotsTournamentMediator::maxPlayers() const { return odometer("MaxPlayers"); }
std::shared_ptr<IOdometer> SlotsTournamentMediator::minPlayers() const { return odometer("MinPlayers"); }
std::shared_ptr<IOdometer> SlotsTournamentMediator::numberOfSpins() const { return odometer("NumberOfSpins"); }
std::shared_ptr<ui::Label> SlotsTournamentMediator::maxPrizeLabel() const { return label("MaxPrizeLabel"); }
std::shared_ptr<ui::Label> SlotsTournamentMediator::prizeDenomLabel() const { return label("PrizeDenomLabel"); }
std::shared_ptr<ui::Label> SlotsTournamentMediator::prizeDenomShadow() const { return label("PrizeDenomShadow"); }
std::shared_ptr<ui::Label> SlotsTournamentMediator::joinButtonLabel() const { return label("JoinLabel"); }

std::shared_ptr<IOdometer> SlotsTournamentMediator::odometer(std::string_view group) const {
    return std::dynamic_pointer_cast<IOdometer>(member(group));
}

std::shared_ptr<ui::Label> SlotsTournamentMediator::label(std::string_view group) const {
    return std::dynamic_pointer_cast<ui::Label>(member(group));
}

// The slot kind plays no part here: a tall slot gets the TC_ form too, where the base would pick
// the LC_ one.
std::shared_ptr<Texture> SlotsTournamentMediator::getTexture(int /*index*/, std::string_view theme) const {
    auto page = view();
    return page ? page->getTexture("TC_" + std::string(theme)) : nullptr;
}

bool SlotsTournamentMediator::hasTexture(int /*index*/, std::string_view theme) const {
    auto page = view();
    return page && page->hasTexture("TC_" + std::string(theme));
}

void SlotsTournamentMediator::showIcons(const std::shared_ptr<Texture>& texture) const {
    showPicture(frontGameIcon(), texture);
    showPicture(backGameIcon(), texture);
}

// --- Set-up and tear-down ---

std::pair<std::string, std::string> SlotsTournamentMediator::prizeSum(double sum) {
    NumberFormatter formatter;
    formatter.setAbbreviation(std::string(NumberFormatter::THOUSAND));
    formatter.setUseLongSuffix(true);
    auto [scaled, word] = formatter.split(sum);
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {plainDecimal(scaled), word};
}

void SlotsTournamentMediator::onSetup() {
    // The base set-up is not run: the game button and the description stay as the page has them.
    const auto& card = spec();
    const auto& terms = card ? card->tournament : nullptr;
    showIcons(getTexture(index(), card ? card->theme : std::string()));
    if (terms) {
        setCount(buyInAmount(), terms->buyIn);
        double sum = 0;
        for (int place = 1; place <= PRIZE_PLACES; ++place) {
            // With a pool of {100, 50}, places 1 and 2 show their amounts, later places are set to
            // 0 and hidden, and sum ends at 150. Pool entries past PRIZE_PLACES are neither shown
            // nor added.
            const bool has = static_cast<std::size_t>(place) <= terms->prizePool.size();
            const double prize = has ? terms->prizePool[static_cast<std::size_t>(place - 1)] : 0;
            setCount(prizeAmount(place), prize);
            show(prizeRow(place), has);
            sum += prize;
        }
        setCount(maxPlayers(), terms->maxPlayers);
        setCount(minPlayers(), terms->minPlayers);
        setCount(numberOfSpins(), terms->numberOfSpins);
        const auto [number, word] = prizeSum(sum);
        setText(maxPrizeLabel(), number);
        setText(prizeDenomLabel(), word);
        setText(prizeDenomShadow(), word);
    }
    // Remembered before the first tick, which compares against it and so does not choose a second
    // time for an unchanged list.
    available_ = tournaments_ ? tournaments_->availableTournaments() : nullptr;
    updateTournamentSelection();
    // The first tick runs at once, so the timers and the join text are filled before the front is
    // shown, and it starts the chain of later ticks.
    onTick();
    show(buyIn(), true);
    show(front(), true);
    show(back(), false);
}

void SlotsTournamentMediator::onTearDown() {
    // A scheduled tick that still fires finds the flag and returns without scheduling another.
    killed_ = true;
    for (int place = 1; place <= PRIZE_PLACES; ++place) setCount(prizeAmount(place), 0);
    setCount(buyInAmount(), 0);
    // Calls the base version by name to get the id for the slot's kind, LC_ComingSoon_Lg in a tall
    // slot, past this class's override.
    showIcons(Mediator::getTexture(index(), COMING_SOON));
    show(buyIn(), false);
    show(back(), false);
    show(front(), false);
}

// Ends the tick chain in the same way as tear-down, but leaves the controls as they are.
void SlotsTournamentMediator::onPageChanged() { killed_ = true; }

void SlotsTournamentMediator::onFrontSwitch() {
    if (auto page = view()) page->flipCard(index(), false);
}

void SlotsTournamentMediator::onBackSwitch() {
    if (auto page = view()) page->flipCard(index(), true);
}

// --- The offered game ---

void SlotsTournamentMediator::updateTournamentSelection() {
    selection_.reset();
    // Without an available list nothing is selected, even if the current list has a game of this
    // kind.
    if (!available_ || !spec()) return;
    const int32_t specId = spec()->specId;
    const auto& terms = spec()->tournament;
    const double durationMs = terms ? terms->duration * 1000.0 : 0;
    const double closeMs = terms ? terms->close * 1000.0 : 0;
    // A game in both lists is represented by its current-list summary, so the player's own
    // running tournaments take part even when the server no longer lists them as available.
    std::vector<int32_t> order;
    // A map sorts by game id, so order keeps the sequence in which the games were first met, for
    // the sort below.
    std::map<int32_t, std::shared_ptr<SlotGameSummary>> byGame;
    auto collect = [&](const std::shared_ptr<GameList>& list) {
        if (!list) return;
        for (const auto& summary : list->games) {
            if (!summary || summary->gameSpecId != specId) continue;
            if (!byGame.count(summary->gameId)) order.push_back(summary->gameId);
            // The later list wins but the place in order stays: a game 7 found in both keeps its
            // position from the available list and takes its summary from the current one.
            byGame[summary->gameId] = summary;
        }
    };
    collect(available_);
    collect(tournaments_ ? tournaments_->currentTournaments() : nullptr);
    const double now = nowMs();
    std::vector<std::shared_ptr<SlotGameSummary>> open;
    for (const int32_t gameId : order) {
        const auto& summary = byGame[gameId];
        // A game without an end time is measured as if it began now, with its whole duration left.
        const double end = summary->tournamentEnd ? summary->tournamentEnd->ms : now + durationMs;
        // With a close of 60 seconds closeMs is 60000: a game with 60000 ms left is kept and one
        // with 59999 is dropped.
        if (std::max(0.0, end - now) >= closeMs) open.push_back(summary);
    }
    // Most human players first; the sort is stable, so with counts 2, 5, 5 the first of the two
    // fives in order is chosen.
    std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) {
        return a->humanPlayerCount > b->humanPlayerCount;
    });
    if (!open.empty()) selection_ = open.front();
}

bool SlotsTournamentMediator::playerIsIn() const {
    if (!selection_ || !player_ || !player_->playerId()) return false;
    const std::string& me = *player_->playerId();
    return std::any_of(selection_->players.begin(), selection_->players.end(),
                       [&me](const auto& player) { return player && player->playerId == me; });
}

void SlotsTournamentMediator::onTick() {
    if (killed_) return;
    const auto latest = tournaments_ ? tournaments_->availableTournaments() : nullptr;
    // Compares the pointers and not the contents, so another list object leads to a new choice
    // even if it holds the same games.
    if (latest != available_) {
        available_ = latest;
        updateTournamentSelection();
    }
    setText(joinButtonLabel(), std::string(playerIsIn() ? REJOIN : JOIN));
    const auto& terms = spec() ? spec()->tournament : nullptr;
    const double durationMs = terms ? terms->duration * 1000.0 : 0;
    const double closeMs = terms ? terms->close * 1000.0 : 0;
    const double now = nowMs();
    const double end = selection_ && selection_->tournamentEnd ? selection_->tournamentEnd->ms : now + durationMs;
    const double remaining = std::max(0.0, end - now);
    // A tournament without a length has no meaningful bar: it shows full rather than divide by 0.
    const double width = durationMs > 0
                             ? std::clamp(BAR_MIN_WIDTH + BAR_SPAN * remaining / durationMs, BAR_MIN_WIDTH, BAR_MAX_WIDTH)
                             : BAR_MAX_WIDTH;
    // Half the duration left gives BAR_MIN_WIDTH plus half of BAR_SPAN; the upper clamp matters
    // when the end lies further off than the duration.
    if (const auto bar = timerBar()) bar->setWidth(width);
    const std::string timer = LocUtil::millisToTimer(remaining);
    setText(frontTimerLabel(), timer);
    setText(backTimerLabel(), timer);
    // The null test comes first because the age is read through the list. When time is short of
    // closeMs, it is the arrival of a fresh list that makes a later tick choose again.
    const bool ask = !available_ || remaining < closeMs || available_->age.ms < now - MAX_LIST_AGE_MS;
    // No callbacks: a call while the service asks is refused silently, and the next tick asks.
    if (ask && tournaments_) tournaments_->getAvailableTournaments();
    scheduleTick();
}

void SlotsTournamentMediator::scheduleTick() {
    const auto scheduler = processManager();
    if (!scheduler) return;
    // The callback captures this, so it needs a token that expires with the object; lock tests
    // whether the token still exists, not the bool it holds.
    const std::weak_ptr<bool> alive = alive_;
    scheduler->delayCallNamed(
        [this, alive] {
            if (alive.lock()) onTick();
        },
        TICK_SECONDS, TICK_NAME);
}

// --- Touch ---

void SlotsTournamentMediator::playJoin() {
    if (const auto music = musicManager()) music->play(JOIN_SOUND);
}

void SlotsTournamentMediator::onSelection() {
    const auto& terms = spec() ? spec()->tournament : nullptr;
    // Exactly the buy-in is enough: 500 chips pay a buy-in of 500. A player already in the chosen
    // game passes the next test whatever this gives.
    const bool canPay = player_ && terms && player_->chips() >= terms->buyIn;
    if (playerIsIn() || canPay) {
        playJoin();
        auto page = view();
        if (selection_) {
            if (page && page->gameSelectedSignal()) {
                page->gameSelectedSignal()->dispatch(Value(selection_->gameSpecId), Value(selection_->gameId));
            }
        } else {
            // No open game is chosen, so the card's spec id goes out alone, without a game id.
            Mediator::onSelection();
        }
        return;
    }
    if (!popups_) return;
    // Copied to a local so that the queued callback does not capture this, as the queue may run it
    // after the controller is gone.
    const std::shared_ptr<PopupSignal> signal = showStore_;
    popups_->enqueue(std::string(STORE_POPUP), [signal](PopupQueue::Done done) {
        // Without the signal nothing would ever close the entry: the queue goes on at once.
        if (!signal) {
            if (done) done();
            return;
        }
        signal->dispatch(ValueList{FunctionValue::ofAction(std::move(done))});
    });
}

}  // namespace lumi::lobby
