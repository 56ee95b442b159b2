#pragma once

namespace lumi {

// What the lobby HUD asks of the lobby's my-tournaments pop-up ("MyTournaments"), which belongs
// to a library the lobby cannot link: a refresh, with a fresh read of the player's events when
// `synchronise` is true.
class IMyTournamentsView {
public:
    virtual ~IMyTournamentsView() = default;
    virtual void onRefresh(bool synchronise) = 0;
};

}  // namespace lumi
