/*
 * Draws a card code on a set of child images and keeps the card fit for reuse. Arrival on the
 * stage looks up the parts and then resets the card, so a face has to be set after the card is
 * added; set earlier, its name would fall back to "Xx". setCardFace turns the two characters of a
 * code into texture names, which showPicture fetches through the asset mediator. Any part may be
 * absent and is then skipped.
 */
#include "tables/layout/extensions/BlackjackCard.h"

#include <optional>
#include <string>

#include "controls/animations/util/ControlsAnimationUtil.h"
#include "core/error/ErrorReporting.h"
#include "core/util/Utf8.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/event/Event.h"
#include "screen/layout/IAssetMediator.h"
#include "tables/util/CardUtil.h"

namespace lumi {
namespace {

void report(const std::string& message) {
    ErrorReporting::current().reportClientError("BlackjackCard.setCardFace", message, std::nullopt, std::nullopt,
                                                Value::null());
}

template <typename T>
std::shared_ptr<T> partOf(const DisplayObjectContainer* holder, std::string_view name) {
    // A child of another type counts as missing, because the cast gives null.
    return holder ? std::dynamic_pointer_cast<T>(holder->getChildByName(name)) : nullptr;
}

std::string_view suitTexture(char32_t suit) {
    switch (suit) {
        case U'h': return "Heart";
        case U'd': return "Diamond";
        case U's': return "Spade";
        case U'c': return "Club";
        default: return {};
    }
}

std::string_view faceTexture(char32_t rank) {
    switch (rank) {
        case U'J': return "Jack";
        case U'Q': return "Queen";
        case U'K': return "King";
        default: return {};
    }
}

}  // namespace

BlackjackCard::BlackjackCard() {
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        // An event aimed at another object must not turn this card face down again.
        if (e.target() != this) return;
        resolveParts();
        reset();
    });
}

BlackjackCard::~BlackjackCard() = default;

void BlackjackCard::resolveParts() {
    back_ = partOf<Image>(this, "Back");
    front_ = partOf<DisplayObjectContainer>(this, "Front");
    // Without a front these lookups get a null holder and give null too.
    value_ = partOf<Image>(front_.get(), "Value");
    suitSmall_ = partOf<Image>(front_.get(), "SuitSmall");
    suit_ = partOf<Image>(front_.get(), "Suit");
    face_ = partOf<Image>(front_.get(), "Face");
    const bool complete = back_ && front_ && value_ && suitSmall_ && suit_ && face_;
    // A layout without a part is the layout's fault; the card works with what it has and says
    // so once.
    if (!complete && !reportedMissingParts_) {
        reportedMissingParts_ = true;
        ErrorReporting::current().reportClientError(
            "BlackjackCard", "The card \"" + name() + "\" lacks one of Back, Front, Value, SuitSmall, Suit, Face.",
            std::nullopt, std::nullopt, Value::null());
    }
}

void BlackjackCard::reset() {
    setIsFaceUp(false);
    setName(std::string(FACE_DOWN));
    setVisible(true);
    setAlpha(1);
    setRotation(0);
    // An animation stopped by its scheduler's purge may have left the pivot moved and the card
    // scaled; a card from the pool must be drawn in its place.
    setScaleX(1);
    setScaleY(1);
    ControlsAnimationUtil::setPivotPoint(sharedFromThis(), 0.5, 0.5);
}

bool BlackjackCard::isFaceUp() const { return front_ && front_->visible(); }

void BlackjackCard::setIsFaceUp(bool faceUp) {
    if (front_) front_->setVisible(faceUp);
    if (back_) back_->setVisible(!faceUp);
}

void BlackjackCard::showPicture(const std::shared_ptr<Image>& part, std::string_view texture) {
    if (!part) return;
    // An empty name hides the part but leaves its old texture on it until a later name replaces
    // it.
    if (texture.empty()) {
        part->setVisible(false);
        return;
    }
    part->setTexture(assetMediator_->getTexture(texture));
    part->setVisible(true);
}

void BlackjackCard::setCardFace(std::string_view card) {
    if (!assetMediator_) {
        report("No asset mediator.");
        return;
    }
    // The length is counted in code points, not bytes. "10h" has three, so the card keeps its name
    // and pictures.
    const std::u32string points = utf8::decodeLenient(card);
    const bool valid = CardUtil::validateCard(card);
    if (!valid) report("Invalid card \"" + std::string(card) + "\".");
    if (points.size() != 2) return;

    setName(std::string(card));
    // The name is already "Xx" here, and BlackjackSeat::clear reads it to skip the flip; the
    // pictures of the last face stay on the front.
    if (card == FACE_DOWN) return;

    // "Qh" gives a red "Q", two "Heart" signs and the "Queen" picture; "7c" gives a black "7", two
    // "Club" signs and no face picture.
    std::string rank;
    utf8::append(rank, points[0]);
    showPicture(value_, rank);
    const std::string_view suit = suitTexture(points[1]);
    showPicture(suitSmall_, suit);
    showPicture(suit_, suit);
    if (value_) value_->setColor(points[1] == U'h' || points[1] == U'd' ? RED_GLYPH : BLACK_GLYPH);
    showPicture(face_, faceTexture(points[0]));
}

}  // namespace lumi
