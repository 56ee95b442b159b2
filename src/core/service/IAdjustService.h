#pragma once

namespace lumi {

// Install attribution and purchase events.
class IAdjustService {
public:
    virtual ~IAdjustService() = default;
    // Starts the attribution service; failures are caught and traced, never raised.
    virtual void init() = 0;
};

}  // namespace lumi
