/*
 * Turns a step's arguments into a blackjack screen and enters that maker in the display factories
 * under the view's name. Arguments that are not an object still give a screen, with no spec and no
 * added bundles.
 */
#include "tables/context/TableScreens.h"

#include "core/record/Coercion.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/Injector.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/view/BlackjackTableView.h"

namespace lumi {

std::shared_ptr<DisplayObject> makeBlackjackTableView(Injector& in, const Value& arguments) {
    const auto args = arguments.asObject();
    const Value specId = args ? args->get("specId") : Value();
    std::shared_ptr<TableSpec> spec;
    // Without a numeric id or a bound IGameSpecs the spec stays null, and the view is made with
    // that null.
    if (specId.isNumber() && in.hasMapping<IGameSpecs>())
        spec = in.get<IGameSpecs>()->getSpecAs<TableSpec>("TableSpec", Coercion::toInt32(specId));
    auto view = std::make_shared<BlackjackTableView>(std::move(spec));
    if (const auto bundles = args ? args->get("bundleDependencies").asArray() : nullptr) {
        // Names are appended to those the view already lists; an entry that is not text is
        // skipped.
        for (const Value& name : bundles->dense)
            if (const auto text = name.asString()) view->resourceBundleDependencies().emplace_back(*text);
    }
    return view;
}

void registerTableScreens(DisplayFactories& views) {
    views.add("BlackjackTableView", [](Injector& in, const Value& arguments) { return makeBlackjackTableView(in, arguments); });
}

}  // namespace lumi
