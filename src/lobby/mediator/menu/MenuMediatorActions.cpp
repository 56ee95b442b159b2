/*
 * Connects the menu's controls to their actions and carries those out: the sound switch, the id
 * field, the outside pages, the paytable and the rating. The listeners are added at layout and
 * hold the menu weakly, so an event that comes after its end does nothing. Showing a stored volume
 * and toggling the switch share one flag, which keeps a displayed value from being taken for the
 * player's choice.
 */
#include <memory>
#include <string>

#include "core/model/ConsoleModel.h"
#include "core/service/IAppRatingService.h"
#include "core/service/ISoundManager.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/ShowPaytableSignal.h"
#include "lobby/mediator/menu/MenuMediator.h"
#include "lobby/view/menu/MenuView.h"
#include "platform/device/SystemBrowser.h"
#include "platform/event/Event.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleButton.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "server/dataModel/RateAppPendingAward.h"
#include "server/model/PlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {

void MenuMediator::subscribeButtons() {
    auto menu = view();
    if (!menu) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // Locking the weak pointer keeps the menu alive for the length of the step, even if the step
    // drops its last other owner.
    const auto on = [weak](void (MenuMediator::*step)()) {
        return ListenerManager::eventListener([weak, step](Event&) {
            if (auto self = std::static_pointer_cast<MenuMediator>(weak.lock())) ((*self).*step)();
        });
    };
    // Takes a pointer to the member, not its text, so the address is read when the button is used.
    const auto page = [weak](const std::string MenuMediator::*url) {
        return ListenerManager::eventListener([weak, url](Event&) {
            if (auto self = std::static_pointer_cast<MenuMediator>(weak.lock())) self->openPage((*self).*url);
        });
    };
    addButtonListeners("CloseButton", on(&MenuMediator::close));
    addButtonListeners("PaytableButton", on(&MenuMediator::openPaytable));
    addButtonListeners("RateUsButton", on(&MenuMediator::rateUs));
    addButtonListeners("LikeButton", page(&MenuMediator::appPageUrl_));
    addButtonListeners("SupportButton", page(&MenuMediator::supportUrl_));
    addButtonListeners("PrivacyPolicyButton", page(&MenuMediator::privacyPolicyUrl_));
    addButtonListeners("TermsButton", page(&MenuMediator::termsUrl_));
    // These two controls report a change, not a press; a layout without one of them simply gets no
    // listener for it.
    if (auto toggle = menu->soundToggle()) addListener(toggle.get(), Event::CHANGE, on(&MenuMediator::onSoundToggled));
    if (auto id = menu->vantId()) addListener(id.get(), Event::CHANGE, on(&MenuMediator::restoreId));
}

double MenuMediator::storedSoundVolume() const {
    // Before the server sent any settings the player has the default volume.
    const auto& player = playerModel();
    return player && player->settings() ? player->settings()->soundVolume() : PlayerSettingsData::DEFAULT_VOLUME;
}

void MenuMediator::showStoredSound(bool on) {
    auto menu = view();
    auto toggle = menu ? menu->soundToggle() : nullptr;
    if (!toggle) return;
    // The kit's toggle announces a selection set in code too; the menu showing what is stored
    // is not the player switching sound, so it neither changes the volumes nor saves.
    settingToggle_ = true;
    toggle->setIsSelected(on);
    settingToggle_ = false;
}

void MenuMediator::onSoundToggled() {
    // Without this return, showing a stored volume of 0.3 would select the switch, land here and
    // overwrite it with 0.6.
    if (settingToggle_) return;
    auto menu = view();
    auto toggle = menu ? menu->soundToggle() : nullptr;
    if (!toggle) return;
    // Off stores 0, the value the next show compares the stored volume with, so the switch comes
    // back in the position the player left it.
    const double volume = toggle->isSelected() ? SOUND_ON_VOLUME : 0;
    if (const auto& player = playerModel(); player && player->settings()) {
        player->settings()->setSoundVolume(volume);
        player->settings()->setMusicVolume(volume);
    }
    if (sounds_) {
        sounds_->setSoundVolume(volume);
        sounds_->setMusicVolume(volume);
    }
    // The signal carries no volumes, so it goes out after the player's settings, where there are
    // any, have taken the new ones.
    if (saveSettings_) saveSettings_->dispatch();
}

// Without a player or an id the field is held at the empty text, the same as onShow writes.
void MenuMediator::restoreId() {
    auto menu = view();
    auto id = menu ? menu->vantId() : nullptr;
    if (!id) return;
    const auto& player = playerModel();
    const std::string playerId = player && player->playerId() ? *player->playerId() : std::string();
    // The field gives "change" only for a different text, so this ends at once.
    if (id->text() != playerId) id->setText(playerId);
}

void MenuMediator::openPage(const std::string& url) const {
    if (!browser_) return;
    const SystemBrowser::Result opened = browser_->open(url);
    if (!opened.ok) {
        if (auto* log = console()) log->logWarning("MenuMediator: the page \"" + url + "\" was not opened: " + opened.error);
    }
}

void MenuMediator::openPaytable() {
    if (showPaytable_) showPaytable_->dispatch(ValueList{Value(int32_t(0))});
    // Does nothing while the hide is already running, so a second press asks for the paytable
    // again but starts no second hide.
    close();
}

void MenuMediator::rateUs() {
    // The outcome is not handed back, so the steps below run whether or not the page opened.
    openPage(appRatingUrl_);
    if (const auto& player = playerModel(); player && player->pendingRewards) {
        // Of two rating awards the later one is taken. It is removed only after the loop, because
        // changing the list during the iteration could invalidate its iterators.
        std::shared_ptr<RateAppPendingAward> last;
        for (const auto& reward : *player->pendingRewards) {
            if (auto award = std::dynamic_pointer_cast<RateAppPendingAward>(reward)) last = award;
        }
        if (last) {
            // Nothing flies: the award is claimed and leaves the inbox, the shown balance stays.
            if (viral_) viral_->acceptPendingReward(last);
            player->removePendingReward(last);
        }
    }
    // The rating service sends the same request once more; the server takes both.
    if (players_) players_->setAppRatingPromptElligibility(false);
    if (rating_) rating_->turnOff();
}

}  // namespace lumi
