/*
 * Builds one leaderboard page from the frame's JSON layout and fills its rows. build() comes
 * first: it lends the page the frame's bundles, loads the layout and subscribes to the prize
 * toggle and the picture events. onLoad() is the one place that fills players_, so a commitData()
 * before the layout is loaded finds no rows. On each commit the spec decides icons, prizes and
 * visibility here, while the players themselves go through the content's syncPlayers().
 */
#include "extras/view/slots/Column.h"

#include <exception>
#include <string>

#include "core/model/ConsoleModel.h"
#include "extras/layout/extensions/SlotsTournamentPlayer.h"
#include "extras/view/slots/ColumnData.h"
#include "extras/view/slots/PlayerProfilePicLoadedEvent.h"
#include "extras/view/slots/SideBarOutOfGameView.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/ui/ToggleButton.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "screen/util/ListenerManager.h"
#include "screen/layout/AssetMediator.h"
#include "slots/dataModel/SlotGameSummary.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

Column::Column(SlotsSideBarView& frame, std::weak_ptr<SideBarOutOfGameView> content)
    : frame_(frame), content_(std::move(content)) {}

Column::~Column() = default;

bool Column::build() {
    const auto own = frame_.resourceBundle();
    const auto layout = own ? own->getJSON(LAYOUT) : nullptr;
    try {
        if (!layout) throw Error("Missing json \"" + std::string(LAYOUT) + "\".");
        setResourceBundle(own);
        // The machine icons and the rank icons live in the frame's other bundles.
        if (const auto& assets = assetMediator()) {
            for (const auto& [name, bundle] : frame_.resourceBundles()) {
                // The frame's own bundle is skipped because setResourceBundle() has already been
                // given it.
                if (bundle && bundle != own) assets->resourceBundles().push_back(bundle);
            }
        }
        load(layout->data());
    } catch (const std::exception& e) {
        if (ConsoleModel* console = ConsoleModel::instance()) {
            console->logError("\"" + frame_.name() + "\" has no carousel pages: " + e.what());
        }
        // Subscribing comes after loading, so a page that failed to build leaves no listeners
        // behind.
        return false;
    }
    const auto content = content_.lock();
    // Without the content there is no listener manager to subscribe through. The page still counts
    // as built, but follows neither the toggle nor the pictures.
    if (!content) return true;
    const std::weak_ptr<Column> weak = std::static_pointer_cast<Column>(sharedFromThis());
    ListenerManager& listeners = content->listenerManager();
    if (const auto& toggle = frame_.prizeToggle()) {
        // The toggle is captured weakly too, so that its own handler does not keep it alive.
        const std::weak_ptr<ui::ToggleButton> weakToggle = toggle;
        listeners.addEventListener<Event>(*toggle, Event::CHANGE, [weak, weakToggle](Event&) {
            auto self = weak.lock();
            auto toggle = weakToggle.lock();
            if (!self || !toggle) return;
            for (const auto& row : self->players_) {
                if (row) row->setShowPrizes(toggle->isSelected());
            }
        });
    }
    listeners.addEventListener<PlayerProfilePicLoadedEvent>(
        frame_, PlayerProfilePicLoadedEvent::TYPE, [weak](PlayerProfilePicLoadedEvent& event) {
            auto self = weak.lock();
            if (self && event.player) SlotsTournamentPlayer::showPicture(self->players_, event.player->playerId, event.texture);
        });
    return true;
}

void Column::onLoad() {
    players_.clear();
    const int n = getControlGroupLength(PLAYER_GROUP);
    for (int i = 0; i < n; ++i) {
        auto row = SlotsTournamentPlayer::heldBy(getControlFromGroup(PLAYER_GROUP, i));
        if (row) row->setInGame(false);
        // A null row is stored as well, so that index i in players_ stays the place i in the
        // group. commitData() uses that index as the rank, and dropping a null would move every
        // later row up one prize.
        players_.push_back(std::move(row));
    }
}

// Row i stands for place i + 1. With a prize pool of 3 and maxPlayers of 5, rows 0 to 2 get a
// prize, rows 3 and 4 are visible with prize and icon cleared, and row 5 onwards is hidden. With
// no data, or data lacking its spec or summary, this loop is skipped and an empty player list is
// synced.
void Column::commitData(const ColumnData* data) {
    const auto content = content_.lock();
    const bool shown = data && data->spec && data->summary;
    if (shown) {
        const SlotMachineSpec& spec = *data->spec;
        for (std::size_t i = 0; i < players_.size(); ++i) {
            const auto& row = players_[i];
            if (!row) continue;
            if (i < spec.tournamentPrizePool.size()) {
                // Places past the four icons show their prize without an icon.
                row->setRankIcon(i < SideBarSubView::RANKS.size() ? frame_.getTexture(SideBarSubView::RANKS[i]) : nullptr);
                row->setPrize(spec.tournamentPrizePool[i]);
            } else {
                row->setRankIcon(nullptr);
                row->clearPrize("");
            }
            row->setVisible(static_cast<int>(i) < spec.maxPlayers);
        }
    }
    // Checked after the loop, so prizes and visibility are set even when the content has gone.
    if (!content) return;
    const SideBarSubView::Rows rows(players_.begin(), players_.end());
    content->syncPlayers(shown ? data->summary->players : SideBarSubView::Players{}, rows);
}

}  // namespace lumi
