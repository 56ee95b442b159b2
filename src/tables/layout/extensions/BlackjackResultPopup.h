#pragma once

#include <memory>

#include "controls/layout/extensions/LayoutGroup.h"
#include "platform/event/Connection.h"

namespace lumi {

class DisplayObject;
class Label;

// A result pop-up of a blackjack hand, a layout element: "Background" (tinted by the hand
// with the result's colour) and "Text" (the result's words). Its parts are found by name at
// every addition to the stage.
class BlackjackResultPopup : public LayoutGroup {
public:
    BlackjackResultPopup();
    ~BlackjackResultPopup() override;

    void resolveParts();
    const std::shared_ptr<DisplayObject>& background() const { return background_; }
    const std::shared_ptr<Label>& label() const { return label_; }

private:
    std::shared_ptr<DisplayObject> background_;
    std::shared_ptr<Label> label_;
    Connection added_;
};

}  // namespace lumi
