/*
 * Holds the player's state and turns changes to it into signals. The server's player object enters
 * through applyPlayerObject, which hands one key at a time to the mapper; the mapper finds the
 * matching field or setter in the table built by classInfo. Setters for names, identity and xp
 * store first and dispatch afterwards, so listeners read the new state. The level is never stored
 * but computed from the xp through a level spec that is looked up on demand. Inbox, currency and
 * help methods work directly on the held records, and the injected scheduler supplies the time.
 */
#include "server/model/PlayerModel.h"

#include <algorithm>
#include <cmath>

#include "core/error/ErrorManagerReporter.h"
#include "core/error/IClientErrorReporter.h"
#include "core/record/RecordClass.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/locale/ILocaleFormatter.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/dataModel/spec/LevelSpec.h"
#include "server/model/ExperimentModel.h"
#include "server/serialization/Serialization.h"
#include "server/util/ActiveExperiments.h"

namespace lumi {
namespace {

// Holds the pointer behind instance(). It is returned by reference so that the constructor and
// destructor can reassign it, and being local to the function it is initialized on first use,
// whatever the order of other statics.
PlayerModel*& latest() {
    static PlayerModel* model = nullptr;
    return model;
}

}  // namespace

// Maps the keys of the player object to members. A key registered as a field is written straight
// into the member, while an accessor goes through its setter and so triggers that setter's
// signals. A new key has to be added here, or applyPlayerObject skips it.
const ClassInfo& PlayerModel::classInfo() {
    using P = PlayerModel;
    // Built once, on the first call; later calls return the same table.
    static const ClassInfo info =
        RecordClass<P>("model.PlayerModel")
            .field("lastPrizeWheelReward", &P::lastPrizeWheelReward)
            .field("lastGame", &P::lastGame)
            .field("inviter", &P::inviter)
            .field("migratedTo", &P::migratedTo)
            .field("migratedFrom", &P::migratedFrom)
            .field("buyer", &P::buyer)
            .field("lastSpecPlays", &P::lastSpecPlays)
            .field("inGame", &P::inGame)
            .field("inGameWagers", &P::inGameWagers)
            .field("elligibleForRatingPrompt", &P::elligibleForRatingPrompt)
            .field("previousLogin", &P::previousLogin)
            .field("newPlayer", &P::newPlayer)
            .field("bigWins", &P::bigWins)
            .field("ftueSlotID", &P::ftueSlotID)
            .field("ftue", &P::ftue)
            .field("saleActive", &P::saleActive)
            .field("currency", &P::currency)
            .accessor("activePackageBonuses", &P::activePackageBonusesValue, &P::setActivePackageBonusesValue)
            .field("pendingRewards", &P::pendingRewards)
            .pkg("dataModel")
            .field("sendRequestTrackingRecords", &P::sendRequestTrackingRecords)
            .field("acceptRequestTrackingRecords", &P::acceptRequestTrackingRecords)
            .field("dailyChallenges", &P::dailyChallenges)
            .pkg("dataModel.challenges")
            .field("lastWatchedApplovin", &P::lastWatchedApplovin)
            .field("subInfo", &P::subInfo)
            .accessor("playerId", &P::playerId, &P::setPlayerId)
            .accessor("firstName", &P::firstName, &P::setFirstName)
            .accessor("name", &P::name, &P::setName)
            .accessor("imageUrl", &P::imageUrl, &P::setImageUrl)
            .accessor("facebookId", &P::facebookId, &P::setFacebookId)
            .accessor("identity", &P::identity, &P::setIdentity)
            .accessor("settings", &P::settings, &P::setSettings)
            .accessor("xp", &P::xp, &P::setXp)
            .readOnly("level", &P::level)
            .accessor("lastLevelUpSpinLevel", &P::lastLevelUpSpinLevel, &P::setLastLevelUpSpinLevel)
            .accessor("friends", &P::friends, &P::setFriends)
            .writeOnly<bool>("suppressFriendsChangedSignal", &P::setSuppressFriendsChangedSignal)
            .accessor("chipBank", &P::chipBank, &P::setChipBank)
            .accessor("lobbyData", &P::lobbyData, &P::setLobbyData)
            .accessor("superWheelSettings", &P::superWheelSettings, &P::setSuperWheelSettings)
            .accessor("segmentData", &P::segmentData, &P::setSegmentData)
            .accessor("competition", &P::competition, &P::setCompetition)
            .readOnly("competitionPlayer", &P::competitionPlayer)
            .accessor("hasSeenLobby", &P::hasSeenLobby, &P::setHasSeenLobby)
            .accessor("permissions", &P::permissions, &P::setPermissions)
            .build();
    return info;
}

// The four signals are created here because the setters and the signal getters dereference them
// without a check. The xp signal carries a number and the level signal an int32; the other two
// carry no argument.
PlayerModel::PlayerModel() {
    latest() = this;
    onPlayerInfoChanged_ = std::make_shared<BaseSignal>("PlayerModel_playerInfoChangedSignal");
    onFriendsChanged_ = std::make_shared<BaseSignal>("PlayerModel_friendsChangedSignal");
    onXpChanged_ = std::make_shared<BaseSignal>("PlayerModel_onXPChangedSignal", ValueType::number());
    onLevelChanged_ = std::make_shared<BaseSignal>("PlayerModel_onLevelChanged", ValueType::int32());
}

PlayerModel::~PlayerModel() {
    // Clears the pointer only if it still names this model. With A built before B, destroying A
    // leaves B as the instance; destroying B leaves none, even while A lives.
    if (latest() == this) latest() = nullptr;
}

PlayerModel* PlayerModel::instance() { return latest(); }

void PlayerModel::inject(Injector& in) {
    in.fill(specs_);
    in.fill(experimentModel_);
    in.fill(processManager_);
    // The two application signals are asked for by name, since both have the same type and could
    // not be told apart by it.
    in.fill(updateFriendsStatusSignal_, "UpdateFriendsStatusSignal");
    in.fill(saveSettingsSignal_, "SaveSettingsSignal");
    in.fill(errors_);
    // Filled through a local because the member points to a const formatter. Without a binding the
    // member is left as it was.
    std::shared_ptr<ILocaleFormatter> collation;
    if (in.fill(collation)) collation_ = std::move(collation);
}

// Anything but an object is ignored and changes nothing. The model must be owned by a shared_ptr,
// as shared_from_this throws otherwise.
void PlayerModel::applyPlayerObject(const Value& player, Serialization& mapper) {
    auto object = player.asObject();
    if (!object) return;
    const Value self(shared_from_this());
    auto apply = [&](const std::string& key, const Value& value) {
        // Each key travels in an object of its own, so an exception from one value ends only that
        // key's copy and the loop goes on with the next.
        auto single = Object::make();
        single->append(key, value);
        try {
            mapper.copyFields(Value(single), self);
        } catch (const std::exception& e) {
            // An Error brings the stack of the place where it was thrown; for other exceptions the
            // stack is captured here, at the catch.
            const auto* error = dynamic_cast<const Error*>(&e);
            reportClientError("PlayerModel could not apply the player's " + key, e.what(),
                              error ? error->stack() : captureStack());
        }
    };
    // With the xp in place first, listeners set off by the later keys already see the new level.
    if (const Value* xp = object->find("xp")) apply("xp", *xp);
    // A copy of the members, as a listener of a setter may change the object.
    const std::vector<Object::Member> members = object->members();
    for (const auto& [key, value] : members) {
        // The xp was applied above; a second pass could undo a change that a listener made to it
        // in the meantime.
        if (key != "xp") apply(key.str(), value);
    }
}

// --- names, identity, experience -----------------------------------------------------------

void PlayerModel::announceInfo() { onPlayerInfoChanged_->dispatch(); }

void PlayerModel::setFirstName(std::optional<std::string> name) {
    firstName_ = std::move(name);
    announceInfo();
}

void PlayerModel::setName(std::optional<std::string> name) {
    name_ = std::move(name);
    announceInfo();
}

void PlayerModel::setImageUrl(std::optional<std::string> url) {
    imageUrl_ = std::move(url);
    announceInfo();
}

// Writes the members directly instead of calling the three setters, each of which would announce.
// Non-empty names replace the current ones, but the image only fills a gap. Setting none keeps the
// names and image and still announces.
void PlayerModel::setIdentity(std::shared_ptr<PlayerIdentity> identity) {
    identity_ = std::move(identity);
    if (identity_) {
        if (!identity_->firstName.empty()) firstName_ = identity_->firstName;
        if (!identity_->fullName.empty()) name_ = identity_->fullName;
        if ((!imageUrl_ || imageUrl_->empty()) && identity_->hasImageUrl()) imageUrl_ = identity_->imageUrl();
    }
    announceInfo();
}

std::shared_ptr<LevelSpec> PlayerModel::levelSpec() const {
    // Only a spec that was found is kept, so a failed lookup is tried again on the next call.
    if (!levelSpec_ && specs_) levelSpec_ = specs_->getSpecAs<LevelSpec>("LevelSpec", 1);
    return levelSpec_;
}

int32_t PlayerModel::level() const {
    auto spec = levelSpec();
    return spec ? spec->getLevelByXp(xp_) : 1;
}

// A change of level is found by comparing the level before and after the store. A gain that lifts
// the player from level 4 to 7 dispatches the xp and then 7 once, without 5 and 6.
void PlayerModel::setXp(double xp) {
    // NaN never equals itself, so without the second test setting NaN again would be announced
    // every time.
    if (xp == xp_ || (std::isnan(xp) && std::isnan(xp_))) return;
    const bool ready = specs_ && specs_->isReady();
    // Has to be read before xp_ changes. The 0 is a filler that is not compared, as the method
    // returns early when the store is not ready.
    const int32_t before = ready ? level() : 0;
    xp_ = xp;
    onXpChanged_->dispatch(xp);
    if (!ready) return;
    const int32_t after = level();
    if (after != before) onLevelChanged_->dispatch(after);
}

// --- reward inbox --------------------------------------------------------------------------

bool PlayerModel::hasPendingReward(const std::shared_ptr<PendingReward>& reward) const {
    if (!reward || !pendingRewards) return false;
    // Relies on equals alone, without the identity fallback that removePendingReward has.
    return std::any_of(pendingRewards->begin(), pendingRewards->end(),
                       [&](const auto& held) { return held && held->equals(*reward); });
}

void PlayerModel::removePendingReward(const std::shared_ptr<PendingReward>& reward) {
    if (!reward || !pendingRewards) return;
    auto it = std::find_if(pendingRewards->begin(), pendingRewards->end(),
                           [&](const auto& held) { return held && held->equals(*reward); });
    // A record that equals nothing, not even itself (a tournament result without a feed id),
    // still leaves when it is the held record itself; else a claimed one would stay listed.
    if (it == pendingRewards->end()) it = std::find(pendingRewards->begin(), pendingRewards->end(), reward);
    // At most one entry leaves, so of two equal rewards the second stays listed.
    if (it != pendingRewards->end()) pendingRewards->erase(it);
}

bool PlayerModel::hasPendingRewardType(const ClassInfo& kind) const {
    if (!pendingRewards) return false;
    // Tests the runtime class of each held record, so a subclass of the given kind counts too.
    return std::any_of(pendingRewards->begin(), pendingRewards->end(),
                       [&](const auto& held) { return held && held->reflectedClass().isSubtypeOf(kind); });
}

int32_t PlayerModel::pendingRewardCount() const {
    if (!pendingRewards) return 0;
    // An inbox with a level-up wheel, a daily wheel and a tournament result counts 2, as the daily
    // wheel is left out.
    return static_cast<int32_t>(std::count_if(pendingRewards->begin(), pendingRewards->end(),
                                              [](const auto& held) { return !isIgnoredPendingReward(held); }));
}

bool PlayerModel::isIgnoredPendingReward(const std::shared_ptr<PendingReward>& reward) {
    // The cast gives null for other kinds of reward and for none, and neither is ignored.
    auto wheel = std::dynamic_pointer_cast<PrizeWheelPendingReward>(reward);
    return wheel && !wheel->levelUp;
}

// --- currencies ----------------------------------------------------------------------------

std::shared_ptr<PlayerCurrency> PlayerModel::getCurrency(std::string_view type) const {
    auto it = currency.find(std::string(type));
    return it == currency.end() ? nullptr : it->second;
}

// Changes the shared record in place, so anyone holding the pointer from getCurrency sees the new
// amount; no signal is sent. A negative amount subtracts: 100 with -30 gives 70. An unknown type
// is not created, and its result of 0 looks the same as an empty balance.
double PlayerModel::addCurrency(std::string_view type, double amount) {
    auto entry = getCurrency(type);
    if (!entry) return 0;
    entry->amount += amount;
    return entry->amount;
}

double PlayerModel::updateCurrency(std::string_view type, double amount) {
    auto entry = getCurrency(type);
    if (!entry) return 0;
    // Replaces the amount where addCurrency adds to it: 100 updated with 30 gives 30.
    entry->amount = amount;
    return entry->amount;
}

// --- social tracking, permissions, open graph, big wins, help -------------------------------

bool PlayerModel::hasAcceptTrackingRecord(const std::shared_ptr<ViralRequestTrackingRecord>& record) const {
    if (!record) return false;
    // Compares ids, so another object for the same request is recognized as well.
    return std::any_of(acceptRequestTrackingRecords.begin(), acceptRequestTrackingRecords.end(),
                       [&](const auto& held) { return held && held->id == record->id; });
}

bool PlayerModel::hasPermission(std::string_view name) const {
    return permissions_ && std::find(permissions_->begin(), permissions_->end(), name) != permissions_->end();
}

// A later send for the same spec overwrites the earlier time. The time is the client's, so compare
// it with client time and not with serverNow().
void PlayerModel::addOpenGraphSentById(int32_t specId) { openGraphSent_[specId] = Date{clientNow()}; }

std::optional<Date> PlayerModel::getLastOpenGraphSentById(int32_t specId) const {
    auto it = openGraphSent_.find(specId);
    if (it == openGraphSent_.end()) return std::nullopt;
    return it->second;
}

void PlayerModel::setBigWinAchieved(int32_t specId) {
    // Counts each call, while the set holds a spec once: two big wins at spec 7 raise bigWins by 2
    // but add one entry. Only bigWins is a key of the player object.
    ++bigWins;
    bigWinSpecs_.insert(specId);
}

bool PlayerModel::hasSeenHelp(std::string_view title) const {
    if (!settings_) return false;
    const auto& seen = settings_->seenHelp();
    return std::find(seen.begin(), seen.end(), title) != seen.end();
}

void PlayerModel::sawHelp(std::string_view title) {
    // Without settings from the server there is nothing to save into: saving defaults would
    // overwrite the player's own settings.
    if (!settings_ || hasSeenHelp(title)) return;
    // Appended before the dispatch, so that a listener saving the settings finds the title in
    // them.
    settings_->appendSeenHelp(std::string(title));
    if (saveSettingsSignal_) saveSettingsSignal_->dispatch();
}

// --- sale and reset ------------------------------------------------------------------------

void PlayerModel::updateSaleActive(const Value& saleMultiplier) {
    // Takes the place of the experiment tags when no model is injected, so the lookup still runs.
    static const std::vector<std::string> noTags;
    const auto& tags = experimentModel_ ? experimentModel_->tags() : noTags;
    Value fallback;
    // The multipliers may arrive as an object or as a dictionary, and the default is read from
    // either; for any other value the fallback stays unset.
    if (auto object = saleMultiplier.asObject()) fallback = object->get("default");
    else if (auto dict = saleMultiplier.asDictionary()) fallback = dict->get(Value("default"));
    const Value value =
        ActiveExperiments::getVariantValue(tags, ActiveExperiments::SALE_MULTIPLIER, saleMultiplier, fallback);
    // The comparison is strict: a multiplier of 1 means no sale, 1.5 means one.
    saleActive = Coercion::toNumber(value) > 1;
}

// Assigns the members directly, as the setters would dispatch. The names and ids become empty
// strings, not none, so a test for a missing value has to check for both.
void PlayerModel::clear() {
    facebookId_ = std::string();
    firstName_ = std::string();
    imageUrl_ = std::string();
    name_ = std::string();
    playerId_ = std::string();
    identity_.reset();
    settings_ = std::make_shared<PlayerSettingsData>();
    xp_ = 0;
    saleActive = false;
}

// --- time and reports ----------------------------------------------------------------------

double PlayerModel::clientNow() const { return processManager_ ? processManager_->clientTime() : 0; }

double PlayerModel::serverNow() const {
    // Converts the current client time with the scheduler's own conversion, so both clocks are
    // read from one source.
    return processManager_ ? processManager_->clientToServerTime(processManager_->clientTime()) : 0;
}

void PlayerModel::reportClientError(const std::string& name, const std::string& message,
                                    const std::string& stack) const {
    IClientErrorReporter& reporter = errors_ ? *errors_ : ErrorManagerReporter::shared();
    reporter.reportClientError(name, message, stack, std::nullopt, Value::null());
}

}  // namespace lumi
