/*
 * Searches the recorded calls by exact name, scanning the list each time; a name that was never
 * called gives zero, null or an empty list.
 */
#include "platform/native/common/NativeCallLog.h"

namespace lumi {

std::size_t NativeCallLog::count(std::string_view name) const {
    std::size_t n = 0;
    for (const NativeCall& c : calls_) n += c.name == name;
    return n;
}

// The pointer leads into the log itself, so a later add or clear can leave it dangling.
const NativeCall* NativeCallLog::last(std::string_view name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

std::vector<NativeCall> NativeCallLog::all(std::string_view name) const {
    std::vector<NativeCall> out;
    for (const NativeCall& c : calls_) {
        if (c.name == name) out.push_back(c);
    }
    return out;
}

std::vector<std::string> NativeCallLog::names() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const NativeCall& c : calls_) out.push_back(c.name);
    return out;
}

}  // namespace lumi
