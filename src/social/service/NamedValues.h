#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lumi {

// The composition root's named text values, read and written by name, for services that do
// not hold the container.
struct NamedValues {
    std::function<std::optional<std::string>(const std::string& name)> read;
    std::function<void(const std::string& name, const std::string& value)> write;

    // Nothing when no value of that name exists.
    std::optional<std::string> get(const std::string& name) const { return read ? read(name) : std::nullopt; }
    // Binds the value unless one of that name exists already (an earlier source is kept).
    void setUnlessSet(const std::string& name, const std::string& value) const {
        if (write && !get(name)) write(name, value);
    }
};

}  // namespace lumi
