#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// Apple hardware identifiers ("iPhone8,1") and the marketing names of their models.
class IOSDeviceTypes {
public:
    // The model name of the identifier; none for one the table does not hold.
    static std::optional<std::string_view> modelName(std::string_view identifier);
    // The number of identifiers in the table.
    static std::size_t size();
};

}  // namespace lumi
