#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumi {

struct LinkData;

// The dynamic links the application receives.
class IDeepLinkService {
public:
    using DataCallback = std::function<void(const std::shared_ptr<LinkData>&)>;

    virtual ~IDeepLinkService() = default;
    // Starts listening for received links.
    virtual void init() = 0;
    // Calls back at once with the data of a link not rewarded yet, else with the next one to
    // arrive.
    virtual void getDeepLinkData(DataCallback callback) = 0;
    // A link that reached the application another way (the social network's deferred link).
    virtual void setDeepLinkData(const std::string& link) = 0;
};

}  // namespace lumi
