// The action table's plain handlers: pop-ups queued, places to go, links and tickets.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/service/IPromotionsService.h"
#include "core/service/IPushNotificationService.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/device/SystemBrowser.h"
#include "server/service/IPlayerService.h"
#include "store/action/PromotionActionFlows.h"

namespace lumi {

using Flows = PromotionActions::Flows;

namespace {

// A text of the data; none when the key is missing or null.
std::optional<std::string> text(const Object& data, std::string_view key) {
    const Value& v = data.get(key);
    if (v.isNullish()) return std::nullopt;
    return Coercion::toText(v);
}

// A whole number of the data; none when the key is missing, null or no number.
std::optional<int32_t> integer(const Object& data, std::string_view key) {
    const Value& v = data.get(key);
    if (v.isNullish()) return std::nullopt;
    const double n = Coercion::toNumber(v);
    if (std::isnan(n)) return std::nullopt;
    return Coercion::toInt32(n);
}

void dispatch(const std::shared_ptr<BaseSignal>& signal, ValueList values = {}) {
    if (signal) signal->dispatch(values);
}

}  // namespace

void Flows::purchase(const Object&) {
    if (auto h = lockHolder()) h->purchase();
}

void Flows::insertPopup(const char* name, const std::shared_ptr<BaseSignal>& signal) {
    if (!c.popupQueue) return;
    c.popupQueue->insertAfter(name, [signal](PopupQueue::Done done) {
        // Without the signal nothing would ever end the entry.
        if (!signal) {
            done();
            return;
        }
        signal->dispatch(ValueList{FunctionValue::ofAction(std::move(done))});
    });
}

void Flows::openStore(const Object&) { insertPopup("ShowStore", c.showStore); }
void Flows::openChallenges(const Object&) { insertPopup("ShowChallenges", c.showChallenges); }
void Flows::openSuperWheel(const Object&) { insertPopup("ShowSuperWheel", c.showSuperWheel); }
void Flows::openBank(const Object&) { insertPopup("ShowBank", c.showBank); }

void Flows::openTournaments(const Object&) { dispatch(c.goToTournaments); }

void Flows::openLobby(const Object& data) {
    Value section = Value::null();
    if (auto name = text(data, "showSpecific")) {
        std::transform(name->begin(), name->end(), name->begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        section = Value(*name);
    }
    dispatch(c.goToLobby, ValueList{section, Value(integer(data, "showSpecId").value_or(-1))});
}

void Flows::playSlots(const Object& data) {
    if (auto specId = integer(data, "specId")) dispatch(c.goToGame, ValueList{Value(*specId), Value(int32_t(-1))});
}

void Flows::playVideoPoker(const Object& data) {
    if (auto specId = integer(data, "specId")) dispatch(c.playVideoPoker, ValueList{Value(*specId)});
}

void Flows::playBlackjack(const Object& data) {
    if (auto theme = text(data, "theme")) dispatch(c.playBlackjack, ValueList{Value(*theme)});
}

void Flows::openPromotion(const Object& data) {
    const auto trigger = text(data, "trigger");
    if (!trigger || !c.popupQueue) return;
    // The queue drops a name that still waits or shows.
    c.popupQueue->enqueue(*trigger, [promotions = c.promotions, trigger = *trigger](PopupQueue::Done done) {
        if (promotions) promotions->showPromotions(trigger, std::move(done));
        else done();
    });
}

void Flows::acceptTicket(const Object& data) {
    if (auto ticket = text(data, "ticketId"); ticket && c.players) c.players->claimRewardTicket(*ticket);
}

// The address comes from the server: only the browser opens it, and only a web address.
void Flows::openUrl(const Object& data) {
    const auto url = text(data, "url");
    if (!url) return;
    if (!c.browser) {
        report("no browser to open the promotion's address \"" + *url + "\"");
        return;
    }
    const SystemBrowser::Result opened = c.browser->open(*url);
    if (!opened.ok) report("the promotion's address \"" + *url + "\" was not opened: " + opened.error);
}

void Flows::enablePushNotifications(const Object&) {
    if (c.push) c.push->openSettings();
}

}  // namespace lumi
