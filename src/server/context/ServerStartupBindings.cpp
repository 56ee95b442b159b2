#include "server/context/ServerStartupBindings.h"

#include <string>
#include <vector>

#include "core/context/SceneGameContext.h"
#include "server/model/ExperimentModel.h"
#include "server/model/GameSpecs.h"
#include "server/model/ICookieModel.h"
#include "server/model/NullCookieModel.h"
#include "server/model/User.h"
#include "server/service/LoginDataParser.h"
#include "server/util/AssetUrlBuilder.h"
#include "server/util/ServerUrlBuilder.h"

namespace lumi {
namespace {

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

}  // namespace

void addServerStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup1", [](SceneGameContext& c) {
        c.injector()->mapSingleton<ICookieModel, NullCookieModel>();
    });
    context.addStepBinder("startup2", [](SceneGameContext& c) {
        c.injector()->mapSingleton<IUrlBuilder, ServerUrlBuilder>("serverUrlBuilder");
        c.injector()->mapSingleton<IUrlBuilder, AssetUrlBuilder>("assetUrlBuilder");
    });
    context.addStepBinder("startup5", [](SceneGameContext& c) {
        c.injector()->mapSingleton<IDataParser, LoginDataParser>("LoginDataParser");
    });
    context.addStepBinder("startup12", [](SceneGameContext& c) {
        c.injector()->mapSingleton<User>();
        c.injector()->mapSingleton<IGameSpecs, GameSpecs>();
    });
    context.addStepBinder("startup13", [](SceneGameContext& c) {
        if (!c.launchParameters()->has("tags")) return;
        auto experiments = c.injector()->get<ExperimentModel>();
        if (experiments) experiments->setTags(splitAtCommas(c.launchText("tags")));
    });
}

}  // namespace lumi
