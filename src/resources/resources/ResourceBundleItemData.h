#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/value/Value.h"
#include "resources/resources/ResourceType.h"

namespace lumi {

// One item a resource bundle declares: the file or files to request, the type to make of them
// and the options of the request. Only `decorate` and `requested` change after construction:
// once an item has been requested, a later request of it is undecorated, and a later load of
// the bundle does not request it again (its outcome is counted once).
struct ResourceBundleItemData {
    using Callback = std::function<void(const std::shared_ptr<IResource>&)>;

    ResourceBundleItemData(std::string url0, std::optional<std::string> url1, ResourceType resourceType)
        : url0(std::move(url0)), url1(std::move(url1)), resourceType(std::move(resourceType)) {}

    // The first file: an atlas's or font's descriptor, otherwise the only one.
    std::string url0;
    // The image of an atlas or font.
    std::optional<std::string> url1;
    ResourceType resourceType;
    // The delay in seconds of the item's release.
    double ttl = -1;
    Value properties = Value::null();
    Callback onLoaded;
    Callback onFailed;
    bool decorate = true;
    std::string priority = "priority_normal";
    // A deferrable item does not count towards the bundle's readiness.
    bool deferrable = true;
    // A load of the bundle has requested the item; its completion or failure is on its way or
    // has been told. A failed item is forgotten, so its next declaration starts afresh.
    bool requested = false;

    // Whether the item counts towards readiness: normal priority and not deferrable.
    bool counted() const { return priority != "priority_low" && !deferrable; }
};

}  // namespace lumi
