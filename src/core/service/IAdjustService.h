#pragma once

namespace lumi {

// Install attribution and purchase events. Only the composition root asks for it, to create
// and start the adapter.
class IAdjustService {
public:
    virtual ~IAdjustService() = default;
    // Starts the attribution service; failures are caught and traced, never raised.
    virtual void init() = 0;
};

}  // namespace lumi
