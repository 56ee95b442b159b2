#pragma once

#include <string>

namespace lumi {

// What every game-server service answers about the request it has in flight.
class IService {
public:
    virtual ~IService() = default;

    // Error retries before a lost request finally fails.
    virtual int maxErrorRetries() const = 0;
    virtual void setMaxErrorRetries(int retries) = 0;
    // A request is in flight.
    virtual bool isProcessing() const = 0;
    // Seconds since the current request was last sent; 0 when there is none.
    virtual double currentRequestLoadTime() const = 0;
    // The path of the request in flight, with any query the caller put into it; empty when idle.
    virtual const std::string& currentRequest() const = 0;
    // Forgets the current request: its callbacks never run. Requests queued behind it are not
    // sent; their failure functions run on the next frame.
    virtual void abort() = 0;
};

}  // namespace lumi
