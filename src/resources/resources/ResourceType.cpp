/*
 * Composes a type's full name and makes resources through its stored factory.
 */
#include "resources/resources/ResourceType.h"

#include "resources/resources/ResourceServices.h"

namespace lumi {

// fullName_ is declared before className_, so it reads className before the move empties it.
ResourceType::ResourceType(std::string packagePath, std::string className, Factory factory, Test test)
    : fullName_(packagePath.empty() ? className : packagePath + "." + className),
      className_(std::move(className)),
      factory_(factory),
      test_(test) {}

std::shared_ptr<IResource> ResourceType::create(std::shared_ptr<const ResourceServices> services) const {
    return factory_(std::move(services));
}

}  // namespace lumi
