/*
 * Takes a fresh login through to the first screen. onLiveReady starts the services and asks for
 * new player data; success and failure of that request both lead to afterPlayerData, so a failed
 * refresh still opens a screen. That second half runs once, guarded by refreshed_, and completes
 * the process after adding the next steps to the "hidden" layer. Collaborators are checked before
 * use, so a missing one skips its own part and the rest goes on.
 */
#include "server/processes/DoLogin.h"

#include <algorithm>
#include <cctype>

#include "core/controller/Counter.h"
#include "core/model/PlayerEventModel.h"
#include "core/record/Coercion.h"
#include "core/service/IAdService.h"
#include "core/service/IProductStoreService.h"
#include "core/service/IPushNotificationService.h"
#include "core/service/IiAdAttributionService.h"
#include "core/service/IViralService.h"
#include "core/util/DeviceProfile.h"
#include "core/util/LayoutUtil.h"
#include "core/util/PopupQueue.h"
#include "core/util/PreloaderProgressTracker.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Object.h"
#include "server/controller/StatsController.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/AdPlayerOf.h"
#include "server/model/ExperimentModel.h"
#include "server/model/LoginModel.h"
#include "server/model/PlayerModel.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/ShowLobbyView.h"
#include "server/processes/TryClaimRewardTicket.h"
#include "server/service/IEncryptedStorage.h"
#include "server/service/IPlayerService.h"
#include "server/util/ActiveExperiments.h"

