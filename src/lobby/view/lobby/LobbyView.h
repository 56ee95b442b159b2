#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Pool.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class BaseSignal;
class DisplayFactories;
class ILobbyControls;
class LobbyCardSkeleton;
class LobbyPageData;
class LobbyPageView;
class MiniSoundManager;
class NullLobbyControls;
class ResourceManager;
class SoundManager;
class VTGSlotsPlayerModel;
namespace ui {
class Button;
class List;
class PageIndicator;
}  // namespace ui

// The lobby, the screen between games, named "Lobby" on the layer "game": a horizontally
// paged list of game cards in its layout group "List", a page indicator and, on web
// profiles, a left and a right arrow. It hosts the HUD bar ("Controls"), the daily prize wheel
// ("DailySpin") and the my-tournaments pop-up ("MyTournaments"), each made by its class name
// when a library registered it. Its controller (LobbyMediator) fills and switches the lists.
//
// One lobby lives at a time. At layout completion it starts the lobby's music player, "Music",
// which outlives the lobby: the game the lobby opens takes it over.
class LobbyView : public BaseLayoutView {
public:
    static constexpr std::string_view NAME = "Lobby";
    static constexpr std::string_view LAYOUT = "Lobby_layout";
    static constexpr std::string_view MUSIC = "Music";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple LobbyView. This is a singleton.";
    // The classes of the hosted sub-screens, made by name.
    static constexpr std::string_view CONTROLS_CLASS = "LobbyControlsView";
    static constexpr std::string_view DAILY_SPIN_CLASS = "DailySpinView";
    static constexpr std::string_view MY_TOURNAMENTS_CLASS = "MyTournamentsView";

    // Throws lumi::Error SINGLETON_ERROR while another lobby lives.
    explicit LobbyView(std::optional<std::string> showSpecific = std::nullopt, int32_t showSpecId = -1);
    ~LobbyView() override;

    // The live lobby, or none.
    static std::shared_ptr<LobbyView> instance();

    void inject(Injector& in) override;
    void postConstruct() override;
    void dispose() override;

    // The section and the card to show once the lobby is ready.
    const std::optional<std::string>& showSpecific() const { return showSpecific_; }
    void setShowSpecific(std::optional<std::string> section) { showSpecific_ = std::move(section); }
    int32_t showSpecId() const { return showSpecId_; }
    void setShowSpecId(int32_t specId) { showSpecId_ = specId; }

    // The HUD bar; the null one while no HUD library is there.
    ILobbyControls& controlsView() const;
    const std::shared_ptr<BaseLayoutView>& myTournamentsView() const { return myTournaments_; }

    // From layout completion on (none before).
    const std::shared_ptr<ui::List>& list() const { return list_; }
    const std::shared_ptr<ui::PageIndicator>& pageIndicator() const { return pageIndicator_; }
    const std::shared_ptr<DisplayObject>& leftButton() const { return leftButton_; }
    const std::shared_ptr<DisplayObject>& rightButton() const { return rightButton_; }
    // The bundles' "Pages": page type to its list of slot kinds.
    const Value& pages() const { return pages_; }
    int pageWidth() const { return pageWidth_; }
    int itemsPerPage() const { return itemsPerPage_; }
    // The centre of the view in card slots from the start of the first page.
    double horizontalScrollPosition() const { return horizontalScrollPosition_; }
    const std::shared_ptr<MiniSoundManager>& musicManager() const { return music_; }

    // The three signals every page view shares: the list shown was switched or refreshed; a
    // card was chosen (spec id); a tournament card chose one of its games (spec id, game id).
    const std::shared_ptr<BaseSignal>& pageChangedSignal() const { return pageChanged_; }
    const std::shared_ptr<BaseSignal>& specSelectedSignal() const { return specSelected_; }
    const std::shared_ptr<BaseSignal>& gameSelectedSignal() const { return gameSelected_; }

