/*
 * Registers the video poker screen under the view class that the play step asks for, and pairs
 * that view with its mediator.
 */
#include "tables/context/VideoPokerScreenBindings.h"

#include "core/record/Coercion.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/MediatorMap.h"
#include "platform/value/Object.h"
#include "server/processes/PlayVideoPoker.h"
#include "tables/mediator/VideoPokerMediator.h"
#include "tables/view/VideoPokerView.h"

namespace lumi {

void registerVideoPokerScreen(DisplayFactories& views) {
    views.add(PlayVideoPoker::VIEW_CLASS, [](Injector&, const Value& arguments) -> std::shared_ptr<DisplayObject> {
        const auto args = arguments.asObject();
        // Without an arguments object the caller gets null and no screen.
        if (!args) return nullptr;
        const Value name = args->get("name");
        // A null or missing name is tested first, so that it becomes empty text and does not go
        // through the text conversion.
        return std::make_shared<VideoPokerView>(Coercion::toInt32(args->get("specId")),
                                                name.isNullish() ? std::string() : Coercion::toText(name));
    });
}

void pairVideoPokerMediators(MediatorMap& mediators) { mediators.map<VideoPokerView, VideoPokerMediator>(); }

}  // namespace lumi
