/*
 * Finds the message box's controls once its layout is complete and runs its named animations
 * through the screen's scheduler. The record is settled at construction and is read again when the
 * close button is hidden. An animation's name is also its key in the scheduler, so stopping one
 * takes the same name that started it.
 */
#include "screen/view/MessageBoxView.h"

#include "core/model/MessageBoxData.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "screen/view/ViewControls.h"

namespace lumi {

// A null record is replaced here, which lets layoutComplete read data_ without a check.
MessageBoxView::MessageBoxView(std::shared_ptr<MessageBoxData> data)
    : data_(data ? std::move(data) : std::make_shared<MessageBoxData>()) {
    setName(std::string(NAME));
    setLayoutName(std::string(LAYOUT_NAME));
}

MessageBoxView::~MessageBoxView() = default;

template <typename T>
std::shared_ptr<T> MessageBoxView::find(std::string_view name) {
    // Layouts nest the box's controls in panels and scroll containers: a name is looked up as
    // the screen's control first, then anywhere below it.
    auto found = getControl(name, true);
    if (!found) found = ViewControls::findChild(*this, name);
    // A control of another type gives none; the deeper search runs only when the first lookup
    // finds nothing.
    return std::dynamic_pointer_cast<T>(found);
}

void MessageBoxView::layoutComplete() {
    titleLabel_ = find<ui::Label>("TitleLabel");
    messageScrollContainer_ = find<ui::ScrollContainer>("MessageScrollContainer");
    messageLabel_ = find<ui::Label>("MessageLabel");
    purchaseLayoutGroup_ = find<DisplayObjectContainer>("PurchaseLayoutGroup");
    purchaseLabel_ = find<ui::Label>("PurchaseLabel");
    chips_ = find<DisplayObjectContainer>("Chips");
    chipsLabel_ = find<ui::Label>("ChipsLabel");
    messageButton1_ = find<ui::Button>("MessageButton1");
    messageButton2_ = find<ui::Button>("MessageButton2");
    messageButton3_ = find<ui::Button>("MessageButton3");
    closeButton_ = find<ui::Button>("CloseButton");
    if (closeButton_ && !data_->showCloseButton) closeButton_->setVisible(false);
}

std::shared_ptr<Animation> MessageBoxView::playTracked(std::string_view name, std::function<void()> completed) {
    const auto& scheduler = viewProcessManager();
    // Checked before playing, so no animation is started that stopTracked could not reach.
    if (!scheduler) return nullptr;
    auto played = playAnimation(name);
    if (!played) return nullptr;
    // An empty std::function throws when called, so the callback is set only when there is
    // something to run.
    if (completed) {
        played->setCallback(TweenEvent::Complete, [completed](Animation&, const ValueList&) { completed(); });
    }
    scheduler->addTween(name, played);
    return played;
}

void MessageBoxView::stopTracked(std::string_view name) {
    if (const auto& scheduler = viewProcessManager()) scheduler->killTween(name);
}

}  // namespace lumi
