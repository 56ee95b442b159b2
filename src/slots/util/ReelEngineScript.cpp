// The reel engine's part of the reel script: its set-up and the action handlers it registers.

#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "core/schedule/MiniProcessManager.h"
#include "slots/util/ReelEngine.h"
#include "slots/dataModel/scriptEngine/SEWildExpandAction.h"
#include "slots/dataModel/scriptEngine/SEReelMatchAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateStyleAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEHideAllSymbolsOnReelAction.h"
#include "slots/dataModel/scriptEngine/SEAnimateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEAnimateInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SEClearInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SEAnimateVisibleSymbolByNameAction.h"
#include "slots/dataModel/scriptEngine/SEReplaceVisibleSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEPlaySoundAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundByIdAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundCollectionAction.h"
#include "slots/dataModel/scriptEngine/SEPlayMusicAction.h"
#include "slots/dataModel/scriptEngine/SEStopMusicAction.h"
#include "slots/dataModel/scriptEngine/SEPauseMusicAction.h"
#include "slots/dataModel/scriptEngine/SEUnpauseMusicAction.h"
#include "slots/dataModel/scriptEngine/SESetContextValueAction.h"
#include "slots/dataModel/scriptEngine/SEModifyControlAction.h"

namespace lumi {

void ReelEngine::setScriptEngine(std::shared_ptr<ScriptEngine> scriptEngine) {
    scriptEngine_ = std::move(scriptEngine);
    if (!scriptEngine_) return;
    const int32_t reels = spec_ && !spec_->reelData.empty() ? static_cast<int32_t>(spec_->reelData.front().size()) : 0;
    scriptEngine_->init(reels, columnHeights, symbolScheduler_);
    registerActionHandlers();
}

// One handler per record class, after the script's own and the screen's. Each holds the engine
// weakly: a delayed action that outlives it does nothing.
void ReelEngine::registerActionHandlers() {
    const std::weak_ptr<ReelEngine> self = weak_from_this();
    auto add = [this, &self]<typename A>(void (ReelEngine::*handler)(A&, const std::string&, const std::string&, int32_t,
                                                                        int32_t)) {
        scriptEngine_->registerActionFunction<A>(
            [self, handler](A& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
                if (const auto engine = self.lock()) ((*engine).*handler)(action, reelSet, symbol, reel, row);
            });
    };
    add(&ReelEngine::scriptWildExpand);
    add(&ReelEngine::scriptReelMatch);
    add(&ReelEngine::scriptInstantiateStyleAtPosition);
    add(&ReelEngine::scriptInstantiateSymbolAtPosition);
    add(&ReelEngine::scriptHideSymbolsOnReel);
    add(&ReelEngine::scriptAnimateSymbolAtPosition);
    add(&ReelEngine::scriptAnimateInstantiatedStyles);
    add(&ReelEngine::scriptClearInstantiatedStyles);
    add(&ReelEngine::scriptAnimateVisibleSymbolByName);
    add(&ReelEngine::scriptReplaceVisibleSymbol);
    add(&ReelEngine::scriptPlaySound);
    add(&ReelEngine::scriptStopSoundById);
    add(&ReelEngine::scriptStopSoundCollection);
    add(&ReelEngine::scriptPlayMusic);
    add(&ReelEngine::scriptStopMusic);
    add(&ReelEngine::scriptPauseMusic);
    add(&ReelEngine::scriptUnpauseMusic);
    add(&ReelEngine::scriptSetContextValue);
    add(&ReelEngine::scriptModifyControl);
}

// Until the handlers do their work, each writes its trace line: the handler, then the record
// class, reel set name, symbol name, reel and row.
void ReelEngine::scriptWildExpand(SEWildExpandAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptWildExpand", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptReelMatch(SEReelMatchAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptReelMatch", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptInstantiateStyleAtPosition(SEInstantiateStyleAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptInstantiateStyleAtPosition", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptInstantiateSymbolAtPosition(SEInstantiateSymbolAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptInstantiateSymbolAtPosition", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptHideSymbolsOnReel(SEHideAllSymbolsOnReelAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptHideSymbolsOnReel", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptAnimateSymbolAtPosition(SEAnimateSymbolAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptAnimateSymbolAtPosition", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptAnimateInstantiatedStyles(SEAnimateInstantiatedStyles& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptAnimateInstantiatedStyles", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptClearInstantiatedStyles(SEClearInstantiatedStyles& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptClearInstantiatedStyles", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptAnimateVisibleSymbolByName(SEAnimateVisibleSymbolByNameAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptAnimateVisibleSymbolByName", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptReplaceVisibleSymbol(SEReplaceVisibleSymbolAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptReplaceVisibleSymbol", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptPlaySound(SEPlaySoundAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptPlaySound", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptStopSoundById(SEStopSoundByIdAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptStopSoundById", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptStopSoundCollection(SEStopSoundCollectionAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptStopSoundCollection", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptPlayMusic(SEPlayMusicAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptPlayMusic", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptStopMusic(SEStopMusicAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptStopMusic", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptPauseMusic(SEPauseMusicAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptPauseMusic", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptUnpauseMusic(SEUnpauseMusicAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptUnpauseMusic", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptSetContextValue(SESetContextValueAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptSetContextValue", action.name(), reelSet, symbol, reel, row);
}

void ReelEngine::scriptModifyControl(SEModifyControlAction& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptModifyControl", action.name(), reelSet, symbol, reel, row);
}

}  // namespace lumi
