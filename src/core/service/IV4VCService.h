/*
 * Shows videos for a named currency; the display callback carries no arguments, so approval of the
 * grant is read separately through isGrantApproved.
 */
#pragma once

#include <functional>
#include <string>

namespace lumi {

// Videos watched for virtual currency.
class IV4VCService {
public:
    virtual ~IV4VCService() = default;
    virtual void displayVideo(const std::string& currencyType, std::function<void()> callBack) = 0;
    virtual bool isVideoAvailable(const std::string& currencyType) const = 0;
    virtual bool isGrantApproved() const = 0;
    virtual bool serviceAvailable() const = 0;
};

}  // namespace lumi
