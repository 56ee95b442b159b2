#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lumi {

// When a fake's scripted answer comes: `frames` pumps after the call (at least the next), or
// never, for flows that must cope with an answer that does not come.
struct Timing {
    int frames = 1;
    bool never = false;

    static Timing after(int frames) { return {frames, false}; }
    static Timing neverAnswers() { return {1, true}; }
};

// The answers a test scripted for a fake, per call (an operation's name, or a key such as a
// Graph path), each used once in the order scripted.
template <typename Answer>
class AnswerScript {
public:
    struct Entry {
        Answer answer;
        Timing timing;
    };

    void push(std::string call, Answer answer, Timing timing = {}) {
        entries_[std::move(call)].push_back({std::move(answer), timing});
    }
    // The next answer for the call, or none when the script holds no more.
    std::optional<Entry> take(std::string_view call) {
        auto it = entries_.find(call);
        if (it == entries_.end() || it->second.empty()) return std::nullopt;
        Entry e = std::move(it->second.front());
        it->second.pop_front();
        return e;
    }
    std::size_t remaining(std::string_view call) const {
        auto it = entries_.find(call);
        return it == entries_.end() ? 0 : it->second.size();
    }

private:
    std::map<std::string, std::deque<Entry>, std::less<>> entries_;
};

}  // namespace lumi
