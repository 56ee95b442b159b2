/*
 * Holds what the side bar's content views share: access to the frame's controls, the repeating
 * tick, the countdown and the filling of player rows. A derived onTick does its own work and then
 * calls the base one, which redraws the timer and schedules the next tick. syncPlayers fills rows
 * through updatePlayerView, which asks updateProfilePicture for the image; a picture that arrives
 * later is announced on the frame as an event. Derived classes steer the countdown through
 * getEndMs and the own row's amount through playerWinnings.
 */
#include "extras/view/slots/SideBarSubView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/schedule/MiniProcessManager.h"
#include "core/util/LocUtil.h"
#include "extras/util/ProfilePicture.h"
#include "extras/view/slots/PlayerProfilePicLoadedEvent.h"
#include "extras/view/slots/ISlotsTournamentPlayerRow.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToggleButton.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/command/slots/TournamentEndedActionCommand.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"

namespace lumi {

// The frame is kept as a plain reference, so it has to outlive every call made through this view.
SideBarSubView::SideBarSubView(SlotsSideBarView& frame) : frame_(frame) {}

SideBarSubView::~SideBarSubView() = default;

void SideBarSubView::inject(Injector& in) {
    in.fill(resources_);
    in.fill(bank_);
    in.fill(player_);
    in.fill(clock_);
}

std::shared_ptr<MiniProcessManager> SideBarSubView::processManager() const { return frame_.viewProcessManager(); }
ListenerManager& SideBarSubView::listenerManager() const { return frame_.listenerManager(); }
std::shared_ptr<ResourceBundle> SideBarSubView::resourceBundle() const { return frame_.resourceBundle(); }
std::shared_ptr<MiniSoundManager> SideBarSubView::soundManager() const { return frame_.localSoundManager(); }
SlotsTemplateControlsView* SideBarSubView::slotsControls() const { return frame_.slotsControls(); }
const std::shared_ptr<SlotMachineSpec>& SideBarSubView::spec() const { return frame_.spec(); }
const std::shared_ptr<ui::Button>& SideBarSubView::tabButton() const { return frame_.tabButton(); }
const std::shared_ptr<ui::ToggleButton>& SideBarSubView::prizeToggle() const { return frame_.prizeToggle(); }
const std::shared_ptr<ui::Label>& SideBarSubView::timerLabel() const { return frame_.timerLabel(); }
std::shared_ptr<Texture> SideBarSubView::getTexture(std::string_view textureId) const {
    return frame_.getTexture(textureId);
}
bool SideBarSubView::hasTexture(std::string_view textureId) const { return frame_.hasTexture(textureId); }
bool SideBarSubView::isInTournament() const { return frame_.isInTournament(); }

double SideBarSubView::nowMs() const { return clock_ ? static_cast<double>(clock_->wallClockMs()) : 0; }

// Each tick schedules its successor through the virtual onTick, so a derived class's work repeats
// too. The chain ends when the view is gone or the frame has no scheduler.
void SideBarSubView::onTick() {
    updateTimerView();
    const auto scheduler = processManager();
    if (!scheduler) return;
    const std::weak_ptr<SideBarSubView> weak = weak_from_this();
    scheduler->delayCallNamed(
        [weak] {
            if (auto self = weak.lock()) self->onTick();
        },
        tickRate(), TICK_NAME);
}

void SideBarSubView::updateTimerView() {
    if (const auto& label = timerLabel()) label->setText(LocUtil::millisToTimer(getRemainingMs()));
}

// The first rule that applies wins: an ended tournament ends now, leaving 0; next comes the bank's
// end time; without one, the machine's full duration is added to now, so the timer stands still. A
// tournamentDuration of 300 gives 300,000 ms.
double SideBarSubView::getEndMs() const {
    const double now = nowMs();
    if (bank_ && bank_->state() == std::string(TournamentEndedActionCommand::TOURNAMENT_ENDED)) return now;
    if (bank_ && bank_->tournamentEndTime) return bank_->tournamentEndTime->ms;
    const auto& machine = spec();
    return machine ? now + machine->tournamentDuration * 1000.0 : now;
}

// The clock is read once for the end and again here, so an end of "now" could come out slightly
// negative without the clamp.
double SideBarSubView::getRemainingMs() const { return std::max(0.0, getEndMs() - nowMs()); }

double SideBarSubView::playerWinnings(const std::shared_ptr<SlotMachinePlayer>& player) const {
    // A payout that is NaN or infinite counts as 0 and does not reach the row.
    if (!player || !std::isfinite(player->payout)) return 0;
    return player->payout;
}

bool SideBarSubView::showsPrizes() const {
    const auto& toggle = prizeToggle();
    return toggle && toggle->isSelected();
}

bool SideBarSubView::isOwnPlayer(const SlotMachinePlayer& player) const {
    return player_ && player_->playerId() && *player_->playerId() == player.playerId;
}

// Fills the row of a 1-based rank and tells whether it shows the signed-in player: rank 3 uses
// views[2] and players[2]. A rank with no player empties its row, while a rank outside the views
// or a null view changes nothing and returns false.
bool SideBarSubView::updatePlayerView(const Players& players, const Rows& views, int rank) {
    if (rank < 1 || static_cast<std::size_t>(rank) > views.size() || !views[rank - 1]) return false;
    ISlotsTournamentPlayerRow& row = *views[rank - 1];
    std::shared_ptr<SlotMachinePlayer> player;
    bool own = false;
    if (players.size() > static_cast<std::size_t>(rank - 1)) player = players[rank - 1];
    if (player) {
        own = isOwnPlayer(*player);
        // Only the own row shows what the content makes of the player's winnings; the others
        // show their payout as listed.
        const double payout = std::isfinite(player->payout) ? player->payout : 0;
        row.update(player, own ? playerWinnings(player) : payout, own);
    } else {
        row.update(nullptr, 0, false);
    }
    updateProfilePicture(player, row);
    row.setRank(rank);
    row.setShowPrizes(showsPrizes());
    return own;
}

// Keeps the signed-in player on the board by reserving the last row. With 5 rows and that player
// seventh in the list, ranks 1 to 4 show the first four players and row 5 shows the seventh; if
// the player is third, row 5 simply shows the fifth.
void SideBarSubView::syncPlayers(const Players& players, const Rows& views) {
    const int n = static_cast<int>(views.size());
    if (n < 1) return;
    std::shared_ptr<SlotMachinePlayer> own;
    for (const auto& player : players) {
        if (player && isOwnPlayer(*player)) {
            own = player;
            break;
        }
    }
    bool ownShown = false;
    // The call stands left of the || so that it runs for every rank; the other way round, rows
    // after the own one would not be filled.
    for (int rank = 1; rank < n; ++rank) ownShown = updatePlayerView(players, views, rank) || ownShown;
    if (ownShown) {
        updatePlayerView(players, views, n);
        return;
    }
    if (!views[n - 1]) return;
    ISlotsTournamentPlayerRow& row = *views[n - 1];
    // When the signed-in player is not in the list, this empties the last row.
    row.update(own, own ? playerWinnings(own) : 0, own != nullptr);
    updateProfilePicture(own, row);
    // A place that would clash with the rows above is replaced by the row's own number: with 5
    // rows, place 12 shows as 12 but place 0 shows as 5.
    row.setRank(own && own->place >= n ? own->place : n);
    row.setShowPrizes(showsPrizes());
}

void SideBarSubView::updateProfilePicture(const std::shared_ptr<SlotMachinePlayer>& player,
                                          ISlotsTournamentPlayerRow& playerView) {
    const auto picture = playerView.profilePic();
    if (!picture) return;
    const std::shared_ptr<Texture> fallback = getTexture(DEFAULT_PICTURE);
    const auto bundle = resourceBundle();
    // Includes the check for an image address, so the code past the early return can dereference
    // both player and imageUrl.
    const bool facebook = player && player->network() == std::string(ProfilePicture::FACEBOOK) && player->imageUrl();
    if (!facebook || !bundle || !resources_) {
        picture->setSource(fallback);
        return;
    }
    const std::string name = ProfilePicture::textureName(player->networkUserId());
    // The bundle is asked first, so a picture it already holds is used without starting a load.
    std::shared_ptr<TextureResource> loaded = bundle->getTexture(name);
    if (!loaded && ProfilePicture::isLoadableUrl(*player->imageUrl())) {
        const std::weak_ptr<SideBarSubView> weak = weak_from_this();
        loaded = bundle->getOrLoadTexture(*resources_, name, *player->imageUrl(), fallback,
                                          [weak, player](const std::shared_ptr<IResource>& resource) {
                                              if (auto self = weak.lock()) self->onProfilePicLoaded(player, resource);
                                          });
    }
    // Until the texture is there, the row shows the default picture.
    picture->setSource(loaded && loaded->texture() ? loaded->texture() : fallback);
}

// Does not touch the row that asked, since it may show another player by now; listeners on the
// frame match the event to rows by player. A removed frame or a failed load raises no event, and
// the default picture stays.
void SideBarSubView::onProfilePicLoaded(const std::shared_ptr<SlotMachinePlayer>& player,
                                        const std::shared_ptr<IResource>& resource) {
    const auto picture = std::dynamic_pointer_cast<TextureResource>(resource);
    if (frame_.removed() || !picture || !picture->texture()) return;
    PlayerProfilePicLoadedEvent event(player, picture->texture());
    frame_.dispatchEvent(event);
}

}  // namespace lumi
