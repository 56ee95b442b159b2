#pragma once

#include <memory>
#include <string>

#include "resources/resources/IResource.h"

namespace lumi {

struct ResourceServices;

// A kind of resource as the manager and the bundles name it: its full name (package path, a dot
// and the class name), under which resource ids and bundle items are kept, and how one is made.
// Two types are the same when their full names are.
class ResourceType {
public:
    using Factory = std::shared_ptr<IResource> (*)(std::shared_ptr<const ResourceServices>);
    using Test = bool (*)(const IResource&);

    // The type of resource class T, made with T's constructor from the services.
    template <typename T>
    static ResourceType of(std::string packagePath, std::string className) {
        return ResourceType(
            std::move(packagePath), std::move(className),
            [](std::shared_ptr<const ResourceServices> services) -> std::shared_ptr<IResource> {
                return std::make_shared<T>(std::move(services));
            },
            [](const IResource& resource) { return dynamic_cast<const T*>(&resource) != nullptr; });
    }

    ResourceType(std::string packagePath, std::string className, Factory factory, Test test);

    const std::string& fullName() const { return fullName_; }
    const std::string& className() const { return className_; }

    std::shared_ptr<IResource> create(std::shared_ptr<const ResourceServices> services) const;
    // Whether the resource is of this class or one derived from it.
    bool isInstance(const IResource& resource) const { return test_(resource); }
    // Whether the resource is of exactly this class.
    bool matches(const IResource& resource) const { return resource.typeName() == className_; }

    bool operator==(const ResourceType& other) const { return fullName_ == other.fullName_; }

private:
    std::string fullName_;
    std::string className_;
    Factory factory_;
    Test test_;
};

}  // namespace lumi
