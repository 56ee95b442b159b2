/*
 * Answers questions about blackjack table and video poker specs by looking them up in the shared
 * spec store, while slot machine questions stay with the base class. Single lookups go by type
 * name and id and give nullopt when the store or the spec is absent. The two list methods copy the
 * chosen fields of every matching spec into plain info records. Nothing is cached, so each call
 * reads the store again.
 */
#include "tables/model/TablesGameScreenSpecs.h"

#include "server/dataModel/spec/IGameSpecs.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/util/VideoPokerUtil.h"

namespace lumi {
namespace {

// The type names under which the store is asked; each must be paired with the matching C++ class
// in the lookups below.
constexpr std::string_view TABLE_SPEC = "TableSpec";
constexpr std::string_view VIDEO_POKER_SPEC = "VideoPokerSpec";

}  // namespace

// The base is initialised before the member, so it takes a copy of the pointer and only the member
// may move it. Moving it into the base would leave tableSpecs_ null.
TablesGameScreenSpecs::TablesGameScreenSpecs(std::shared_ptr<IGameSpecs> specs)
    : SlotsGameScreenSpecs(specs), tableSpecs_(std::move(specs)) {}

std::optional<std::string> TablesGameScreenSpecs::getTableTheme(int32_t specId) {
    const auto spec = tableSpecs_ ? tableSpecs_->getSpecAs<TableSpec>(TABLE_SPEC, specId) : nullptr;
    // Bundle names carry the theme without its blanks.
    if (!spec) return std::nullopt;
    return spec->theme();
}

std::optional<double> TablesGameScreenSpecs::getTableMinBet(int32_t specId) {
    const auto spec = tableSpecs_ ? tableSpecs_->getSpecAs<TableSpec>(TABLE_SPEC, specId) : nullptr;
    // nullopt keeps a missing spec distinct from a table whose minimum bet is 0.
    if (!spec) return std::nullopt;
    return spec->minBet;
}

std::vector<TableSpecInfo> TablesGameScreenSpecs::tableSpecs() {
    std::vector<TableSpecInfo> list;
    const auto all = tableSpecs_ ? tableSpecs_->getSpecs(TABLE_SPEC) : std::nullopt;
    if (!all) return list;
    // The list keeps the order in which the store's collection iterates; nothing is sorted here.
    for (const auto& [id, base] : *all) {
        const auto spec = std::dynamic_pointer_cast<TableSpec>(base);
        // An entry that is null or of another class is skipped, so the list can be shorter than
        // the collection.
        if (!spec) continue;
        TableSpecInfo info;
        info.id = spec->id();
        info.theme = spec->theme();
        info.themeName = spec->themeName();
        info.minLevel = spec->minLevel;
        info.minBet = spec->minBet;
        info.maxBet = spec->maxBet;
        info.numberOfDecks = spec->numberOfDecks;
        info.tournament = spec->tournament;
        list.push_back(std::move(info));
    }
    return list;
}

std::optional<std::string> TablesGameScreenSpecs::getVideoPokerThemeType(int32_t specId) {
    const auto spec = tableSpecs_ ? tableSpecs_->getSpecAs<VideoPokerSpec>(VIDEO_POKER_SPEC, specId) : nullptr;
    if (!spec) return std::nullopt;
    return spec->themeType;
}

std::optional<int32_t> TablesGameScreenSpecs::getVideoPokerLineBet(int32_t specId, uint32_t level) {
    const auto spec = tableSpecs_ ? tableSpecs_->getSpecAs<VideoPokerSpec>(VIDEO_POKER_SPEC, specId) : nullptr;
    if (!spec) return std::nullopt;
    // The helper borrows the raw pointer only for the call, while spec keeps the object alive. The
    // level chooses the bet.
    return VideoPokerUtil::getValidLineBetsByLevel(level, spec.get());
}

std::vector<VideoPokerSpecInfo> TablesGameScreenSpecs::videoPokerSpecs() {
    std::vector<VideoPokerSpecInfo> list;
    const auto all = tableSpecs_ ? tableSpecs_->getSpecs(VIDEO_POKER_SPEC) : std::nullopt;
    if (!all) return list;
    // Built as in tableSpecs, but with only the four fields that the video poker info needs.
    for (const auto& [id, base] : *all) {
        const auto spec = std::dynamic_pointer_cast<VideoPokerSpec>(base);
        if (!spec) continue;
        VideoPokerSpecInfo info;
        info.id = spec->id();
        info.theme = spec->theme;
        info.themeName = spec->themeName;
        info.minLevel = spec->minLevel;
        list.push_back(std::move(info));
    }
    return list;
}

}  // namespace lumi