namespace lumi {
namespace {

// Keeps a missing value apart from an empty text: null or undefined gives nullopt.
std::optional<std::string> textOf(const Value& v) {
    if (v.isNullish()) return std::nullopt;
    return Coercion::toText(v);
}

std::string lowerCase(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void DoLogin::inject(Injector& injector) {
    SingleInstanceProcess::inject(injector);
    injector.fill(layers_);
    injector.fill(statsService_);
    injector.fill(stats_);
    injector.fill(productStore_);
    injector.fill(loginModel_);
    injector.fill(playerModel_);
    injector.fill(specs_);
    injector.fill(storage_);
    injector.fill(players_);
    injector.fill(viral_);
    injector.fill(attribution_);
    injector.fill(push_);
    injector.fill(ads_);
    injector.fill(popups_);
    injector.fill(playerEvents_);
    injector.fill(experiments_);
    platform_ = textOf(injector.value("platform")).value_or("");
}

int32_t DoLogin::slotIdFromSource(const std::optional<std::string>& source) {
    static constexpr std::string_view kMarker = "sendto_";
    if (!source) return -1;
    const std::string lower = lowerCase(*source);
    const std::size_t at = lower.find(kMarker);
    if (at == std::string::npos) return -1;
    const std::size_t start = at + kMarker.size();
    // For "Push_SendTo_42_daily" the marker is found at 5, the id starts at 12 and the next "_" is
    // at 14, which gives "42". Without a later "_", the length worked out from npos is larger than
    // the rest of the text, and substr stops at its end.
    const std::string id = lower.substr(start, lower.find('_', start) - start);
    if (id.empty()) return -1;
    return Coercion::toInt32(Value(id));
}

void DoLogin::onLiveReady() {
    if (attribution_) attribution_->onLoginSuccess();
    // Lifts the pause that ClearViews set during a restart; it has to come before the refresh
    // below.
    if (players_) players_->setDisablePlayerUpdate(false);
    startProductStore();
    if (statsService_ && playerModel_) statsService_->start(*playerModel_);
    recordLoginStatistics();

    const auto settings = specs_ ? specs_->getSpecAs<GameSettings>("GameSettings", 1) : nullptr;
    if (viral_) viral_->setCheckAppRequestIntervalSeconds(VIRAL_REQUEST_INTERVAL_SECONDS);
    if (playerModel_ && settings) playerModel_->updateSaleActive(settings->saleMultiplier);

    // Without a player service there is nothing to wait for, so the first screen opens with the
    // data at hand.
    if (!players_) {
        afterPlayerData();
        return;
    }
    // The callbacks hold the step weakly, so a late answer does not keep it alive. The captured
    // this may be used only while keep holds the object.
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    auto next = [self, this](const std::vector<Value>&) {
        if (auto keep = self.lock()) afterPlayerData();
    };
    players_->updatePlayerData(true, next, next);
}

// Finds the store id in two lookups: the experiment tags choose an entry, with "default" as the
// fallback, and the platform chooses the id within it. With {"default": {"android": 7}} as the
// fallback entry, the platform "android" starts store 7.
void DoLogin::startProductStore() {
    const auto settings = specs_ ? specs_->getSpecAs<GameSettings>("GameSettings", 1) : nullptr;
    if (!productStore_ || !settings) {
        DebugTrace::write("DoLogin: no product store or settings spec; the store is not started");
        return;
    }
    const Value& variants = settings->productStoreSpecExperiments;
    const auto map = variants.asObject();
    const Value fallback = map ? map->get("default") : Value();
    const std::vector<std::string> tags = experiments_ ? experiments_->tags() : std::vector<std::string>{};
    const Value entry = ActiveExperiments::getVariantValue(tags, ActiveExperiments::STORE_VALUES, variants, fallback);
    const auto platforms = entry.asObject();
    const Value id = platforms ? platforms->get(platform_) : Value();
    // An entry that is no object also ends here, and then pending purchases are not checked
    // either.
    if (!id.isNumber()) {
        DebugTrace::write("DoLogin: the settings name no product store for the platform " + platform_);
        return;
    }
    productStore_->start(Coercion::toInt32(id));
    productStore_->checkPendingPurchases();
}

void DoLogin::recordLoginStatistics() {
    PreloaderProgressTracker::instance().incrementProgress();
    const std::optional<std::string> userId = loginModel_ ? loginModel_->userId : std::nullopt;
    if (stats_) stats_->event(IStatsController::LOAD_FUNNEL_LOGIN, stats_->elapsedSinceLaunch(), 0, false, 1);
    if (auto injector = injector_.lock()) {
        // Mapped even without an id, as null, and before player events start to be processed.
        injector->mapValue("userId", userId ? Value(*userId) : Value::null());
    }
    if (playerEvents_) playerEvents_->startProcessingEvents();
    if (stats_) {
        const ScreenResolution& screen = LayoutUtil::screenResolution();
        stats_->event(IStatsController::SCREEN_DIMENSIONS.withLabel(std::to_string(screen.width) + "x" +
                                                                      std::to_string(screen.height)));
        const DeviceProfile* profile = DeviceProfile::current();
        stats_->event(IStatsController::DEVICE_PROFILE.withLabel(profile ? profile->name() : std::string()));
    }
    // The presence of the key marks the first start, not its content, so firstLoad is set only
    // while the key is absent.
    if (storage_ && !storage_->hasKey(ONE_TIME_APP_START_KEY)) {
        if (stats_) stats_->event(Counter("User", "app_start", userId));
        storage_->setString(ONE_TIME_APP_START_KEY, userId ? std::optional<std::string_view>(*userId) : std::nullopt);
        if (loginModel_) loginModel_->firstLoad = true;
    }
    auto injector = injector_.lock();
    if (stats_ && injector && injector->hasValue("deviceString")) {
        stats_->event(Counter("UserAgent", "client", "device", textOf(injector->value("deviceString"))));
    }
}

void DoLogin::afterPlayerData() {
    // Both outcomes of the refresh lead here, once.
    if (refreshed_) return;
    // Set before the work below, so that a second callback arriving meanwhile finds it done.
    refreshed_ = true;
    if (push_) push_->reportToken();
    // Waits for the refresh so that the ad player is built from the newest player data held.
    if (ads_ && playerModel_) ads_->init(adPlayerOf(*playerModel_));
    // Cleared before the first screen opens, so pop-ups which that screen queues are kept.
    if (popups_) popups_->clear();
    openFirstScreen();
    auto injector = injector_.lock();
    if (auto layers = layers_.lock(); injector && layers) {
        layers->layerAddChild("hidden", injector->instantiate<TryClaimRewardTicket>());
    }
    dispatchComplete();
}

void DoLogin::openFirstScreen() {
    auto injector = injector_.lock();
    auto layers = layers_.lock();
    if (!injector || !layers) return;
    int32_t slotId = slotIdFromSource(injector->hasValue("kxSrc") ? textOf(injector->value("kxSrc")) : std::nullopt);
    PlayerModel* player = playerModel_.get();
    if (player && player->ftue) {
        // The assigned machine replaces the one from the link; without an assignment the link's id
        // stays.
        if (!player->ftueSlotID.isNullish()) slotId = Coercion::toInt32(player->ftueSlotID);
    } else if (storage_ && !storage_->hasKey(PUSH_NOTES_ALLOWED_KEY)) {
        storage_->setInt(PUSH_NOTES_ALLOWED_KEY, 1);
    }

    auto lobby = [&] { layers->layerAddChild("hidden", injector->instantiate<ShowLobbyView>()); };
    // A seat at another kind of game does not count here and falls through to the checks below.
    if (player && player->inGame && player->inGame->gameSpecClass == GameReference::SLOTS_SPEC) {
        layers->layerAddChild("hidden", std::make_shared<PlaySlots>(static_cast<int32_t>(player->inGame->gameSpecId), -1));
        return;
    }
    if (player && player->lastGame) {
        const auto identity = player->identity();
        const auto login = identity ? identity->currentLogin() : nullptr;
        const auto played = player->lastSpecPlays.find(std::to_string(player->lastGame->gameSpecId));
        // With a login at 1,000, a last play at 1,500 belongs to this login and opens the lobby,
        // even if a link named a machine; a play at 800 is from before and lets the link decide.
        if (login && login->time && played != player->lastSpecPlays.end() && login->time->ms < played->second) {
            lobby();
            return;
        }
    }
    // The spec lookup also catches ids that name no machine, such as a 0 from unreadable text, and
    // sends them to the lobby.
    if (slotId != -1 && specs_ && specs_->getSpec("SlotMachineSpec", slotId)) {
        layers->layerAddChild("hidden", std::make_shared<PlaySlots>(slotId, -1));
        return;
    }
    lobby();
}

}  // namespace lumi
