/*
 * Fills a message box from its MessageBoxData, runs the action of the pressed button and takes the
 * box off the screen. The data's type picks the text or the chips controls, and its second button
 * text decides between two buttons and one; listeners and layout both follow that choice. A press
 * runs its callback and then, if the data says so, goes on to close(), which the close button
 * calls directly. For the chip types close() also sends the chips flying, and closing_ lets that
 * happen only once.
 */
#include "screen/mediator/MessageBoxViewMediator.h"

#include <cmath>
#include <exception>

#include "core/enum/MessageBoxType.h"
#include "core/model/ConsoleModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/view/IChipSpinView.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontStylesSet.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "screen/mediator/MessageBoxFontSizes.h"
#include "screen/util/INumericalFormatter.h"
#include "screen/view/ScreenServices.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {
namespace {

// Used by both showMode and close, so the types that show an amount are the same ones that fly
// chips.
bool isChipKind(std::string_view type) {
    return type == MessageBoxType::STORE_CONFIRMATION || type == MessageBoxType::REWARD_TICKET ||
           type == MessageBoxType::RATE_APP;
}

// Changes a copy of the current format and sets it back, so the label keeps its other style
// settings.
void setFontSize(ui::Label& label, double size) {
    const auto& styles = label.fontStyles();
    ui::TextStyle format = styles->format();
    format.size = size;
    styles->setFormat(std::move(format));
}

// registerListeners and showButtons must both ask this; if they differed, a visible button could
// be left without a listener.
bool hasTwoButtons(const MessageBoxData& data) { return !data.button2Text.empty(); }

// Takes null, so a layout may leave out controls that a mode would show or hide.
void show(DisplayObject* control, bool visible) {
    if (control) control->setVisible(visible);
}

// A value that holds no function is skipped, which makes the data's callbacks optional.
void call(const Value& action) {
    if (auto function = action.asHost<FunctionValue>()) function->call({});
}

}  // namespace

void MessageBoxViewMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(player_);
}

// The action numbers are 0 for closing, 1 and 2 for the callbacks. The single button is
// messageButton3, yet it runs action 1, as button1Text is its label. The view's data must be set
// by now, since it is read without a check.
void MessageBoxViewMediator::registerListeners() {
    auto view = this->view();
    if (!view) return;
    const MessageBoxData& data = *view->messageBoxData();
    if (hasTwoButtons(data)) {
        listen(view->messageButton1(), 1);
        listen(view->messageButton2(), 2);
    } else {
        listen(view->messageButton3(), 1);
    }
    if (view->closeButton() && data.showCloseButton) listen(view->closeButton(), 0);
}

void MessageBoxViewMediator::listen(const std::shared_ptr<ui::Button>& button, int action) {
    if (!button) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    addControlEventListener(button.get(), ui::Button::TRIGGERED, ListenerManager::eventListener<Event>([weak, action](Event&) {
        auto self = std::static_pointer_cast<MessageBoxViewMediator>(weak.lock());
        if (!self) return;
        if (action == 0) {
            self->close();
        } else {
            self->press(action);
        }
    }));
}

// The contents are filled in before the box is made visible and "OnShow" starts, so the player
// does not see the layout's own texts change. An empty title keeps the layout's text.
void MessageBoxViewMediator::layoutComplete() {
    auto view = this->view();
    if (!view) return;
    const MessageBoxData& data = *view->messageBoxData();
    showMode(*view);
    if (view->titleLabel() && !data.title.empty()) view->titleLabel()->setText(data.title);
    show(view->closeButton().get(), data.showCloseButton);
    showButtons(*view);
    view->setVisible(true);
    view->playTracked(MessageBoxView::ON_SHOW);
}

// A type that is neither the scrolling text nor a chip kind changes nothing here, and the controls
// stay as the layout has them.
void MessageBoxViewMediator::showMode(MessageBoxView& view) {
    const MessageBoxData& data = *view.messageBoxData();
    if (data.messageBoxType == MessageBoxType::SCROLL_TEXT) {
        show(view.messageScrollContainer().get(), true);
        show(view.purchaseLayoutGroup().get(), false);
        show(view.purchaseLabel().get(), false);
        show(view.chips().get(), false);
        if (view.messageLabel() && !data.message.empty()) {
            view.messageLabel()->setText(data.message);
            // A message of 120 units gets size 32; one of 300 gets none and keeps the layout's
            // size.
            if (const auto size = MessageBoxFontSizes::forMessage(data.message)) setFontSize(*view.messageLabel(), *size);
        }
    } else if (isChipKind(data.messageBoxType)) {
        show(view.purchaseLayoutGroup().get(), true);
        show(view.purchaseLabel().get(), true);
        show(view.chips().get(), true);
        show(view.messageScrollContainer().get(), false);
        if (view.purchaseLabel()) view.purchaseLabel()->setText(data.message);
        // NaN fails this comparison as 0 does, so either leaves the label as it was.
        if (view.chipsLabel() && data.chipsAmount > 0) {
            // Amounts in full: the box has room for them, and an abbreviation would hide chips.
            const std::string text = ScreenServices::makeNumberFormatter("")->format(data.chipsAmount);
            view.chipsLabel()->setText(text);
            setFontSize(*view.chipsLabel(), MessageBoxFontSizes::forChips(text));
        }
    }
}

