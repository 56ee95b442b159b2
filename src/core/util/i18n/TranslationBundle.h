#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lumi {

class Translation;

// One translation bundle: texts by key, for the player's locale.
class TranslationBundle {
public:
    explicit TranslationBundle(std::string name) : name_(std::move(name)) {}
    virtual ~TranslationBundle() = default;

    const std::string& name() const { return name_; }
    // The text of the key; none when the key is missing or its text is empty.
    virtual std::optional<std::string> getString(std::string_view key) const;
    // Stores the text under the key, replacing any text it had, and gives the key back. The
    // translation that asked is passed for bundles that keep track of their users.
    virtual std::string addObject(std::string_view key, std::string text, const Translation* translation = nullptr);

private:
    std::string name_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace lumi
