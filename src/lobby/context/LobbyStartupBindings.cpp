#include "lobby/context/LobbyStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "core/record/Coercion.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/view/DisplayFactories.h"
#include "lobby/context/ChipSpinBindings.h"
#include "lobby/util/LobbyClasses.h"
#include "lobby/view/LobbyView.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/inject/Injector.h"
#include "platform/value/Object.h"
#include "server/model/ICardGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {

void addLobbyStartupBindings(SceneGameContext& context) {
    ChipSpinBindings::add(context);
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        registerLobbyClasses(ClassRegistry::shared());
        // The lobby lists no card-table games until their subsystem binds its specs.
        if (!c.injector()->hasMapping<ICardGameSpecs>()) {
            c.injector()->mapSingletonFactory<ICardGameSpecs>(
                [](Injector&) { return std::make_shared<ICardGameSpecs>(); });
        }
        auto views = c.injector()->get<DisplayFactories>();
        std::weak_ptr<SceneGameContext> weak = c.weak_from_this();
        views->add("LobbyView", [weak](Injector& in, const Value& arguments) -> std::shared_ptr<DisplayObject> {
            auto self = weak.lock();
            LobbyView::Collaborators collaborators;
            collaborators.player = in.get<VTGSlotsPlayerModel>();
            collaborators.fonts = self ? self->runtime().fonts : nullptr;
            collaborators.scheduler = in.get<ProcessManager>();
            collaborators.gameInteractive = in.get<BaseSignal>("GameInteractiveSignal");
            if (in.hasMapping<BaseSignal>("HideLoadingViewSignal"))
                collaborators.hideLoading = in.get<BaseSignal>("HideLoadingViewSignal");
            const auto args = arguments.asObject();
            const Value section = args ? args->get("section") : Value();
            return std::make_shared<LobbyView>(std::move(collaborators), section.isNullish()
                                                                             ? std::nullopt
                                                                             : std::optional(Coercion::toText(section)));
        });
    });
}

}  // namespace lumi