void MessageBoxViewMediator::showButtons(MessageBoxView& view) {
    const MessageBoxData& data = *view.messageBoxData();
    if (hasTwoButtons(data)) {
        for (const auto& [button, text] : {std::pair{view.messageButton1(), &data.button1Text},
                                           std::pair{view.messageButton2(), &data.button2Text}}) {
            if (!button) continue;
            button->setVisible(true);
            button->setLabel(*text);
        }
        show(view.messageButton3().get(), false);
        return;
    }
    show(view.messageButton1().get(), false);
    show(view.messageButton2().get(), false);
    // With no text for the single button it is left as the layout has it, neither shown nor
    // hidden.
    if (view.messageButton3() && !data.button1Text.empty()) {
        view.messageButton3()->setVisible(true);
        view.messageButton3()->setLabel(data.button1Text);
    }
}

void MessageBoxViewMediator::press(int action) {
    // This pointer keeps the box alive through the callback, even if the callback removes it from
    // the screen.
    auto view = this->view();
    if (!view) return;
    const auto data = view->messageBoxData();
    const auto failed = [&](const std::string& text, const std::string& stack) {
        if (ConsoleModel* log = console()) {
            log->logError(std::string(action == 1 ? ACTION_1_FAILED : ACTION_2_FAILED) + " " + text + "\n" + stack);
        }
    };
    // An action that throws is logged and goes no further, so the box can still close below.
    try {
        call(action == 1 ? data->callbackAction1 : data->callbackAction2);
    } catch (const std::exception& e) {
        // An Error brings the stack it recorded itself; for other exceptions the stack is taken
        // here, where they are caught.
        const auto* error = dynamic_cast<const Error*>(&e);
        failed(e.what(), error ? error->stack() : captureStack());
    } catch (...) {
        failed("unknown error", captureStack());
    }
    // Without autoClose the box stays, and its buttons can be pressed again.
    if (data->autoClose) close();
}

void MessageBoxViewMediator::close() {
    auto view = this->view();
    // closing_ is never set back. A second press while "OnHide" plays would otherwise fly the
    // chips, and run their callback, twice.
    if (!view || closing_) return;
    closing_ = true;
    view->stopTracked(MessageBoxView::ON_SHOW);
    // Done while the box is still in place, because flyChips reads the button's position on the
    // stage. It runs however the box is closed, by the close button too.
    if (isChipKind(view->messageBoxData()->messageBoxType)) flyChips(*view);
    std::weak_ptr<MessageBoxView> weak = view;
    // Held weakly, as the animation may end after the box has gone.
    auto leave = [weak] {
        if (auto box = weak.lock()) {
            box->removeFromParent();
            box->dispose();
        }
    };
    // A box must always leave "popup", or it would block every later box: one whose layout has
    // no "OnHide" leaves on the next frame, as a missing animation completes then, and one
    // without a scheduler at once.
    if (!view->playTracked(MessageBoxView::ON_HIDE, leave)) leave();
}

void MessageBoxViewMediator::flyChips(MessageBoxView& view) {
    const MessageBoxData& data = *view.messageBoxData();
    // Copied, because the chips may land after the box and its data are gone.
    const Value landed = data.callbackAction3;
    auto chipSpin = IChipSpinView::instance();
    if (!chipSpin) {
        // Without the overlay nothing flies, but the chips must still be booked: the landing
        // runs at once, as it does when no bar is on screen.
        UncaughtErrors::runGuarded([&] { call(landed); });
        return;
    }
    Point start;
    if (const auto& button = view.messageButton3()) {
        // Moves from the button's top left corner to its middle: a corner at (100, 200) with a
        // size of 80 by 40 gives (140, 220).
        start = button->localToGlobal(Point{0, 0});
        start.x += button->width() / 2;
        start.y += button->height() / 2;
    } else if (const Stage* stage = view.stagePointer()) {
        // Without the single button the chips fly from the middle of the screen.
        start = Point{stage->stageWidth() / 2.0, stage->stageHeight() / 2.0};
    }
    // NaN counts as 0 here, since it would otherwise turn the total into NaN.
    const double amount = std::isnan(data.chipsAmount) ? 0 : data.chipsAmount;
    // The overlay gets the balance after the reward, not the reward alone: 500 chips held and 200
    // won give 700. Without a player model the balance counts as 0.
    const double total = (player_ ? player_->chips() : 0) + amount;
    chipSpin->playToControls(total, start, [landed] { UncaughtErrors::runGuarded([&] { call(landed); }); });
}

}  // namespace lumi
