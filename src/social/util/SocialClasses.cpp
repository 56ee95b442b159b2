#include "social/util/SocialClasses.h"

#include "core/record/ClassRegistry.h"
#include "social/dataModel/FeedActionData.h"
#include "social/dataModel/OAuthData.h"
#include "social/dataModel/spec/ViralFeedSpec.h"
#include "social/dataModel/spec/ViralRequestSpec.h"

namespace lumi {

void registerSocialClasses(ClassRegistry& registry) {
    registry.add<ViralRequestSpec, ViralFeedSpec, FeedActionData, OAuthData>();
}

}  // namespace lumi
