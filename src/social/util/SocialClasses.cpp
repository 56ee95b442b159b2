/*
 * Registers the social library's seven record types in one call on the given registry. A further
 * record type needs its header included here and its name added to the list.
 */
#include "social/util/SocialClasses.h"

#include "core/record/ClassRegistry.h"
#include "social/dataModel/AcceptRequestResult.h"
#include "social/dataModel/FeedActionData.h"
#include "social/dataModel/OAuthData.h"
#include "social/dataModel/ViralRecordData.h"
#include "social/dataModel/ViralRequestData.h"
#include "social/dataModel/spec/ViralFeedSpec.h"
#include "social/dataModel/spec/ViralRequestSpec.h"

namespace lumi {

void registerSocialClasses(ClassRegistry& registry) {
    registry.add<ViralRequestSpec, ViralFeedSpec, FeedActionData, OAuthData, ViralRequestData, ViralRecordData,
                 AcceptRequestResult>();
}

}  // namespace lumi
