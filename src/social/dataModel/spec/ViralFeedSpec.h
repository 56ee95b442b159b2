#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "social/dataModel/FeedActionData.h"

namespace lumi {

// One kind of feed post: its texts, picture, actions, rewards and limits. Feed requests carry
// only its id; the other fields are carried for the data's other readers.
class ViralFeedSpec : public BaseSpec {
    LUMI_RECORD(ViralFeedSpec)

    std::optional<std::string> _comment;
    // The picture's address.
    std::optional<std::string> picture;
    // The post's title.
    std::optional<std::string> name;
    std::optional<std::string> caption;
    std::optional<std::string> description;
    // The reference tag.
    std::optional<std::string> ref;
    int32_t validDurationDays = 0;
    int32_t numClaimsAllowed = 0;
    std::optional<std::string> reward;
    std::optional<std::string> senderReward;
    int32_t hoursBetweenSends = 0;
    std::optional<Date> retired;
    std::optional<std::string> openGraphStoryName;
    std::optional<std::string> openGraphObjectName;
    std::vector<std::shared_ptr<FeedActionData>> actions;
    int32_t minutesBetweenShare = 5;
    bool pauseOnFacebook = true;
};

}  // namespace lumi
