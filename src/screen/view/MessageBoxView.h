#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

class Animation;
class DisplayObjectContainer;
struct MessageBoxData;
namespace ui {
class Button;
class Label;
class ScrollContainer;
}  // namespace ui

// The game's one modal dialog built from a layout: a title, a text message or a chips amount,
// one or two buttons and an optional close button. Named "MessageBox" from construction on,
// so that "popup" blocks a second box while this one loads, shows or closes; built from
// "MessageBox_layout" of its own bundle. It holds its record; its mediator fills and runs it.
//
// When the layout is complete it finds its controls by name, anywhere in its tree (any may be
// missing), and hides the close button at once unless the record asks for one.
class MessageBoxView : public BaseLayoutView {
public:
    static constexpr std::string_view NAME = "MessageBox";
    static constexpr std::string_view LAYOUT_NAME = "MessageBox_layout";
    static constexpr std::string_view ON_SHOW = "OnShow";
    static constexpr std::string_view ON_HIDE = "OnHide";

    // A box without a record shows a default one.
    explicit MessageBoxView(std::shared_ptr<MessageBoxData> data);
    ~MessageBoxView() override;

    const std::shared_ptr<MessageBoxData>& messageBoxData() const { return data_; }

    // The controls, from the layout's completion on; each none when the layout lacks it.
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ScrollContainer>& messageScrollContainer() const { return messageScrollContainer_; }
    const std::shared_ptr<ui::Label>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<DisplayObjectContainer>& purchaseLayoutGroup() const { return purchaseLayoutGroup_; }
    const std::shared_ptr<ui::Label>& purchaseLabel() const { return purchaseLabel_; }
    const std::shared_ptr<DisplayObjectContainer>& chips() const { return chips_; }
    const std::shared_ptr<ui::Label>& chipsLabel() const { return chipsLabel_; }
    const std::shared_ptr<ui::Button>& messageButton1() const { return messageButton1_; }
    const std::shared_ptr<ui::Button>& messageButton2() const { return messageButton2_; }
    const std::shared_ptr<ui::Button>& messageButton3() const { return messageButton3_; }
    const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }

    // Plays the named animation of the screen on its controls and tracks it under its name on
    // the screen's scheduler; none when the screen has no such animation (or no scheduler).
    // `completed` runs when it completes, after the scheduler has forgotten it.
    std::shared_ptr<Animation> playTracked(std::string_view name, std::function<void()> completed = {});
    // Stops the tracked animation of that name where it is.
    void stopTracked(std::string_view name);

protected:
    void layoutComplete() override;

private:
    template <typename T>
    std::shared_ptr<T> find(std::string_view name);

    std::shared_ptr<MessageBoxData> data_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ScrollContainer> messageScrollContainer_;
    std::shared_ptr<ui::Label> messageLabel_;
    std::shared_ptr<DisplayObjectContainer> purchaseLayoutGroup_;
    std::shared_ptr<ui::Label> purchaseLabel_;
    std::shared_ptr<DisplayObjectContainer> chips_;
    std::shared_ptr<ui::Label> chipsLabel_;
    std::shared_ptr<ui::Button> messageButton1_;
    std::shared_ptr<ui::Button> messageButton2_;
    std::shared_ptr<ui::Button> messageButton3_;
    std::shared_ptr<ui::Button> closeButton_;
};

}  // namespace lumi
