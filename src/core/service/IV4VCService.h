#pragma once

namespace lumi {

// Videos watched for virtual currency.
class IV4VCService {
public:
    virtual ~IV4VCService() = default;
    virtual bool isAvailable() const = 0;
    virtual bool hasVideo() const = 0;
};

}  // namespace lumi
