/*
 * Drives one tournament row from three pieces of state: the last player, the prize mode and the
 * in-game flag. The setters and update change that state or a control's content, and those that
 * affect what is visible end in applyVisibility, which works out the picture, name, winnings and
 * prize afresh. The controls come from a cache that is filled on first use and filled again when
 * the row reaches the stage, so calls made before then work too.
 */
#include "extras/layout/extensions/SlotsTournamentPlayer.h"

#include <cctype>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/event/Event.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "slots/dataModel/SlotMachinePlayer.h"

namespace lumi {

// The looked-up controls, null where a name is missing or the control has another type. collected
// records that the search has run, not that it found anything, so a missing part does not cause a
// new search on each use.
struct SlotsTournamentPlayer::Parts {
    bool collected = false;
    std::shared_ptr<DisplayObject> highlight;
    std::shared_ptr<ui::ImageLoader> pic;
    std::shared_ptr<DisplayObject> corners;
    std::shared_ptr<ui::Label> name;
    std::shared_ptr<IOdometer> value;
    std::shared_ptr<IOdometer> prize;
    std::shared_ptr<DisplayObject> chip;
    std::shared_ptr<ui::ImageLoader> rankBkg;
    std::shared_ptr<IOdometer> rank;
};

namespace {

// The first descendant of that name, breadth first, so a part wrapped in a holder is found.
std::shared_ptr<DisplayObject> findPart(const DisplayObjectContainer& root, std::string_view name) {
    // Direct children win over deeper ones. After that the first child's whole subtree is searched
    // before the second child's, so with equal names in two holders the earlier holder's part is
    // taken.
    if (auto direct = root.getChildByName(name)) return direct;
    for (const auto& child : root.children()) {
        const auto* holder = dynamic_cast<const DisplayObjectContainer*>(child.get());
        if (!holder) continue;
        if (auto found = findPart(*holder, name)) return found;
    }
    return nullptr;
}

void show(const std::shared_ptr<DisplayObject>& part, bool visible) {
    if (part) part->setVisible(visible);
}

// Odometers are held through their interface rather than as display objects, hence an overload of
// their own.
void show(const std::shared_ptr<IOdometer>& part, bool visible) {
    if (part) part->setVisible(visible);
}

std::string upper(std::string text) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF. The text is converted byte by byte, so in the "C" locale only a to z change.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

SlotsTournamentPlayer::SlotsTournamentPlayer() : parts_(std::make_unique<Parts>()) {
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) collect();
    });
}

// Defined here, where Parts is complete, because unique_ptr needs the full type to delete it.
SlotsTournamentPlayer::~SlotsTournamentPlayer() = default;

// Overwrites the cached parts in place, so references handed out by parts() stay valid and see the
// new controls. The count-up time is set here because a newly found odometer does not have it yet.
void SlotsTournamentPlayer::collect() {
    Parts& p = *parts_;
    p.collected = true;
    p.highlight = findPart(*this, "Highlight");
    p.pic = std::dynamic_pointer_cast<ui::ImageLoader>(findPart(*this, "Pic"));
    p.corners = findPart(*this, "Corners");
    p.name = std::dynamic_pointer_cast<ui::Label>(findPart(*this, "Name"));
    p.value = std::dynamic_pointer_cast<IOdometer>(findPart(*this, "Value"));
    p.prize = std::dynamic_pointer_cast<IOdometer>(findPart(*this, "Prize"));
    p.chip = findPart(*this, "Chip");
    p.rankBkg = std::dynamic_pointer_cast<ui::ImageLoader>(findPart(*this, "RankBkg"));
    p.rank = std::dynamic_pointer_cast<IOdometer>(findPart(*this, "Rank"));
    if (p.value) p.value->setDuration(VALUE_DURATION);
}

std::shared_ptr<SlotsTournamentPlayer> SlotsTournamentPlayer::heldBy(const std::shared_ptr<DisplayObject>& member) {
    const auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(member);
    // A null member, one that is not a container and an empty container all give null.
    if (!holder || holder->numChildren() == 0) return nullptr;
    return std::dynamic_pointer_cast<SlotsTournamentPlayer>(holder->getChildAt(0));
}

void SlotsTournamentPlayer::showPicture(const std::vector<std::shared_ptr<SlotsTournamentPlayer>>& rows,
                                        const std::string& playerId, const std::shared_ptr<Texture>& texture) {
    for (const auto& row : rows) {
        // Matching by the id the row holds now keeps a picture that arrives late off a row that
        // has since passed to another player. The loop goes on after a match, as several rows may
        // show the same player.
        if (!row || !row->lastPlayer() || row->lastPlayer()->playerId != playerId) continue;
        if (const auto& picture = row->parts().pic) picture->setSource(texture);
    }
}

