/*
 * Keeps a layout card's drawn side and printed face in step with its rotation and card code.
 * Adding the card to the stage looks its parts up by name, and every later call works on those
 * stored pointers, treating a missing part as nothing to do. Turning the card goes through the
 * rotation, from which the visible side is worked out. Setting a face also needs the asset
 * mediator, and has an effect only on parts already found.
 */
#include "tables/layout/extensions/VideoPokerCard3D.h"

#include <numbers>
#include <optional>
#include <string>

#include "core/error/ErrorReporting.h"
#include "core/model/ConsoleModel.h"
#include "core/util/Utf8.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/event/Event.h"
#include "screen/layout/IAssetMediator.h"
#include "tables/layout/extensions/TablePartLookup.h"

namespace lumi {
namespace {

void setShown(const std::shared_ptr<DisplayObject>& part, bool shown) {
    if (part) part->setVisible(shown);
}

struct Suit {
    std::string_view texture;
    uint32_t tint;
};

// Matching is case-sensitive: 'h' gives the red heart, while 'H' gives no suit.
std::optional<Suit> suitOf(char32_t suit) {
    switch (suit) {
        case U'h': return Suit{"Heart", VideoPokerCard3D::RED};
        case U'd': return Suit{"Diamond", VideoPokerCard3D::RED};
        case U's': return Suit{"Spade", VideoPokerCard3D::BLACK};
        case U'c': return Suit{"Club", VideoPokerCard3D::BLACK};
        default: return std::nullopt;
    }
}

// An empty result means the card has no picture, as for '7', or for '2' when deuces are not wild.
std::string_view faceOf(char32_t rank, bool deucesWild) {
    switch (rank) {
        case U'J': return "Jack";
        case U'Q': return "Queen";
        case U'K': return "King";
        case U'A': return "Ace";
        case U'2': return deucesWild ? "Wild" : "";
        default: return {};
    }
}

}  // namespace

VideoPokerCard3D::VideoPokerCard3D() {
    // An event whose target is another object, such as a child, is ignored, so the lookup runs
    // just for the card's own addition.
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        resolveParts();
    });
}

VideoPokerCard3D::~VideoPokerCard3D() = default;

void VideoPokerCard3D::resolveParts() {
    // The order matters: "Group" must be found before "Back" and "Front", and "Front" before its
    // own children, because a null holder yields null parts.
    group_ = tableParts::child<DisplayObjectContainer>(this, "Group");
    back_ = tableParts::child<Image>(group_.get(), "Back");
    front_ = tableParts::child<DisplayObjectContainer>(group_.get(), "Front");
    value_ = tableParts::child<Image>(front_.get(), "Value");
    suitSmall_ = tableParts::child<Image>(front_.get(), "SuitSmall");
    suitLarge_ = tableParts::child<Image>(front_.get(), "SuitLarge");
    face_ = tableParts::child<Image>(front_.get(), "Face");
    holdBack_ = tableParts::child<DisplayObject>(front_.get(), "Hold_Back");
    hold_ = tableParts::child<DisplayObject>(front_.get(), "Hold");
    joker_ = tableParts::child<DisplayObject>(front_.get(), "Joker");
    // Newly found parts carry whatever visibility the layout gave them, so the side is applied
    // again.
    showSide();
}

// The held state lives in the part itself, so without "Hold" this stays false even after
// setHold(true).
bool VideoPokerCard3D::hold() const { return hold_ && hold_->visible(); }

void VideoPokerCard3D::setHold(bool held) {
    setShown(hold_, held);
    setShown(holdBack_, held);
}

// The comparison is exact: a card partway through a turn does not count as face up, even while its
// front is the side drawn.
bool VideoPokerCard3D::isFaceUp() const { return rotationY() == 0; }

void VideoPokerCard3D::setIsFaceUp(bool faceUp) { setRotationY(faceUp ? 0 : std::numbers::pi); }

void VideoPokerCard3D::tiltChanged() { showSide(); }

void VideoPokerCard3D::showSide() {
    const bool front = isFrontFacing();
    setShown(front_, front);
    setShown(back_, !front);
}

// Dereferences the mediator unchecked, so callers must make sure it is set. An empty name keeps
// the current texture.
void VideoPokerCard3D::setPicture(const std::shared_ptr<Image>& part, std::string_view texture) {
    if (!part || texture.empty()) return;
    part->setTexture(assetMediator_->getTexture(texture));
}

void VideoPokerCard3D::setCardFace(std::string_view code, bool deucesWild) {
    const std::u32string points = utf8::decodeLenient(code);
    // Characters are counted, not bytes: "Kh" passes, but "10h" has three and is rejected.
    if (points.size() != 2) {
        if (ConsoleModel* log = ConsoleModel::instance()) log->logDebug(std::string(BAD_CODE) + std::string(code));
        return;
    }
    if (!assetMediator_) {
        ErrorReporting::current().reportClientError("VideoPokerCard3D.setCardFace", "No asset mediator.", std::nullopt,
                                                    std::nullopt, Value::null());
        return;
    }
    const char32_t rank = points[0];
    std::string rankName;
    utf8::append(rankName, rank);
    setPicture(value_, rankName);

    const bool isJoker = rank == U'Z';
    for (const auto& part : {std::shared_ptr<DisplayObject>(value_), std::shared_ptr<DisplayObject>(face_),
                             std::shared_ptr<DisplayObject>(suitSmall_), std::shared_ptr<DisplayObject>(suitLarge_)}) {
        setShown(part, !isJoker);
    }
    // Set for every card, so that an ordinary card following a joker hides the joker piece and
    // gets its other parts back.
    setShown(joker_, isJoker);
    if (isJoker) return;

    const std::optional<Suit> suit = suitOf(points[1]);
    // The rank glyph falls back to black when the suit is unknown.
    const uint32_t tint = suit ? suit->tint : BLACK;
    if (suit) {
        setPicture(suitSmall_, suit->texture);
        setPicture(suitLarge_, suit->texture);
    }
    // A suit letter the machine does not know shows no sign rather than the last card's.
    setShown(suitSmall_, suit.has_value());
    setShown(suitLarge_, suit.has_value());
    tableParts::tint(value_, tint);

    const std::string_view picture = faceOf(rank, deucesWild);
    // An image cannot be without a texture: a card without a picture hides the part instead.
    setShown(face_, !picture.empty());
    setPicture(face_, picture);
    // With deuces wild, "2h" shows "Wild" in the suit's red; "Kh" shows "King" under white, with
    // red kept for its glyph.
    tableParts::tint(face_, picture == "Wild" ? tint : WHITE);
}

}  // namespace lumi
