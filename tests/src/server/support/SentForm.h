#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumi::testing {

// A URL-encoded form body read back: its pairs in order, "+" and %XX decoded.
inline std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view body) {
    auto decode = [](std::string_view text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        const std::size_t amp = body.find('&', start);
        const std::string_view piece = body.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        const std::size_t eq = piece.find('=');
        pairs.emplace_back(decode(piece.substr(0, eq)), eq == std::string_view::npos ? "" : decode(piece.substr(eq + 1)));
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return pairs;
}

// The value of the field in a form body; none when the form lacks it.
inline std::optional<std::string> formField(std::string_view body, std::string_view name) {
    for (auto& [key, value] : decodeForm(body)) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// The names of the form's fields, in order.
inline std::vector<std::string> formNames(std::string_view body) {
    std::vector<std::string> names;
    for (auto& [key, value] : decodeForm(body)) names.push_back(key);
    return names;
}

}  // namespace lumi::testing
