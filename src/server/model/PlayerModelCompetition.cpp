// The competition standing and the store package bonuses of the player model.

#include "core/record/Coercion.h"
#include "core/util/StableSort.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "server/model/PlayerModel.h"
#include "server/serialization/Serialization.h"
#include "server/util/CompetitionUtil.h"

namespace lumi {

// The standing is stored in every case; what varies is the held entry. It is cleared, kept,
// swapped or newly taken first, and the list is sorted only afterwards, because sorting puts the
// held entry into the new list.
void PlayerModel::setCompetition(std::shared_ptr<CompetitionSummary> competition) {
    // Taken before the move below, since both the same-object test and the score reset need the
    // standing that was held until now.
    const std::shared_ptr<CompetitionSummary> previous = competition_;
    competition_ = std::move(competition);
    // Without a standing, with an unplaced one, or when the same object is set again, no entry is
    // held afterwards and the list keeps the order it came in.
    if (!competition_ || competition_ == previous || competition_->place == CompetitionSummary::NOT_PLACED) {
        competitionPlayer_.reset();
        return;
    }
    const std::string me = playerId_.value_or("");
    // Negative when the list has no entry for this player, so it is tested before each use as an
    // index.
    const int index = CompetitionUtil::findPlayerIndex(competition_->players, me);
    if (competitionPlayer_) {
        // The held entry is the player's own: it stays, with the score added up since. One of
        // another player is replaced by the player's entry, or dropped when there is none, so
        // that wins are never added to someone else.
        if (competitionPlayer_->playerId.value_or("") != me) {
            competitionPlayer_ = index >= 0 ? competition_->players[static_cast<std::size_t>(index)] : nullptr;
        }
    } else if (index >= 0) {
        competitionPlayer_ = competition_->players[static_cast<std::size_t>(index)];
        // The first standing keeps the score it came with; an entry taken when another standing
        // was held before starts from 0. The entry is shared with the list, so the list shows the
        // 0 too.
        if (previous) competitionPlayer_->score = 0;
    }
    sortCompetitionPlayers();
}

// Puts the held entry into the list, sorts, and moves the place by as many positions as the player
// moved. Does nothing until both a standing and a held entry exist.
void PlayerModel::sortCompetitionPlayers() {
    if (!competition_ || !competitionPlayer_) return;
    auto& players = competition_->players;
    const std::string me = playerId_.value_or("");
    const int before = CompetitionUtil::findPlayerIndex(players, me);
    // The list may carry a newer object for the same player. Replacing it makes the order follow
    // the held entry and keeps the list and competitionPlayer_ on one object. A player missing
    // from the list is not inserted.
    if (before >= 0) players[static_cast<std::size_t>(before)] = competitionPlayer_;
    const ILocaleFormatter* collation = collation_.get();
    stableSort(players, [collation](const auto& a, const auto& b) {
        // With a null on either side, only a set entry against a null one counts as smaller, so
        // nulls gather at the end.
        return a && b ? CompetitionUtil::comparePlayer(*a, *b, collation) < 0 : static_cast<bool>(a);
    });
    const int after = CompetitionUtil::findPlayerIndex(players, me);
    // The place is shifted rather than recomputed, so it need not equal the list index. Moving
    // from index 4 to index 1 turns place 5 into 5 + (1 - 4) = 2.
    competition_->place += after - before;
}

// --- package bonuses -----------------------------------------------------------------------

Value PlayerModel::activePackageBonusesValue() const {
    // Mirrors the two levels of the map: spec id outside, source inside. A spec whose bonuses were
    // all removed still appears, with an empty inner dictionary.
    auto outer = Dictionary::make();
    for (const auto& [specId, bySource] : activePackageBonuses_) {
        auto inner = Dictionary::make();
        for (const auto& [source, bonus] : bySource) inner->set(Value(source), Value(bonus));
        outer->set(Value(specId), Value(inner));
    }
    return Value(outer);
}

// Replaces all bonuses at once. The new map is built aside and moved in at the end; a value that
// is neither an object nor a dictionary leaves the player without bonuses.
void PlayerModel::setActivePackageBonusesValue(const Value& bonuses) {
    PackageBonusMap result;
    Serialization plain;
    auto bonusOf = [&](const Value& v) -> std::shared_ptr<PackageBonus> {
        // A ready bonus is held as the same object, a plain object is copied field by field into a
        // new one, and anything else gives null.
        if (auto bonus = v.asHost<PackageBonus>()) return bonus;
        if (!v.asObject()) return nullptr;
        auto bonus = std::make_shared<PackageBonus>();
        plain.copyFields(v, Value(bonus));
        return bonus;
    };
    // Both levels may arrive as an object or as a dictionary. Object names are wrapped in a Value
    // so that the visitors see one kind of key.
    auto forEach = [](const Value& map, auto&& visit) {
        if (auto object = map.asObject()) {
            for (const auto& [k, v] : object->members()) visit(Value(k), v);
        } else if (auto dict = map.asDictionary()) {
            for (const auto& [k, v] : dict->entries()) visit(k, v);
        }
    };
    forEach(bonuses, [&](const Value& specKey, const Value& bySource) {
        // Keys that convert to the same number share one inner map, where a later bonus of the
        // same source replaces the earlier one.
        auto& inner = result[Coercion::toInt32(Coercion::toNumber(specKey))];
        forEach(bySource, [&](const Value& sourceKey, const Value& v) {
            // An entry that gives no bonus is left out instead of being stored as null.
            if (auto bonus = bonusOf(v)) inner[Coercion::toText(sourceKey)] = bonus;
        });
    });
    activePackageBonuses_ = std::move(result);
}

// One bonus is held for each pair of spec and source, so adding a second replaces the first. A
// bonus without a source is filed under the empty text.
void PlayerModel::addPackageBonus(const std::shared_ptr<PackageBonus>& bonus) {
    if (!bonus) return;
    activePackageBonuses_[bonus->packageSpecId][bonus->source.value_or("")] = bonus;
}

void PlayerModel::setPackageBonus(int32_t packageSpecId, double value, std::optional<Date> expiration,
                                  std::string_view source) {
    addPackageBonus(PackageBonus::create(packageSpecId, value, expiration, source));
}

// Bonuses do not add up: the largest running one wins, and 1 is the floor. Running multipliers of
// 0.8 and 1.5 beside an expired 3 give 1.5.
double PlayerModel::getBestPackageBonusMultiplier(int32_t packageSpecId) const {
    double best = 1;
    auto it = activePackageBonuses_.find(packageSpecId);
    if (it == activePackageBonuses_.end()) return best;
    const double now = serverNow();
    for (const auto& [source, bonus] : it->second) {
        // A bonus without an expiration does not count, nor does one that ends exactly now.
        if (!bonus || !bonus->expiration || !(bonus->expiration->ms > now)) continue;
        if (bonus->bonusMultiplier > best) best = bonus->bonusMultiplier;
    }
    return best;
}

// Expired bonuses are included, since only the source is looked at. Each spec contributes at most
// one.
std::vector<std::shared_ptr<PackageBonus>> PlayerModel::getPackageBonusesBySource(std::string_view source) const {
    std::vector<std::shared_ptr<PackageBonus>> found;
    for (const auto& [specId, bySource] : activePackageBonuses_) {
        auto it = bySource.find(std::string(source));
        if (it != bySource.end()) found.push_back(it->second);
    }
    return found;
}

// Only the inner entries go; the spec keys stay with possibly empty maps, for which the best
// multiplier is 1.
void PlayerModel::removePackageBonusesBySource(std::string_view source) {
    for (auto& [specId, bySource] : activePackageBonuses_) bySource.erase(std::string(source));
}

}  // namespace lumi
