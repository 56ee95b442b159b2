#pragma once

#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace lumi {

// A condition's symbol pattern: a regular expression in the ECMAScript grammar, case-sensitive,
// searched anywhere in a symbol name. It is compiled when its text changes; a text that does not
// compile is reported once as a client error (naming the condition kind) and matches nothing.
class SEPattern {
public:
    void compile(const std::string& text, std::string_view owner);
    bool valid() const { return regex_.has_value(); }
    bool search(const std::string& name) const { return regex_ && std::regex_search(name, *regex_); }

private:
    std::optional<std::string> source_;
    std::optional<std::regex> regex_;
};

}  // namespace lumi
