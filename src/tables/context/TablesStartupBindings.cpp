#include "tables/context/TablesStartupBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ICardGameSpecs.h"
#include "server/model/IGameScreenSpecs.h"
#include "tables/model/TableModel.h"
#include "tables/model/TablesGameScreenSpecs.h"
#include "tables/signals/ResetTableCommandSignal.h"
#include "tables/util/TablesClasses.h"

namespace lumi {

void addTablesStartupBindings(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING, [](SceneGameContext& c) {
        // One table for the whole run; the session steps and the table commands reach it
        // through its interface.
        c.injector()->mapSingleton<ResetTableCommandSignal>();
        c.injector()->mapSingleton<TableModel>();
        c.injector()->mapAlias<ITableModel, TableModel>();
        // Bound before the lobby's step, which binds cards without tables only when none is.
        c.injector()->mapSingletonFactory<ICardGameSpecs>([](Injector& in) -> std::shared_ptr<ICardGameSpecs> {
            return std::make_shared<TablesGameScreenSpecs>(in.get<IGameSpecs>());
        });
    });
    context.addStepBinder("startup0", [](SceneGameContext&) { registerTablesClasses(ClassRegistry::shared()); });
    context.addStepBinder("startup4", [](SceneGameContext& c) {
        // In place of the slot engine's answers (step 3), which it keeps for slot machines.
        c.injector()->mapSingletonFactory<IGameScreenSpecs>([](Injector& in) -> std::shared_ptr<IGameScreenSpecs> {
            return std::make_shared<TablesGameScreenSpecs>(in.get<IGameSpecs>());
        });
    });
}

}  // namespace lumi
