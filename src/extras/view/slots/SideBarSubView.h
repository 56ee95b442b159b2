#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace lumi {

class IClock;
class Injector;
class IResource;
class ListenerManager;
class MiniProcessManager;
class MiniSoundManager;
class ISlotsTournamentPlayerRow;
class ResourceBundle;
class ResourceManager;
class SlotMachinePlayer;
class SlotMachineSpec;
class SlotsBankModel;
class SlotsSideBarView;
class SlotsTemplateControlsView;
class Texture;
class VTGSlotsPlayerModel;

namespace ui {
class Button;
class Label;
class ToggleButton;
}  // namespace ui

// The base of every content of the tournament side bar. It is not displayed itself: it works
// on its frame's controls. It gives the one-second tick with the countdown to the tournament's
// end, and fills leaderboard rows with ranks, winnings and profile pictures.
//
// The frame owns its content and outlives it; the tick and the picture loads hold the content
// weakly and run on the frame's scheduler, so they end with the frame.
class SideBarSubView : public std::enable_shared_from_this<SideBarSubView> {
public:
    using Players = std::vector<std::shared_ptr<SlotMachinePlayer>>;
    using Rows = std::vector<std::shared_ptr<ISlotsTournamentPlayerRow>>;

    static constexpr std::array<std::string_view, 4> RANKS = {"HUD_Tournament_1stIcon", "HUD_Tournament_2ndIcon",
                                                              "HUD_Tournament_3rdIcon", "HUD_Tournament_4thIcon"};
    static constexpr std::string_view DEFAULT_PICTURE = "HUD_Lobby_DefaultFBPic";
    static constexpr std::string_view TICK_NAME = "SideBarSubView.tick";

    explicit SideBarSubView(SlotsSideBarView& frame);
    virtual ~SideBarSubView();
    SideBarSubView(const SideBarSubView&) = delete;
    SideBarSubView& operator=(const SideBarSubView&) = delete;

    // The resource manager, the slot game, the player model and the clock.
    virtual void inject(Injector& in);

    // Once, when the frame's layout is complete.
    virtual void onSetup() {}
    // The countdown, then the next tick after tickRate() seconds on the frame's scheduler.
    virtual void onTick();
    virtual void onTabButton() {}
    virtual void onDisplayToggle() {}
    // The remaining time as hours, minutes and seconds.
    virtual void updateTimerView();
    // Rows 1 to n - 1 by position; row n the signed-in player's own row unless one of the
    // rows above already shows that player.
    virtual void syncPlayers(const Players& players, const Rows& views);
    // The player's payout, 0 when it is not a number or there is no player.
    virtual double playerWinnings(const std::shared_ptr<SlotMachinePlayer>& player) const;
    // Fills the row of the rank (1-based); tells whether it shows the signed-in player.
    virtual bool updatePlayerView(const Players& players, const Rows& views, int rank);
    // The Facebook picture of the player, loaded once into the frame's bundle, else the
    // default picture.
    virtual void updateProfilePicture(const std::shared_ptr<SlotMachinePlayer>& player,
                                      ISlotsTournamentPlayerRow& playerView);

    // The frame's parts.
    SlotsSideBarView& frame() const { return frame_; }
    std::shared_ptr<MiniProcessManager> processManager() const;
    ListenerManager& listenerManager() const;
    std::shared_ptr<ResourceBundle> resourceBundle() const;
    std::shared_ptr<MiniSoundManager> soundManager() const;
    SlotsTemplateControlsView* slotsControls() const;
    const std::shared_ptr<SlotMachineSpec>& spec() const;
    const std::shared_ptr<ui::Button>& tabButton() const;
    const std::shared_ptr<ui::ToggleButton>& prizeToggle() const;
    const std::shared_ptr<ui::Label>& timerLabel() const;
    std::shared_ptr<Texture> getTexture(std::string_view textureId) const;
    bool hasTexture(std::string_view textureId) const;
    bool isInTournament() const;

protected:
    virtual double tickRate() const { return 1; }
    // The tournament's end in epoch milliseconds: now once the game ended, else the game's
    // end time, else now plus the machine's tournament length (its full length before start).
    virtual double getEndMs() const;
    double getRemainingMs() const;
    double nowMs() const;
    bool showsPrizes() const;
    bool isOwnPlayer(const SlotMachinePlayer& player) const;
    virtual void onProfilePicLoaded(const std::shared_ptr<SlotMachinePlayer>& player,
                                    const std::shared_ptr<IResource>& resource);

    std::shared_ptr<ResourceManager> resources_;
    std::shared_ptr<SlotsBankModel> bank_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<IClock> clock_;

private:
    SlotsSideBarView& frame_;
};

}  // namespace lumi
