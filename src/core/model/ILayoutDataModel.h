#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/ByteArray.h"
#include "platform/value/Value.h"

namespace lumi {

// A store of named layout objects read from packed layout files: each file holds an index of
// paths and one encoded object per path, decoded on first use. Lookups try the path under
// "dialogs/" before the path itself. The store is not ready until init.
class ILayoutDataModel {
public:
    using Layouts = std::map<std::string, Value, std::less<>>;

    virtual ~ILayoutDataModel() = default;

    // Starts the store empty and ready; with a file, reads its index and waits for the initial
    // data to arrive.
    virtual void init(std::shared_ptr<const ByteArray> layoutData = nullptr) = 0;
    // Reads another file's index into the store; a path already waiting to be decoded is
    // replaced.
    virtual void addLayouts(std::shared_ptr<const ByteArray> layoutData) = 0;
    // The object of "dialogs/" + path, else of path, decoded when still waiting; none (with a
    // warning) when neither exists.
    virtual std::optional<Value> getLayoutData(std::string_view path) = 0;
    virtual bool hasLayoutData(std::string_view path) const = 0;
    // Decodes whatever still waits, then gives every decoded object.
    virtual const Layouts& getAllLayoutData() = 0;
    virtual void addLayoutData(std::string_view path, Value data) = 0;
    // Drops the decoded objects whose path the regular expression finds a match in; objects
    // still waiting to be decoded stay. Does nothing while deleting is disabled.
    virtual void deleteLayoutsByFilter(std::string_view filter) = 0;

    virtual bool disableDeleteLayout() const = 0;
    virtual void setDisableDeleteLayout(bool disable) = 0;
    virtual bool isReady() const = 0;
    virtual bool initialDataBarrierHit() const = 0;
};

}  // namespace lumi
