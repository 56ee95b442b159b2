#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumi {

class BaseService;
class Serialization;

// What the services of one application share: the server context of this login, the last
// system notice, the application hooks for final failures, and every live service in creation
// order. The composition root owns one; tests make their own.
class ServiceRegistry {
public:
    ServiceRegistry();
    ~ServiceRegistry();
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    // The server context id of this login ("CONTEXT_ID"); empty before login.
    std::string contextId;
    // The last system notice handed to a page bridge.
    std::string systemNotice;

    // A request failed for good and its caller gave no failure function.
    std::function<void()> handleCriticalNetworkError;
    // HTTP 401 and no failure function.
    std::function<void()> handleUnauthorized;
    // An answer demands a newer client.
    std::function<void()> handleVersionUpdate;

    // Every live service halts, cancels the transfer it has in flight, fails its pending and
    // queued callbacks once and drops its request; queued requests are never sent.
    void stopAllServices();
    // Every live service takes requests again.
    void startAllServices();

    const std::vector<BaseService*>& services() const { return services_; }

    // The object mapper every service maps its answers with: lenient, with the default
    // packages "dataModel", "dataModel.event" and "dataModel.event.playerEvents".
    Serialization& mapper() { return *mapper_; }

private:
    friend class BaseService;
    void add(BaseService* service) { services_.push_back(service); }
    void remove(BaseService* service);

    std::vector<BaseService*> services_;
    std::unique_ptr<Serialization> mapper_;
};

}  // namespace lumi
