#pragma once

#include <memory>
#include <string_view>

#include "screen/mediator/BaseLayoutViewMediator.h"
#include "screen/view/MessageBoxView.h"

namespace lumi {

class VTGSlotsPlayerModel;
namespace ui {
class Button;
}

// The controller of a message box. When the box's layout is complete it wires the buttons
// (two when the record has a second button text, else the single one; the close button only
// when the record asks for it), then fills the box for its kind, shows it and plays "OnShow".
//
// A press runs the button's action (an action that raises is logged and the press goes on)
// and closes the box when the record closes automatically. Closing stops "OnShow", flies the
// chips of a chip kind of box from the single button to the balance, and plays "OnHide"; when
// that completes, or at once when the box has no "OnHide", the box leaves "popup" and is
// disposed. The buttons stay wired while it closes, but a box closes only once.
class MessageBoxViewMediator : public BaseLayoutViewMediator {
public:
    static constexpr std::string_view ACTION_1_FAILED =
        "MessageBox callback action 1 threw an exception. Closing the message box.";
    static constexpr std::string_view ACTION_2_FAILED =
        "MessageBox callback action 2 threw an exception. Closing the message box.";

    void inject(Injector& in) override;

protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<MessageBoxView>(); }
    void registerListeners() override;
    void layoutComplete() override;

private:
    void listen(const std::shared_ptr<ui::Button>& button, int action);
    void press(int action);
    void close();
    void showMode(MessageBoxView& view);
    void showButtons(MessageBoxView& view);
    void flyChips(MessageBoxView& view);

    std::shared_ptr<MessageBoxView> view() const { return std::dynamic_pointer_cast<MessageBoxView>(screen()); }

    std::shared_ptr<VTGSlotsPlayerModel> player_;
    bool closing_ = false;
};

}  // namespace lumi
