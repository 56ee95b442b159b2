/*
 * Keeps the players in memory under their user ids and copies them to and from one JSON state
 * file. load() fills the table, the lookups hand out references or pointers into it for callers to
 * change in place, and save() writes the whole table back. Nothing here saves by itself, so a
 * change lasts beyond this run only if the caller saves afterwards. There is no lock here either;
 * callers must not use the store from two threads at once.
 */
#include "tools/devserver/PlayerStore.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/files/AtomicFile.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi::devserver {
namespace {

// A value that is not a string reads as empty, so one odd field does not fail the whole load.
std::string text(const Object& o, std::string_view key) {
    const auto v = o.get(key).asString();
    return v ? std::string(*v) : std::string();
}

// Reads as 0 when the value is not a number, which the callers below take as "never" or "none".
double number(const Object& o, std::string_view key) {
    const auto v = o.get(key).asNumber();
    return v ? *v : 0;
}

}  // namespace

PlayerStore::PlayerStore(std::optional<std::filesystem::path> stateFile, double startingChips)
    : stateFile_(std::move(stateFile)), startingChips_(startingChips) {}

std::optional<std::string> PlayerStore::load() {
    // Without a state file the players live in memory alone, and both load() and save() succeed
    // without doing anything.
    if (!stateFile_) return std::nullopt;
    std::ifstream in(*stateFile_, std::ios::binary);
    if (!in) {
        // A file that does not exist yet is a normal first run. One that exists but cannot be
        // opened is an error, since starting empty would let the next save replace it.
        if (!std::filesystem::exists(*stateFile_)) return std::nullopt;
        return "cannot read the state file " + stateFile_->string();
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const json::ParseResult parsed = json::parse(buffer.str());
    const auto root = parsed.ok() ? parsed.value.asObject() : nullptr;
    if (!root) {
        return "the state file " + stateFile_->string() + " is not a JSON object" +
               (parsed.error ? ": " + parsed.error->message : std::string());
    }
    // Cleared only once the file has parsed, so a failed load leaves the table as it was.
    players_.clear();
    // New ids start at 1001: a missing counter reads as 0 and is raised to 1001, while a stored
    // 1500 stays 1500.
    nextUserId_ = static_cast<uint64_t>(std::max(1001.0, number(*root, "nextUserId")));
    if (const auto list = root->get("players").asArray()) {
        for (const Value& item : list->dense) {
            const auto o = item.asObject();
            if (!o) continue;
            DevPlayer p;
            p.userId = text(*o, "userId");
            // The id is the table's key, so an entry without one is skipped, and the next save no
            // longer contains it.
            if (p.userId.empty()) continue;
            p.device = text(*o, "device");
            p.facebookId = text(*o, "facebookId");
            p.firstName = text(*o, "firstName");
            // A missing balance loads as 0; the starting chips go only to players created by
            // boundTo().
            p.chips = number(*o, "chips");
            p.xp = number(*o, "xp");
            p.settings = text(*o, "settings");
            p.createdMs = static_cast<int64_t>(number(*o, "created"));
            p.lastLoginMs = static_cast<int64_t>(number(*o, "lastLogin"));
            p.logins = static_cast<int64_t>(number(*o, "logins"));
            p.lastFreeChipsClaimMs = static_cast<int64_t>(number(*o, "lastFreeChipsClaim"));
            p.lastFreeChipsClaimAmount = number(*o, "lastFreeChipsClaimAmount");
            p.profileUrl = text(*o, "profileUrl");
            p.bigWins = static_cast<int32_t>(number(*o, "bigWins"));
            p.lastPrizeWheelMs = static_cast<int64_t>(number(*o, "lastPrizeWheel"));
            p.prizeWheelSpins = static_cast<int32_t>(number(*o, "prizeWheelSpins"));
            p.superWheelSpins = static_cast<int32_t>(number(*o, "superWheelSpins"));
            if (const auto tickets = o->get("claimedTickets").asArray()) {
                for (const Value& t : tickets->dense) {
                    if (const auto id = t.asString()) p.claimedTickets.insert(std::string(*id));
                }
            }
            // The key is copied from p before the move empties it. If two entries share an id, the
            // later one replaces the earlier.
            players_[p.userId] = std::move(p);
        }
    }
    return std::nullopt;
}

std::optional<std::string> PlayerStore::save() const {
    if (!stateFile_) return std::nullopt;
    // The key names here must match those load() reads. A field added on one side only would be
    // lost or fall back to its default after a restart.
    auto root = Object::make();
    root->set("nextUserId", Value(static_cast<int64_t>(nextUserId_)));
    auto list = Array::make();
    for (const auto& [id, p] : players_) {
        auto o = Object::make();
        o->set("userId", Value(p.userId));
        o->set("device", Value(p.device));
        o->set("facebookId", Value(p.facebookId));
        o->set("firstName", Value(p.firstName));
        o->set("chips", Value(p.chips));
        o->set("xp", Value(p.xp));
        o->set("settings", Value(p.settings));
        o->set("created", Value(p.createdMs));
        o->set("lastLogin", Value(p.lastLoginMs));
        o->set("logins", Value(p.logins));
        o->set("lastFreeChipsClaim", Value(p.lastFreeChipsClaimMs));
        o->set("lastFreeChipsClaimAmount", Value(p.lastFreeChipsClaimAmount));
        o->set("profileUrl", Value(p.profileUrl));
        o->set("bigWins", Value(p.bigWins));
        o->set("lastPrizeWheel", Value(p.lastPrizeWheelMs));
        o->set("prizeWheelSpins", Value(p.prizeWheelSpins));
        o->set("superWheelSpins", Value(p.superWheelSpins));
        auto tickets = Array::make();
        for (const std::string& t : p.claimedTickets) tickets->push(Value(t));
        o->set("claimedTickets", Value(tickets));
        list->push(Value(o));
    }
    root->set("players", Value(list));
    const std::string body = json::write(Value(root)) + "\n";

    std::error_code ec;
    // A bare file name such as "state.json" has no parent to create. The error code is not checked
    // here, because a folder that could not be made shows up as a failed write below.
    if (stateFile_->has_parent_path()) std::filesystem::create_directories(stateFile_->parent_path(), ec);
    // Accounts and their tokens: readable by the owner alone, never seen half written.
    const auto written = writeFileAtomically(*stateFile_, std::vector<uint8_t>(body.begin(), body.end()), 0600);
    if (!written) return "cannot write " + stateFile_->string() + ": " + written.error().message;
    return std::nullopt;
}

DevPlayer& PlayerStore::guestForDevice(const std::string& device, int64_t nowMs) {
    return boundTo(&DevPlayer::device, device, nowMs);
}

DevPlayer& PlayerStore::forFacebookId(const std::string& facebookId, int64_t nowMs) {
    return boundTo(&DevPlayer::facebookId, facebookId, nowMs);
}

// Finds the player whose given field equals the value, or creates one, so the same device or
// account gets the same player each time. The member pointer lets both lookups share this search.
// The value should not be empty: a guest's facebookId is empty, so an empty one would match that
// guest.
DevPlayer& PlayerStore::boundTo(std::string DevPlayer::*key, const std::string& value, int64_t nowMs) {
    for (auto& [id, p] : players_) {
        if (p.*key == value) return p;
    }
    DevPlayer p;
    // The counter moves on with each new player, so ids are not reused: with it at 1001 the player
    // becomes "1001" and the next one "1002". It is saved along with the players to keep this true
    // across restarts.
    p.userId = std::to_string(nextUserId_++);
    p.*key = value;
    p.chips = startingChips_;
    p.createdMs = nowMs;
    return players_[p.userId] = std::move(p);
}

// Returns null for an unknown id and never creates a player. The pointer leads into the table
// itself, so it must not be kept across a load(), which clears it.
DevPlayer* PlayerStore::find(const std::string& userId) {
    const auto it = players_.find(userId);
    return it == players_.end() ? nullptr : &it->second;
}

}  // namespace lumi::devserver
