#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/event/ScopedConnection.h"

namespace lumi {
class Sprite;
class Stage;
}  // namespace lumi

namespace lumi::ui {

// The kit's pop-ups on one stage: above everything else, each optionally modal (an overlay made
// by the overlay factory covers the stage behind it and takes its touches) and centred. A
// pop-up that is removed, or disposed, takes its overlay with it; nothing of the manager
// reaches a disposed pop-up afterwards.
class PopUpManager {
public:
    using OverlayFactory = std::function<std::shared_ptr<DisplayObject>()>;

    static std::shared_ptr<PopUpManager> forStage(Stage& stage);
    // Forgets a pop-up on every stage (it is being disposed).
    static void forget(const DisplayObject* popUp);
    // What covers the stage behind modal pop-ups; the theme sets it. Without one: black at 0.75.
    static OverlayFactory& overlayFactory();

    explicit PopUpManager(Stage& stage);

    void addPopUp(const std::shared_ptr<DisplayObject>& popUp, bool isModal = true, bool isCentered = true);
    void removePopUp(const std::shared_ptr<DisplayObject>& popUp, Dispose dispose = Dispose::No);
    bool isPopUp(const DisplayObject* popUp) const;
    bool isModal(const DisplayObject* popUp) const;
    std::size_t numPopUps() const { return popUps_.size(); }
    // The overlay behind a modal pop-up, or none.
    std::shared_ptr<DisplayObject> overlayOf(const DisplayObject* popUp) const;

private:
    struct Entry {
        std::weak_ptr<DisplayObject> popUp;
        const DisplayObject* key;
        std::shared_ptr<DisplayObject> overlay;
    };
    void drop(std::size_t index);

    std::weak_ptr<Stage> stage_;
    std::shared_ptr<Sprite> root_;
    std::vector<Entry> popUps_;
};

}  // namespace lumi::ui
