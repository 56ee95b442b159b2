#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"
#include "platform/event/Connection.h"
#include "platform/value/HostObject.h"

namespace lumi {

class DisplayObjectContainer;
class IAssetMediator;
class Image;

// One playing card of the blackjack table, a layout element. Its parts, found by name among
// its children whenever it is added to the stage: "Back" (the card back) and "Front", which
// holds "Value" (the rank glyph), "SuitSmall" and "Suit" (the suit signs) and "Face" (the
// picture of a jack, queen or king). Face up shows the front and hides the back.
//
// Cards come from the table screen's pool and are reused: each addition to the stage puts the
// card back at rest (face down, the code "Xx", visible and opaque, unrotated, unscaled, the
// pivot at its centre), whatever an animation cut short left behind.
//
// The card is also a value, so that the card animations' settings can carry it.
class BlackjackCard : public Sprite, public HostObject {
public:
    static constexpr std::string_view FACE_DOWN = "Xx";
    static constexpr uint32_t RED_GLYPH = 0xD30E11;
    static constexpr uint32_t BLACK_GLYPH = 0x000000;

    BlackjackCard();
    ~BlackjackCard() override;

    // Shows a card code on the front: the name becomes the code; "Xx" changes nothing else;
    // otherwise the rank glyph (the texture named by the rank character, tinted red for hearts
    // and diamonds, black otherwise), both suit signs ("Heart", "Diamond", "Spade", "Club";
    // hidden for any other suit letter) and the face picture ("Jack", "Queen", "King"; hidden
    // for other ranks). Whether the card is face up does not change.
    //
    // A card without its asset lookup ("No asset mediator.") or a code of other than two
    // characters is reported and left as it is; any other invalid code is reported and then
    // shown as far as it goes.
    void setCardFace(std::string_view card);

    // Whether the front shows; false for a card without a front.
    bool isFaceUp() const;
    void setIsFaceUp(bool faceUp);

    // Set by the hand that holds the card; the card itself does not use it.
    bool isDealer() const { return isDealer_; }
    void setIsDealer(bool dealer) { isDealer_ = dealer; }

    // The table screen's asset lookup, where the card finds its textures.
    const std::shared_ptr<IAssetMediator>& assetMediator() const { return assetMediator_; }
    void setAssetMediator(std::shared_ptr<IAssetMediator> mediator) { assetMediator_ = std::move(mediator); }

    // Finds the parts by name (done at every addition to the stage).
    void resolveParts();
    const std::shared_ptr<Image>& back() const { return back_; }
    const std::shared_ptr<DisplayObjectContainer>& front() const { return front_; }
    const std::shared_ptr<Image>& valueGlyph() const { return value_; }
    const std::shared_ptr<Image>& suitSmall() const { return suitSmall_; }
    const std::shared_ptr<Image>& suit() const { return suit_; }
    const std::shared_ptr<Image>& face() const { return face_; }

    std::string describe() const override { return "[BlackjackCard]"; }

private:
    void reset();
    // Shows the texture of that name on a part, or hides the part when the name is empty.
    void showPicture(const std::shared_ptr<Image>& part, std::string_view texture);

    std::shared_ptr<IAssetMediator> assetMediator_;
    std::shared_ptr<Image> back_;
    std::shared_ptr<DisplayObjectContainer> front_;
    std::shared_ptr<Image> value_;
    std::shared_ptr<Image> suitSmall_;
    std::shared_ptr<Image> suit_;
    std::shared_ptr<Image> face_;
    bool isDealer_ = false;
    bool reportedMissingParts_ = false;
    Connection added_;
};

}  // namespace lumi
