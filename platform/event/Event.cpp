#include "platform/event/Event.h"

#include <functional>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace lumi {
namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The one text of each event type. The set's nodes never move, so the texts' addresses stay
// valid; the set is never destroyed, so events that outlive the program's statics keep theirs.
const std::string* sharedType(std::string_view type) {
    static auto* mutex = new std::mutex;
    static auto* texts = new std::unordered_set<std::string, TextHash, std::equal_to<>>;
    std::lock_guard lock(*mutex);
    auto it = texts->find(type);
    if (it == texts->end()) it = texts->emplace(type).first;
    return &*it;
}

}  // namespace

Event::Event(std::string_view type, bool bubbles, Value data)
    : type_(sharedType(type)), bubbles_(bubbles), data_(std::move(data)) {}

}  // namespace lumi
