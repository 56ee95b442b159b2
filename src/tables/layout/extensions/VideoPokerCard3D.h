#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite3D.h"
#include "platform/event/Connection.h"

namespace lumi {

class DisplayObject;
class DisplayObjectContainer;
class IAssetMediator;
class Image;

// One card of the video poker machine, a layout element turned in space. Its parts, found by
// name whenever it is added to the stage: "Group", holding the image "Back" and the container
// "Front"; inside "Front" the images "Value" (the rank glyph), "SuitSmall", "SuitLarge" and
// "Face" (the picture of a court card, an ace or a wild deuce) and the pieces "Hold_Back",
// "Hold" and "Joker".
//
// Face up is the rotation 0 about the vertical axis, face down the rotation pi. Whichever way
// the card is turned (by its own setters, a tween or the layout), the side the camera sees is
// the one drawn: "Front" when the camera lies in front of the card, "Back" otherwise.
//
// Missing parts are skipped: a layout without "Joker" still shows the other cards.
class VideoPokerCard3D : public Sprite3D {
public:
    static constexpr uint32_t RED = 0xD30E11;
    static constexpr uint32_t BLACK = 0x000000;
    static constexpr uint32_t WHITE = 0xFFFFFF;
    static constexpr std::string_view BAD_CODE = "ERROR: Invaild card value in layoutCard:";

    VideoPokerCard3D();
    ~VideoPokerCard3D() override;

    // Read as the visibility of "Hold"; writing shows or hides "Hold" and "Hold_Back".
    bool hold() const;
    void setHold(bool held);

    // True when the rotation about the vertical axis is 0.
    bool isFaceUp() const;
    void setIsFaceUp(bool faceUp);

    // The screen's asset lookup, where the card finds its textures.
    const std::shared_ptr<IAssetMediator>& assetMediator() const { return assetMediator_; }
    void setAssetMediator(std::shared_ptr<IAssetMediator> mediator) { assetMediator_ = std::move(mediator); }

    // Shows a card code (rank then suit; "Z" is the joker) on the front; deuces show the wild
    // picture on a deuces-wild machine. A code of other than two characters is written to the
    // debug log and leaves the card as it was.
    void setCardFace(std::string_view code, bool deucesWild);

    // Finds the parts by name (done at every addition to the stage).
    void resolveParts();
    const std::shared_ptr<DisplayObjectContainer>& group() const { return group_; }
    const std::shared_ptr<Image>& back() const { return back_; }
    const std::shared_ptr<DisplayObjectContainer>& front() const { return front_; }
    const std::shared_ptr<Image>& valueGlyph() const { return value_; }
    const std::shared_ptr<Image>& suitSmall() const { return suitSmall_; }
    const std::shared_ptr<Image>& suitLarge() const { return suitLarge_; }
    const std::shared_ptr<Image>& face() const { return face_; }
    const std::shared_ptr<DisplayObject>& holdBack() const { return holdBack_; }
    const std::shared_ptr<DisplayObject>& holdMark() const { return hold_; }
    const std::shared_ptr<DisplayObject>& joker() const { return joker_; }

protected:
    void tiltChanged() override;

private:
    void showSide();
    // The texture of that name on a part; none takes the texture away.
    void setPicture(const std::shared_ptr<Image>& part, std::string_view texture);

    std::shared_ptr<IAssetMediator> assetMediator_;
    std::shared_ptr<DisplayObjectContainer> group_;
    std::shared_ptr<Image> back_;
    std::shared_ptr<DisplayObjectContainer> front_;
    std::shared_ptr<Image> value_;
    std::shared_ptr<Image> suitSmall_;
    std::shared_ptr<Image> suitLarge_;
    std::shared_ptr<Image> face_;
    std::shared_ptr<DisplayObject> holdBack_;
    std::shared_ptr<DisplayObject> hold_;
    std::shared_ptr<DisplayObject> joker_;
    Connection added_;
};

}  // namespace lumi
