/*
 * Builds a paused animated card for each themed card on the given pages and hands it to the card's
 * data, while the lobby keeps a second reference for disposal. The theme selects a mech type, the
 * mech type selects the skeleton data, and the theme then renames the attachments that differ
 * between machines. It also lets other code follow the list's scrolling.
 */
#include "core/error/ErrorReporting.h"
#include "lobby/dataModel/LobbyPageData.h"
#include "lobby/layout/extensions/LobbyCardSkeleton.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/ui/List.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/layout/AssetMediator.h"

// The second variant's animated cards, built ahead for the whole main list.

namespace lumi {
namespace {

constexpr const char* kStandard = "Standard";

// Falls back only for a value that is not text; an empty string counts as text and is returned as
// it is.
std::string textOf(const Value& value, std::string fallback) {
    if (auto text = value.asString()) return std::string(*text);
    return fallback;
}

}  // namespace

void LobbyView::prebuildSkeletons(const std::vector<std::shared_ptr<LobbyPageData>>& pages) {
    const auto& assets = assetMediator();
    if (!assets) return;
    const Value mechs = assets->getObject("MechSkeletons");
    const Value aliasable = assets->getObject("AliasableAttachments");
    const auto mechObject = mechs.asObject();
    const auto aliasObject = aliasable.asObject();
    auto self = std::static_pointer_cast<LobbyView>(sharedFromThis());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i]) continue;
        const auto& cards = pages[i]->specs;
        for (std::size_t j = 0; j < cards.size(); ++j) {
            const auto& card = cards[j];
            if (!card || card->theme.empty()) continue;
            // A theme that "MechSkeletons" does not list, or a missing table, ends at "Standard".
            const std::string mech = textOf(mechObject ? mechObject->get(card->theme) : Value(), kStandard);
            const Value data = assets->getObject("LobbyCard_Mech_" + mech);
            if (data.isNullish()) {
                // The set belongs to the lobby, so a type is reported once even over several
                // calls.
                if (reportedMechTypes_.insert(mech).second) {
                    ErrorReporting::current().reportClientError(
                        "LobbyView", "No skeleton data \"LobbyCard_Mech_" + mech + "\" for the lobby cards.",
                        std::nullopt, std::nullopt, Value::null());
                }
                continue;
            }
            auto aliases = Object::make();
            if (const auto names = aliasObject ? aliasObject->get(mech).asArray() : nullptr) {
                for (std::size_t a = 0; a < names->size(); ++a) {
                    const auto name = names->at(a).asString();
                    if (!name) continue;
                    // Maps the skeleton's attachment name to the themed one: "Reel" for theme
                    // "Pirate" becomes "Pirate_Reel". Without a list for the mech type the map
                    // stays empty.
                    aliases->set(std::string(*name), Value(card->theme + "_" + std::string(*name)));
                }
            }
            // The card's place in the whole list, counting each page as full: page 2, card 1 with
            // two per page gives 2 * 2 + 1 = 5. Skipped pages and cards still use up their
            // numbers.
            const int index = static_cast<int>(i) * itemsPerPage_ + static_cast<int>(j);
            auto skeleton = std::make_shared<LobbyCardSkeleton>(self, index, assets);
            skeleton->setFileAndAliases(data, Value(aliases));
            skeleton->setAnim(LobbyCardSkeleton::LOOP_STATIC);
            skeleton->pause();
            // Shared with skeletonCards_, through which LobbyView::dispose() disposes it.
            card->skeleton = skeleton;
            skeletonCards_.push_back(std::move(skeleton));
        }
    }
}

Connection LobbyView::addListScrollListener(std::function<void()> listener) {
    // An empty function is refused here because calling one on a scroll event would throw. The
    // caller gets an empty connection in both cases.
    if (!list_ || !listener) return {};
    return addListener(list_.get(), ui::Scroller::SCROLL,
                       ListenerManager::eventListener([listener = std::move(listener)](Event&) { listener(); }));
}

}  // namespace lumi
