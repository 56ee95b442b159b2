/*
 * Keeps the list of live services, stops or starts them as a group in the order they were added,
 * and sets up the mapper they share. The list holds plain pointers and owns none of the services,
 * so each must be removed before it is gone.
 */
#include "server/service/ServiceRegistry.h"

#include <algorithm>

#include "server/serialization/Serialization.h"
#include "server/service/BaseService.h"

namespace lumi {

ServiceRegistry::ServiceRegistry() : mapper_(std::make_unique<Serialization>(false, false)) {
    mapper_->addDefaultPackage("dataModel");
    mapper_->addDefaultPackage("dataModel.event");
    mapper_->addDefaultPackage("dataModel.event.playerEvents");
}

// Defined here, where Serialization is a complete type, as unique_ptr needs in order to delete it.
ServiceRegistry::~ServiceRegistry() = default;

void ServiceRegistry::remove(BaseService* service) {
    services_.erase(std::remove(services_.begin(), services_.end(), service), services_.end());
}

void ServiceRegistry::stopAllServices() {
    // A copy: stopping a service may run code that creates or destroys others.
    const std::vector<BaseService*> services = services_;
    for (BaseService* service : services) {
        // A service removed during an earlier stop is still in the copy and its pointer may
        // dangle, so it is looked up before use.
        if (std::find(services_.begin(), services_.end(), service) != services_.end()) service->stopForRegistry();
    }
}

void ServiceRegistry::startAllServices() {
    const std::vector<BaseService*> services = services_;
    for (BaseService* service : services) {
        if (std::find(services_.begin(), services_.end(), service) != services_.end()) service->startForRegistry();
    }
}

}  // namespace lumi
