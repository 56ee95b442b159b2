#pragma once

namespace lumi {

// The lobby's pop-up of tournament results, as the lobby's parts ask it to look for results:
// a synchronised refresh first asks the server for the player's events.
class IMyTournamentsView {
public:
    virtual ~IMyTournamentsView() = default;
    virtual void onRefresh(bool sync = false) = 0;
};

}  // namespace lumi
