/*
 * Builds a lobby object from text fields and keeps at most one per user until it is taken.
 * fromFields yields either the object or an error text and stores nothing; put and take work on
 * the pending map and lock nothing themselves, so their callers must not overlap.
 */
#include "tools/devserver/LobbyOverrides.h"

#include <charconv>

#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi::devserver {
namespace {

std::optional<int32_t> idOf(const std::string& text) {
    int32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, id);
    // The whole text must be the number: "12a" and " 12" give none.
    if (error != std::errc() || last != end || text.empty()) return std::nullopt;
    return id;
}

// The ids of "100,101"; none when one of them is no whole number.
std::optional<Value> idList(const std::string& text) {
    auto list = Array::make();
    // An empty field means an empty list, whereas "100," fails on its empty last piece.
    if (text.empty()) return Value(list);
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const auto id = idOf(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!id) return std::nullopt;
        list->push(Value(*id));
        if (comma == std::string::npos) return Value(list);
        start = comma + 1;
    }
}

}  // namespace

std::variant<Value, std::string> LobbyOverrides::fromFields(const Fields& fields) {
    auto lobby = Object::make();
    // Absent fields stay unset in the object instead of getting a default.
    if (auto it = fields.find("featuredID"); it != fields.end()) {
        const auto id = idOf(it->second);
        if (!id) return std::string("featuredID is a spec id");
        lobby->set("featuredID", Value(*id));
    }
    for (const char* name : {"slotIDs", "tournamentIDs"}) {
        auto it = fields.find(name);
        if (it == fields.end()) continue;
        auto list = idList(it->second);
        if (!list) return std::string(name) + " are spec ids joined by \",\"";
        lobby->set(name, *list);
    }
    if (auto it = fields.find("style"); it != fields.end()) lobby->set("style", Value(it->second));
    return Value(lobby);
}

// A second put before the take replaces the first.
void LobbyOverrides::put(const std::string& userId, Value lobbyData) { pending_[userId] = std::move(lobbyData); }

std::optional<Value> LobbyOverrides::take(const std::string& userId) {
    auto it = pending_.find(userId);
    if (it == pending_.end()) return std::nullopt;
    // Moved out before the erase destroys the entry, so each override is handed out once.
    Value lobby = std::move(it->second);
    pending_.erase(it);
    return lobby;
}

}  // namespace lumi::devserver
