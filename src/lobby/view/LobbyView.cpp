/*
 * Shows three text lines over a gradient and keeps them in step with the player model. Nothing is
 * drawn until the view joins a stage: that handler builds the fields once, fills them and then
 * announces the lobby one time. The text methods read the model afresh on each call, so a chip
 * change needs only refresh(), which does nothing before the fields exist.
 */
#include "lobby/view/LobbyView.h"

#include <cmath>

#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/display/GradientQuad.h"
#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {
namespace {

// Whole chips with a separator between each group of three digits.
std::string groupedDigits(double amount) {
    // The sign is taken off first so that the separator positions count digits alone.
    const bool negative = amount < 0;
    std::string digits = std::to_string(static_cast<long long>(std::llround(std::fabs(amount))));
    // Works from the right so that earlier insertions don't shift later positions: 1234567 becomes
    // 1234,567 at 4, then 1,234,567 at 1. Stopping above 0 keeps 123 free of a leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return negative ? "-" + digits : digits;
}

std::shared_ptr<NativeTextField> line(const std::shared_ptr<DeviceFonts>& fonts, const std::string& text, double size,
                                      uint32_t color) {
    CharFormat format;
    format.size = size;
    format.color = color;
    format.bold = true;
    auto field = std::make_shared<NativeTextField>(fonts);
    field->setDefaultTextFormat(format);
    field->setAutoSize(NativeTextField::AutoSize::Left);
    field->setText(text);
    return field;
}

}  // namespace

LobbyView::LobbyView(Collaborators collaborators, std::optional<std::string> section)
    : c_(std::move(collaborators)), section_(std::move(section)) {
    setName(NAME);
    addedToStage_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { onAddedToStage(); });
    // The chips signal is the sole model signal followed here, so a changed name or level shows at
    // the next chip change or stage entry.
    if (c_.player) chipsChanged_ = c_.player->onChipsChanged().add([this](const ValueList&) { refresh(); });
}

LobbyView::~LobbyView() = default;

std::string LobbyView::welcomeText() const {
    const auto& name = c_.player ? c_.player->firstName() : std::nullopt;
    return "Welcome, " + (name && !name->empty() ? *name : std::string("player"));
}

std::string LobbyView::levelText() const { return "Level " + std::to_string(c_.player ? c_.player->level() : 1); }

std::string LobbyView::chipsText() const { return "Chips " + groupedDigits(c_.player ? c_.player->chips() : 0); }

void LobbyView::onAddedToStage() {
    // The view may be added to a stage more than once; a set welcome_ means the children are
    // already there.
    if (!welcome_) {
        const auto on = stage();
        const double width = on ? on->stageWidth() : 1280;
        const double height = on ? on->stageHeight() : 720;
        addChild(std::make_shared<GradientQuad>(width, height, 0x0B3D2E, 0x06231A));
        // The device's default font; a font that cannot be used is reported by the fonts.
        welcome_ = line(c_.fonts, welcomeText(), 44, 0xFFFFFF);
        level_ = line(c_.fonts, levelText(), 32, 0xF4D35E);
        chips_ = line(c_.fonts, chipsText(), 32, 0xF4D35E);
        welcome_->setPosition(80, height / 2 - 90);
        level_->setPosition(80, height / 2);
        chips_->setPosition(80, height / 2 + 60);
        for (const auto& field : {welcome_, level_, chips_}) addChild(field);
    }
    refresh();
    // Without a gameInteractive signal the loading screen isn't hidden either, and announced_
    // stays false. Otherwise the flag is set before scheduling, so a second stage entry can't
    // announce again.
    if (announced_ || !c_.gameInteractive) return;
    announced_ = true;
    // On the next frame: by then this frame has drawn the lobby.
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    // The signals are captured by value and the view weakly, so the pending call doesn't keep the
    // view alive and does nothing once it is gone.
    auto announce = [self, signal = c_.gameInteractive, hide = c_.hideLoading] {
        if (!self.lock()) return;
        if (hide) hide->dispatch(ValueList{});
        signal->dispatch(ValueList{});
    };
    if (c_.scheduler) {
        c_.scheduler->delayCall(announce, 0);
    } else {
        announce();
    }
}

void LobbyView::refresh() {
    if (!welcome_) return;
    welcome_->setText(welcomeText());
    level_->setText(levelText());
    chips_->setText(chipsText());
}

}  // namespace lumi
