#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumi {

struct DeepLinkData;

// The links that reach the running game (received dynamic links, the social network's
// deferred link) and the reward ticket and source tag they carry.
class IDeepLinkService {
public:
    using DataCallback = std::function<void(const std::shared_ptr<DeepLinkData>&)>;

    virtual ~IDeepLinkService() = default;
    // Starts listening for received links.
    virtual void init() = 0;
    // Calls back at once with the current record when it is not rewarded yet; otherwise the
    // callback waits (replacing an earlier one) and the next link answers it with the record
    // it then holds, possibly none or one already rewarded.
    virtual void getDeepLinkData(DataCallback callback) = 0;
    // A link that reached the application another way (the social network's deferred link).
    virtual void setDeepLinkData(const std::string& link) = 0;
};

}  // namespace lumi
