/*
 * Logs a reel's anticipation changes and tears down the symbol objects it shows. The owner must
 * call dispose itself, as the destructor only drops references.
 */
#include "slots/util/ReelRenderData.h"

#include "core/model/ConsoleModel.h"
#include "slots/util/BaseSymbol.h"

namespace lumi {

ReelRenderData::~ReelRenderData() = default;

void ReelRenderData::setAnticipating(bool anticipating) {
    if (anticipating == anticipating_) return;
    anticipating_ = anticipating;
    if (ConsoleModel* console = ConsoleModel::instance())
        console->logDebug("Reel " + std::to_string(reelIndex_) + " anticipation " + (anticipating ? "start" : "stop"));
}

void ReelRenderData::dispose() {
    // A copy: disposing may reach code that looks at the map.
    const auto shown = std::move(displayObjects);
    displayObjects.clear();
    for (const auto& [index, symbol] : shown) {
        if (!symbol) continue;
        symbol->removeFromParent(Dispose::Yes);
        // Covers a symbol that the removal left undisposed, without disposing any symbol twice.
        if (!symbol->isDisposed()) symbol->dispose();
    }
}

}  // namespace lumi