const SlotsTournamentPlayer::Parts& SlotsTournamentPlayer::parts() const {
    // The cast lets const getters trigger the lookup; collect writes through parts_ and changes no
    // member of the row itself.
    if (!parts_->collected) const_cast<SlotsTournamentPlayer*>(this)->collect();
    return *parts_;
}

std::shared_ptr<DisplayObject> SlotsTournamentPlayer::highlight() const { return parts().highlight; }
std::shared_ptr<ui::ImageLoader> SlotsTournamentPlayer::profilePic() const { return parts().pic; }
std::shared_ptr<DisplayObject> SlotsTournamentPlayer::corners() const { return parts().corners; }
std::shared_ptr<ui::Label> SlotsTournamentPlayer::nameLabel() const { return parts().name; }
std::shared_ptr<IOdometer> SlotsTournamentPlayer::value() const { return parts().value; }
std::shared_ptr<IOdometer> SlotsTournamentPlayer::prize() const { return parts().prize; }
std::shared_ptr<DisplayObject> SlotsTournamentPlayer::chip() const { return parts().chip; }
std::shared_ptr<ui::ImageLoader> SlotsTournamentPlayer::rankBkg() const { return parts().rankBkg; }
std::shared_ptr<IOdometer> SlotsTournamentPlayer::rank() const { return parts().rank; }

void SlotsTournamentPlayer::update(const std::shared_ptr<SlotMachinePlayer>& player, double winnings, bool isPlayer) {
    const Parts& p = parts();
    // Compares with the previous player, so it must come before lastPlayer_ is replaced. Clearing
    // the row also counts as a change.
    const bool changed = !lastPlayer_ || !player || lastPlayer_->playerId != player->playerId;
    lastPlayer_ = player;
    if (player) {
        show(p.highlight, isPlayer);
        if (p.name) p.name->setText(upper(player->firstName));
        if (p.value) {
            // Only an in-game row that keeps its player counts: 500 followed by 800 runs up to
            // 800. A new player or a carousel row gets the value directly, so nobody's winnings
            // count on from someone else's.
            if (!inGame_ || changed) p.value->setValue(winnings);
            else p.value->setTarget(winnings);
        }
        // Only the signed-in player's row takes its place from the player data, and a place of 0
        // or less leaves the number as it was. Other rows get theirs through setRank.
        if (isPlayer && player->place > 0 && p.rank) p.rank->setValue(player->place);
    } else {
        show(p.highlight, false);
        show(std::static_pointer_cast<DisplayObject>(p.pic), false);
        if (p.name) p.name->setText("");
    }
    // Comes last because it reads lastPlayer_; with no player it also hides the winnings, whose
    // old value stays in the odometer.
    applyVisibility();
}

void SlotsTournamentPlayer::setRank(int rank) {
    if (const auto& counter = parts().rank) counter->setValue(rank);
}

void SlotsTournamentPlayer::setShowPrizes(bool show) {
    showPrizes_ = show;
    applyVisibility();
}

void SlotsTournamentPlayer::setInGame(bool on) {
    // Besides visibility, this flag decides whether update counts the winnings up or sets them
    // directly.
    inGame_ = on;
    applyVisibility();
}

void SlotsTournamentPlayer::setPrize(double amount) {
    if (const auto& counter = parts().prize) counter->setValue(amount);
    applyVisibility();
}

void SlotsTournamentPlayer::clearPrize(std::string_view text) {
    if (const auto& counter = parts().prize) {
        // An amount of 0 marks the row as having no prize; applyVisibility tests for it.
        counter->setValue(0);
        counter->setText(std::string(text));
    }
    applyVisibility();
}

void SlotsTournamentPlayer::setRankIcon(const std::shared_ptr<Texture>& texture) {
    const auto& icon = parts().rankBkg;
    if (!icon) return;
    // Without a texture the icon keeps its old source and is merely hidden.
    if (texture) icon->setSource(texture);
    icon->setVisible(texture != nullptr);
}

// Winnings and prize exclude each other. An in-game row with a player and a prize of 250 in prize
// mode shows picture, corners, name, chip and prize but not the winnings; with inGame off, the
// same row drops picture, corners and name. Highlight, rank and rank icon are not touched here.
void SlotsTournamentPlayer::applyVisibility() {
    const Parts& p = parts();
    const bool winningsShown = !showPrizes_ && lastPlayer_ != nullptr;
    const bool prizeShown = showPrizes_ && p.prize && p.prize->value() > 0;
    const bool person = inGame_ ? lastPlayer_ != nullptr : winningsShown;
    show(std::static_pointer_cast<DisplayObject>(p.pic), person);
    show(p.corners, person);
    show(std::static_pointer_cast<DisplayObject>(p.name), person);
    show(p.value, winningsShown);
    show(p.chip, prizeShown);
    show(p.prize, prizeShown);
}

}  // namespace lumi
