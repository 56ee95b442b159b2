#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "screen/view/LayoutSubView.h"

namespace lumi {

class SideBarOutOfGameView;
class SlotsSideBarView;
class SlotsTournamentPlayer;
struct ColumnData;

// One page of the side bar's carousel: a small leaderboard of one tournament, built from the
// frame's "List_layout" with the frame's bundles. Its rows are the first children of its
// group "Player" (carousel rows). It follows the frame's prize toggle and profile pictures
// through the content's listener manager, so those subscriptions end with the frame; they
// hold the page weakly, and a page disposed before the frame hears nothing more.
class Column : public LayoutSubView {
public:
    static constexpr std::string_view LAYOUT = "List_layout";
    static constexpr std::string_view PLAYER_GROUP = "Player";

    Column(SlotsSideBarView& frame, std::weak_ptr<SideBarOutOfGameView> content);
    ~Column() override;

    // Builds the layout and subscribes; false (with the reason logged) when the frame's bundle
    // lacks the layout or it cannot be built.
    bool build();
    // Shows the page's tournament; none empties every row.
    void commitData(const ColumnData* data);

    const std::vector<std::shared_ptr<SlotsTournamentPlayer>>& rows() const { return players_; }

protected:
    void onLoad() override;

private:
    SlotsSideBarView& frame_;
    std::weak_ptr<SideBarOutOfGameView> content_;
    std::vector<std::shared_ptr<SlotsTournamentPlayer>> players_;
};

}  // namespace lumi
