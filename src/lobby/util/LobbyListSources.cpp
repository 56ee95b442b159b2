/*
 * Gathers the inputs of the lobby's list build from the injector's services. The services are
 * looked up once and held, and their data is read later, on each request for inputs, so a later
 * request sees newer data. The version text is the exception: it is taken at lookup.
 */
#include "lobby/util/LobbyListSources.h"

#include "core/record/Coercion.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/model/ExperimentModel.h"
#include "server/model/ICardGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {

// Asks whether a mapping exists before fetching it; what is not mapped stays null, and inputs
// tests for that.
LobbyListSources LobbyListSources::fromInjector(Injector& in) {
    LobbyListSources sources;
    if (in.hasMapping<IGameSpecs>()) sources.specs = in.get<IGameSpecs>();
    if (in.hasMapping<ICardGameSpecs>()) sources.cardGames = in.get<ICardGameSpecs>();
    if (in.hasMapping<VTGSlotsPlayerModel>()) sources.player = in.get<VTGSlotsPlayerModel>();
    if (in.hasValue("appVersion")) {
        const Value version = in.value("appVersion");
        // A null version leaves the text empty instead of turning null into words.
        if (!version.isNullish()) sources.appVersion = Coercion::toText(version);
    }
    return sources;
}

LobbyListInputs LobbyListSources::inputs(Value pages) const {
    LobbyListInputs inputs;
    inputs.pages = std::move(pages);
    inputs.appVersion = appVersion;
    if (specs) {
        // The cast yields null when the start-up data is not of this type, and the slot list then
        // stays empty. The list is copied, but its specs are shared with the store.
        if (auto startup = specs->startupData().asHost<StartupData>()) inputs.slotSpecs = startup->slotSpecs;
        // This may be null; the list build then reads default settings.
        inputs.settings = specs->getSpecAs<GameSettings>("GameSettings", 1);
    }
    if (cardGames) {
        inputs.videoPokerSpecs = cardGames->videoPokerSpecs();
        inputs.tableSpecs = cardGames->tableSpecs();
    }
    if (player) {
        inputs.lobbyData = player->lobbyData();
        // The player may have no experiment model, which leaves the tags empty.
        if (const auto& experiments = player->experimentModel()) inputs.tags = experiments->tags();
    }
    return inputs;
}

}  // namespace lumi
