#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/service/IDeepLinkService.h"
#include "platform/event/ScopedConnection.h"
#include "server/service/BaseService.h"
#include "social/service/NamedValues.h"

namespace lumi {

class IFirebase;

// Deep links over the device's dynamic links, fed as well with the social network's deferred
// link. A link's query gives a record of its "ticketId" and "kxSrc"; it becomes the current
// record unless it carries the current record's ticket (which keeps that record and its
// rewarded mark); "kxSrc" also becomes the named value unless one exists. Every link answers
// the one waiting callback.
//
// Links and tickets are never logged. One instance lives for the whole run, so a record and a
// waiting callback survive a restart.
class MobileDeepLinkService : public BaseService, public IDeepLinkService {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;

    // A null Firebase stands for a device without dynamic links.
    MobileDeepLinkService(ServiceDependencies dependencies, std::shared_ptr<IFirebase> firebase, NamedValues values);

    void init() override;
    void getDeepLinkData(DataCallback callback) override;
    void setDeepLinkData(const std::string& link) override;

    const std::shared_ptr<DeepLinkData>& deepLinkData() const { return record_; }

    // The pairs of a link's query, taken as they stand: the text after the first "?" split at
    // every "&" and each part at "="; a part needs two pieces, text after a second "=" is
    // dropped and a later key wins. Nothing for a link without "?".
    static std::optional<Parameters> getParamObject(std::string_view link);

private:
    void logLine(const std::string& line);

    std::shared_ptr<IFirebase> firebase_;
    NamedValues values_;
    ScopedConnection received_;
    std::shared_ptr<DeepLinkData> record_;
    DataCallback waiting_;
};

}  // namespace lumi
