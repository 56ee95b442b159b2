#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// Translated texts by bundle name and key. The translation bundles are loaded by the resource
// layer, which installs itself as the source; until then a text is its key, so a message never
// comes out empty.
class Translation {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        // The text of the key in the bundle with the arguments put in; none when unknown.
        virtual std::optional<std::string> translate(std::string_view bundle, std::string_view key,
                                                     const std::vector<std::string>& arguments) const = 0;
    };

    static std::string get(std::string_view bundle, std::string_view key, const std::vector<std::string>& arguments = {});
    // Null puts back the source that answers with the key.
    static void setSource(std::shared_ptr<const ISource> source);
};

}  // namespace lumi
