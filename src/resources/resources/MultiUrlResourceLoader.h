#pragma once

#include <memory>
#include <optional>
#include <string>

#include "resources/resources/IResource.h"
#include "resources/resources/ResourceBundleItemData.h"

namespace lumi {

class ResourceBundle;
class ResourceManager;

// Requests one declared item of a bundle through the resource manager and tells the bundle its
// outcome, once: completion, or failure (its reference given back first). The first of the two
// settles it: a picture that fails completes after its failure, with a placeholder, and that
// completion is not counted. A resource whose content cannot even be converted is reported and
// fails the item at once, leaving nothing registered. Answers after the bundle's load has been
// stopped (the token set) are ignored.
class MultiUrlResourceLoader : public std::enable_shared_from_this<MultiUrlResourceLoader> {
public:
    MultiUrlResourceLoader() = default;

    void setResourceManager(std::weak_ptr<ResourceManager> manager) { manager_ = std::move(manager); }
    void setResourceBundle(std::weak_ptr<ResourceBundle> bundle) { bundle_ = std::move(bundle); }
    void setResourceType(const ResourceType& type) { type_ = type; }
    void setResourceName(std::string name) { name_ = std::move(name); }
    void setResourceItem(std::shared_ptr<ResourceBundleItemData> item) { item_ = std::move(item); }
    // Set once the load this item belongs to is stopped.
    void setStopped(std::shared_ptr<const bool> stopped) { stopped_ = std::move(stopped); }

    const std::string& resourceName() const { return name_; }

    // The item's resource; none when its request raised or there is nothing to request. The
    // caller treats a resource that has failed, or none, as a failure at once.
    std::shared_ptr<IResource> load();

private:
    void failed(const std::shared_ptr<IResource>& resource);
    bool stopped() const { return stopped_ && *stopped_; }

    std::weak_ptr<ResourceManager> manager_;
    std::weak_ptr<ResourceBundle> bundle_;
    std::optional<ResourceType> type_;
    std::string name_;
    std::shared_ptr<ResourceBundleItemData> item_;
    std::shared_ptr<const bool> stopped_;
    bool settled_ = false;
};

}  // namespace lumi
