#include "lobby/view/LobbyView.h"

#include <cmath>

#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/devicefont/DeviceTextField.h"
#include "platform/display/GradientQuad.h"
#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "platform/trace/DebugTrace.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {
namespace {

// Whole chips with a separator between each group of three digits.
std::string groupedDigits(double amount) {
    const bool negative = amount < 0;
    std::string digits = std::to_string(static_cast<long long>(std::llround(std::fabs(amount))));
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return negative ? "-" + digits : digits;
}

DeviceTextFormat lineFormat(double size, uint32_t color) {
    DeviceTextFormat format;
    format.size = size;
    format.color = color;
    format.bold = true;
    return format;
}

}  // namespace

LobbyView::LobbyView(Collaborators collaborators, std::optional<std::string> section)
    : c_(std::move(collaborators)), section_(std::move(section)) {
    setName(NAME);
    addedToStage_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { onAddedToStage(); });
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
    if (!welcome_) {
        const auto on = stage();
        const double width = on ? on->stageWidth() : 1280;
        const double height = on ? on->stageHeight() : 720;
        addChild(std::make_shared<GradientQuad>(width, height, 0x0B3D2E, 0x06231A));
        welcome_ = std::make_shared<DeviceTextField>(c_.graphics, c_.fonts, welcomeText(), lineFormat(44, 0xFFFFFF));
        level_ = std::make_shared<DeviceTextField>(c_.graphics, c_.fonts, levelText(), lineFormat(32, 0xF4D35E));
        chips_ = std::make_shared<DeviceTextField>(c_.graphics, c_.fonts, chipsText(), lineFormat(32, 0xF4D35E));
        welcome_->setPosition(80, height / 2 - 90);
        level_->setPosition(80, height / 2);
        chips_->setPosition(80, height / 2 + 60);
        for (const auto& line : {welcome_, level_, chips_}) {
            if (!line->error().empty()) DebugTrace::write("Lobby text: " + line->error());
            addChild(line);
        }
    }
    refresh();
    if (announced_ || !c_.gameInteractive) return;
    announced_ = true;
    // On the next frame: by then this frame has drawn the lobby.
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    auto announce = [self, signal = c_.gameInteractive] {
        if (self.lock()) signal->dispatch(ValueList{});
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