    // Fade a sub-lobby's backdrop ("BKG_" + name, "Drapes_" + name) in or out.
    void showLobby(std::string_view lobby);
    void hideLobby(std::string_view lobby);
    // Lays the list out with pages of that width, the first page centred at position 0, and
    // puts the arrows at the page's edges.
    void setPageWidth(int width);

    // A page view of the type from its pool, or a new one when the pool is empty.
    std::shared_ptr<LobbyPageView> takePageView(const std::string& pageType);
    void returnPageView(const std::shared_ptr<LobbyPageView>& view);
    // How many page views wait in the type's pool.
    int pooledPageViews(const std::string& pageType) const;

    // The second product variant ("isPMX"): two cards to a page of 880, other page types, no
    // tournament pop-up and fewer bundles.
    bool isPMX() const { return pmx_; }
    // The variant's animated cards, one per machine card of the main list, built ahead from
    // the bundles' mech skeletons (see prebuildSkeletons); disposed with the lobby.
    const std::vector<std::shared_ptr<LobbyCardSkeleton>>& skeletonCards() const { return skeletonCards_; }
    // Builds the animated card of every card with a theme on the pages: the skeleton of the
    // theme's mech type ("MechSkeletons", else "Standard"), read from "LobbyCard_Mech_" + type,
    // with each attachment "AliasableAttachments" lists for the type re-textured as theme + "_"
    // + attachment; set to "Loop_Static" and paused. A mech type without skeleton data is
    // reported once and its cards get none.
    void prebuildSkeletons(const std::vector<std::shared_ptr<LobbyPageData>>& pages);
    // Runs the function on every scroll of the list, through the lobby's listener bookkeeping;
    // nothing before the list is built.
    Connection addListScrollListener(std::function<void()> listener);

    // Whether the device profile in force is a web one (arrows and page snapping).
    static bool webProfile();
    // The pool table of the variant: page type to the number of page views built ahead.
    static const std::vector<std::pair<std::string, int>>& poolTable(bool pmx = false);

protected:
    void registerResources(const std::shared_ptr<ResourceBundle>& ownBundle) override;
    void layoutComplete() override;

private:
    struct PagePool {
        Pool<LobbyPageView> pool;
        int size = 0;
    };

    void startMusic();
    void takeArrows();
    void primePools();
    void buildList();
    void fadeBackdrop(std::string_view lobby, std::string_view animation);
    void emptyPools();
    // A page view of the type built from the bundle's layout.
    std::shared_ptr<LobbyPageView> makePageView(const std::string& pageType);

    std::optional<std::string> showSpecific_;
    int32_t showSpecId_ = -1;
    std::weak_ptr<Injector> injector_;
    std::shared_ptr<DisplayFactories> factories_;
    std::shared_ptr<SoundManager> sounds_;
    std::shared_ptr<ResourceManager> resources_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<BaseLayoutView> controls_;
    std::shared_ptr<BaseLayoutView> dailySpin_;
    std::shared_ptr<BaseLayoutView> myTournaments_;
    std::unique_ptr<NullLobbyControls> nullControls_;

    std::shared_ptr<ui::List> list_;
    std::shared_ptr<ui::PageIndicator> pageIndicator_;
    std::shared_ptr<DisplayObject> leftButton_;
    std::shared_ptr<DisplayObject> rightButton_;
    Value pages_;
    bool pmx_ = false;
    int pageWidth_ = 1200;
    int itemsPerPage_ = 3;
    double horizontalScrollPosition_ = 0;
    std::map<std::string, PagePool, std::less<>> pools_;
    std::set<std::string, std::less<>> reportedPageTypes_;
    std::shared_ptr<MiniSoundManager> music_;
    std::vector<std::shared_ptr<LobbyCardSkeleton>> skeletonCards_;
    std::set<std::string, std::less<>> reportedMechTypes_;
    std::shared_ptr<BaseSignal> pageChanged_;
    std::shared_ptr<BaseSignal> specSelected_;
    std::shared_ptr<BaseSignal> gameSelected_;
    bool disposing_ = false;
};

}  // namespace lumi
