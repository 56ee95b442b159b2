#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumi::devserver {

// What a fault does to a request of its path: wait, then answer with an HTTP status or close
// the connection without answering, or answer "FAIL" with a message without handling the
// request, or spoil the usual answer's body, or make the usual answer (a spin is booked) and
// then hold it until released or close the connection instead of sending it; a wait alone lets
// the request through afterwards.
struct Fault {
    std::string path;      // without the leading "/", as the client's services name it
    int status = 0;        // 0: no status of its own
    int64_t delayMs = 0;   // before anything else
    bool drop = false;     // close the connection without a byte
    int times = -1;        // requests it applies to; -1: all
    bool garble = false;   // the usual answer with every byte of its body changed, same length
    bool truncate = false; // the usual answer's length announced, half its body sent, then closed
    std::optional<std::string> failMessage{};  // {"status": "FAIL", "message": ...}, unhandled
    bool hold = false;         // the usual answer waits until the path is released
    bool dropAnswer = false;   // the usual answer is made, its headers sent, the connection closed before its body

    bool spoilsBody() const { return status == 0 && !drop && (garble || truncate); }
    // Whether the fault acts once the request's body has been read: around the usual handling.
    bool aroundHandler() const { return status == 0 && !drop && (failMessage || hold || dropAnswer); }
};

// The faults tests inject, by flag at start or through the control path while running. One
// lock: the server answers on several threads.
class FaultRules {
public:
    // "PATH=STATUS", "PATH=MS" or "PATH", as the command line gives them; an error text for a
    // malformed one.
    static std::optional<std::string> parseStatus(std::string_view text, Fault& out);
    static std::optional<std::string> parseDelay(std::string_view text, Fault& out);
    // "PATH=MESSAGE" or "PATH=MESSAGE*TIMES": "FAIL" answers with that message.
    static std::optional<std::string> parseFail(std::string_view text, Fault& out);

    void add(Fault fault);
    void clear();
    // The fault that applies to this request, counted as used; none when none does. The
    // latest fault added for a path wins.
    std::optional<Fault> take(std::string_view path);

private:
    std::mutex mutex_;
    std::vector<Fault> faults_;
};

}  // namespace lumi::devserver
