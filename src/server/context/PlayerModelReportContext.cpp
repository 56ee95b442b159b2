/*
 * Answers each question from the live container or the current PlayerModel instance at the time of
 * the call, keeping no copies.
 */
#include "server/context/PlayerModelReportContext.h"

#include "core/record/Coercion.h"
#include "platform/inject/Injector.h"
#include "server/model/PlayerModel.h"

namespace lumi {

// An empty result means the container is gone. A live container without the two values still gives
// a ReportVersions, with those fields left at their defaults.
std::optional<ReportVersions> PlayerModelReportContext::versions() const {
    auto injector = injector_.lock();
    if (!injector) return std::nullopt;
    ReportVersions versions;
    const Value app = injector->value("appVersion");
    if (!app.isNullish()) versions.appVersion = Coercion::toText(app);
    const Value data = injector->value("staticDataVersion");
    if (!data.isNullish()) versions.staticDataVersion = Coercion::toText(data);
    return versions;
}

bool PlayerModelReportContext::hasPlayerModel() const { return PlayerModel::instance() != nullptr; }

// Empty both without a player model and while the player sits at no game.
std::optional<int64_t> PlayerModelReportContext::inGameSpecId() const {
    const PlayerModel* model = PlayerModel::instance();
    if (!model || !model->inGame) return std::nullopt;
    return model->inGame->gameSpecId;
}

}  // namespace lumi
