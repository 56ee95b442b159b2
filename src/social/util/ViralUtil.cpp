/*
 * Looks up a request spec by its id and hands back its request type.
 */
#include "social/util/ViralUtil.h"

#include "platform/inject/Injector.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "social/dataModel/spec/ViralRequestSpec.h"

namespace lumi {

ViralUtil::ViralUtil(Injector& in) : specs_(in.get<IGameSpecs>()) {}

std::optional<std::string> ViralUtil::getViralRequestType(int32_t specId) const {
    if (!specs_) return std::nullopt;
    const auto spec = specs_->getSpecAs<ViralRequestSpec>("ViralRequestSpec", specId);
    // A spec that exists may itself have no type, so an empty result does not prove the id
    // unknown.
    return spec ? spec->requestType : std::nullopt;
}

}  // namespace lumi
