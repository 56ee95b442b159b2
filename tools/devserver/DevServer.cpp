/*
 * Runs an HTTP server on loopback that stands in for the game's backend, with test controls under
 * "/_devserver/". load() fills the content, game modules and player store, bind() creates the
 * server and registers its routes, and run() serves until stop(). A request first meets
 * applyFault(); the wrappers built in routes() then log it, lock and find the player where the
 * route asks for that, call the handler, and spoil, drop or hold the answer. Handlers change a
 * DevPlayer, save, and pass a Value to answer(), which picks AMF or JSON. mutex_ guards game
 * state, logMutex_ the log and recorded slot requests, holdMutex_ held answers.
 */
#include "tools/devserver/DevServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <httplib.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/amf3/Amf3Writer.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "tools/devserver/DemoCompetition.h"

namespace lumi::devserver {
namespace {

// Doubles as the Content-Type of AMF answers and as the exact text that answer() looks for in the
// responseEncoding parameter.
constexpr const char* AMF = "application/x-amf";
constexpr const char* JSON = "application/json";
// The server's own figure for the daily wheel: one every 20 hours.
constexpr int64_t PRIZE_WHEEL_RESET_MS = 72'000'000;
constexpr const char* LEVEL_UP_AWARD = "com.vantrelgames.common.LevelUpPendingAward";
constexpr const char* PRIZE_WHEEL_REWARD = "com.vantrelgames.common.data.PrizeWheelPendingReward";
constexpr const char* SUPER_WHEEL_REWARD = "com.vantrelgames.common.data.SuperWheelPendingReward";
// A bought super-wheel spin is listed from the third player-data answer on, as a server that
// books it a little late: the client's search for it retries.
constexpr int SUPER_WHEEL_HELD_ANSWERS = 2;

// Makes a new Object on every call, so a caller may go on adding members through asObject(), as
// playerData() and playerObject() do, without changing another answer.
Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = Object::make();
    for (const auto& [name, value] : members) o->set(name, value);
    return Value(o);
}

// A missing parameter and an empty one both come back as an empty string. Handlers for which the
// two differ, such as profilePicUpload() and the "fail" control, ask has_param() instead.
std::string param(const httplib::Request& req, const char* name) {
    return req.has_param(name) ? req.get_param_value(name) : std::string();
}

// The value of one cookie of the request's "Cookie" headers; empty when absent.
std::string cookie(const httplib::Request& req, std::string_view name) {
    // A request may carry several Cookie headers, and one header may carry several pairs, hence
    // the two loops. The first pair with exactly this name wins.
    const std::size_t count = req.get_header_value_count("Cookie");
    for (std::size_t i = 0; i < count; ++i) {
        const std::string header = req.get_header_value("Cookie", i);
        std::size_t start = 0;
        while (start < header.size()) {
            std::size_t end = header.find(';', start);
            if (end == std::string::npos) end = header.size();
            std::string_view pair(header.data() + start, end - start);
            while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
            // Only the first '=' splits a pair, so a value may contain more of them. In "a=1;
            // sid=x=y" the second pair loses its leading space, splits at index 3 and yields "x=y"
            // for the name "sid".
            const std::size_t eq = pair.find('=');
            if (eq != std::string_view::npos && pair.substr(0, eq) == name) return std::string(pair.substr(eq + 1));
            // Steps over the ';'. After the last pair end equals the header's size, so start
            // passes it and the loop ends.
            start = end + 1;
        }
    }
    return {};
}

// Closes the server's end of the connection that came from this loopback port, so the client
// sees the connection end without a byte of answer. The server library does not hand its
// sockets to handlers; the socket is found among the process's open ones by its peer.
void dropConnection(int serverPort, int remotePort) {
    // Linux lists the process's open descriptors here, one entry per number.
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) return;
    while (const dirent* entry = ::readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        struct stat st;
        // atoi turns "." and ".." into 0, so the test for the standard streams skips those entries
        // too. fstat then weeds out files and the directory handle this loop itself reads through.
        if (fd <= 2 || ::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        sockaddr_in local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || local.sin_family != AF_INET) continue;
        // The listening socket has the same local port but no peer, so getpeername fails for it
        // and it stays open.
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        // shutdown ends the connection but leaves the descriptor open, because the library still
        // owns it and will close it. A close here would free the number for reuse, and the
        // library's later close could then hit an unrelated file.
        if (ntohs(local.sin_port) == serverPort && ntohs(peer.sin_port) == remotePort) ::shutdown(fd, SHUT_RDWR);
    }
    ::closedir(fds);
}

// Removes one leading slash. Fault lookups, recorded slot requests and hold counters all use this
// form, "slots/dospin" and not "/slots/dospin".
std::string withoutSlash(const std::string& path) { return path.empty() || path[0] != '/' ? path : path.substr(1); }

// A test control taken from another machine is refused with 403.
bool fromLoopback(const httplib::Request& req, httplib::Response& res) {
    // The address is compared as text, so only these two spellings pass. On false the 403 answer
    // is already filled in, and the caller has to return without touching it.
    if (req.remote_addr == "127.0.0.1" || req.remote_addr == "::1") return true;
    res.status = 403;
    res.set_content("test controls are taken from the loopback address only", "text/plain");
    return false;
}

SlotGames::Params paramsOf(const httplib::Request& req) {
    SlotGames::Params params;
    for (const auto& [name, value] : req.params) params.emplace(name, value);
    return params;
}

// Reads a comma-separated list of whole numbers: "3,7,12" gives 3, 7, 12. An empty text gives no
// stops, a trailing comma adds none, and an empty or non-numeric item in the middle counts as 0.
std::vector<int32_t> stopsOf(const std::string& text) {
    std::vector<int32_t> stops;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        stops.push_back(std::atoi(text.substr(start, comma - start).c_str()));
        start = comma + 1;
    }
    return stops;
}

// The demo settings the client starts with; saved settings replace them.
Value defaultSettings() {
    // playerObject() sends these while the player has no saved settings that parse to an object.
    // Saved settings replace the whole set; single keys are not merged in.
    return object({{"soundVolume", 0.6},
                   {"musicVolume", 0.6},
                   {"keyboardEnabled", true},
                   {"tableInvitesEnabled", true},
                   {"botsEnabled", true},
                   {"privateProfile", false},
                   {"highVisDeck", false},
                   {"showPopups", true},
                   {"seenHelp", Value(Array::make())}});
}

// Whether the request this thread handles has its line yet.
thread_local bool requestLogged = false;
// The fault that acts on the answer this thread is making: around its handling or on its body.
thread_local std::optional<Fault> bodyFault;
// What the handler adds to the request's log line.
thread_local std::string logNote;

// Garbles the body (every byte changed, the length kept) or sends half of it under the whole
// length, then closes the connection; what the log line adds.
std::string spoilBody(httplib::Response& res, const Fault& fault) {
    // Garbling is tested first, so a fault that also asks for truncation sends the whole length,
    // garbled. XOR with a non-zero constant changes every byte: '{' (0x7B) becomes 0xDE.
    if (fault.garble) {
        for (char& c : res.body) c = static_cast<char>(c ^ 0xA5);
        return " (garbled)";
    }
    // The library calls the content provider after this function has returned, so the body has to
    // outlive it. The shared pointer keeps it alive and lets the lambda be copied into a
    // std::function.
    auto body = std::make_shared<std::string>(std::move(res.body));
    res.body.clear();
    const std::string type = res.get_header_value("Content-Type");
    // set_content_provider adds the type itself, and the header map can hold one name twice, so
    // the old entry goes first.
    res.headers.erase("Content-Type");
    // A body of 101 bytes is announced as 101 while only 50 are sent. The provider writes 50 from
    // offset 0 and returns false when it is asked again at offset 50.
    const std::size_t sent = body->size() / 2;
    res.set_content_provider(body->size(), type, [body, sent](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        // Returning false ends the answer there: the server closes the connection.
        if (offset >= sent) return false;
        // The library may ask for everything that remains, so the write is capped at the end of
        // the first half.
        sink.write(body->data() + offset, std::min(length, sent - offset));
        return true;
    });
    return " (cut short)";
}

// Announces the answer's whole length, then closes the connection before a byte of its body.
void cutBeforeBody(httplib::Response& res) {
    // At least 1, because an announced length of 0 would make an answer without a body complete,
    // and the client would see no cut at all.
    const std::size_t length = std::max<std::size_t>(res.body.size(), 1);
    const std::string type = res.get_header_value("Content-Type");
    res.body.clear();
    res.headers.erase("Content-Type");
    res.set_content_provider(length, type, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

// Whether the request asks every cache for a fresh copy.
bool asksFresh(const httplib::Request& req) {
    // Looks for the word anywhere in the header, so "max-age=0, no-cache" counts too. The result
    // only marks the log line.
    return req.get_header_value("Cache-Control").find("no-cache") != std::string::npos;
}

// The file under root that a relative path names; none for a path that would leave root or
// names no regular file.
std::optional<std::filesystem::path> fileUnder(const std::filesystem::path& root, std::string_view relative) {
    // Checks the path piece by piece before it touches the disk. "Img/a.png" becomes
    // root/Img/a.png, while "../x", "/x" and "a//b" yield nothing, since each has a ".." or an
    // empty segment.
    if (relative.empty()) return std::nullopt;
    std::filesystem::path path = root;
    std::size_t start = 0;
    // The loop also runs when start equals the size, so a trailing slash produces an empty last
    // segment and the path is refused.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        path /= std::string(segment);
        start = end + 1;
    }
    // With an error code passed in, a missing or unreadable path simply counts as no file instead
    // of throwing out of the handler.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

}  // namespace

// players_ is built from settings_.stateFile and not from the parameter, which has been moved from
// by then. Its starting chips of 0 are a placeholder: load() replaces the whole store once the
// content's figure is known.
DevServer::DevServer(DevServerSettings settings)
    : settings_(std::move(settings)), players_(settings_.stateFile, 0), random_(std::random_device{}()) {
    // Without a clock from the caller the wall clock is used, in milliseconds since the epoch, the
    // same scale as the players' claim and login times.
    if (!settings_.now) {
        settings_.now = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    // logLine() calls the function without testing it, and calling an empty std::function throws,
    // so a silent one takes its place.
    if (!settings_.log) settings_.log = [](const std::string&) {};
    newContext();
}

// stop() asks for the end but does not wait for run() to return. A thread inside run() has to be
// joined before the object is destroyed, since the server goes with its members.
DevServer::~DevServer() { stop(); }

// Returns the text of the first failure, or nothing on success. It takes no lock, so it has to
// finish before run() serves requests. The order counts: the demo machine is read from the loaded
// slots, and the player store needs the content's starting chips.
std::optional<std::string> DevServer::load() {
    if (auto error = DevContent::load(settings_.contentDir, settings_.assetsDir, content_)) return error;
    if (auto error = slots_.load(settings_.contentDir)) return error;
    if (auto error = store_.load(settings_.contentDir)) return error;
    if (settings_.slotSeed) slots_.seed(*settings_.slotSeed);
    // The first machine in the container's order becomes the challenges' demo machine. Without the
    // test, reading begin() of an empty container would be undefined.
    if (!slots_.machines().empty()) challenges_.setDemoSpecId(slots_.machines().begin()->first);
    challenges_.setEnabled(settings_.dailyChallenges);
    challenges_.setSuperChallenge(settings_.superChallenge);
    if (auto error = cardTables_.load(settings_.contentDir)) return error;
    if (auto error = videoPoker_.load(settings_.contentDir)) return error;
    // Replaces the constructor's placeholder store before load() reads the saved players, so the
    // content's starting chips belong to the store that is kept.
    players_ = PlayerStore(settings_.stateFile, content_.startingChips);
    return players_.load();
}

// Gives the server a new identity, as if it had been reopened; sessions stay valid. The serial
// keeps ids distinct even if the random parts match: serial 3 and a token starting "9f3c01ab" give
// "ctx3-9f3c01ab". It locks mutex_ itself, so the caller must not hold it.
std::string DevServer::newContext() {
    std::lock_guard lock(mutex_);
    contextId_ = "ctx" + std::to_string(++contextSerial_) + "-" + token().substr(0, 8);
    return contextId_;
}

// Returns 32 hex digits from two draws of 16 digits each. The lowest four bits come first, so a
// draw ending in 0x1F starts with "f1". random_ is shared, so callers hold mutex_.
std::string DevServer::token() {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 2; ++i) {
        uint64_t bits = random_();
        for (int j = 0; j < 16; ++j, bits >>= 4) out += digits[bits & 15];
    }
    return out;
}

// Returns the port, or -1 when binding fails. Port 0 lets the system choose a free one. Routes are
// registered here, before run() starts to listen, and port_ is kept for the upload address and for
// finding a connection to drop.
int DevServer::bind(int port) {
    server_ = std::make_unique<httplib::Server>();
    routes();
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    return port_;
}

void DevServer::run() {
    // The state is set before the stop request is read, and stop() does the reverse, so that
    // either run() sees the request or stop() sees it serving and waits to stop it.
    runState_ = 1;
    if (server_ && !stopRequested_) server_->listen_after_bind();
    // Frees a stop() that waits in its loop: if listening failed or was never begun, is_running()
    // stays false and only this value ends the wait.
    runState_ = 2;
}

// May be called before bind(), from another thread, or more than once; the destructor calls it
// again. The request is stored before runState_ is read, the mirror image of the order in run().
void DevServer::stop() {
    stopRequested_ = true;
    {
        // Held answers go out, so that the server's threads can end.
        std::lock_guard lock(holdMutex_);
        // Set under holdMutex_, so that a thread in holdAnswer() cannot test its condition, miss
        // the change and then sleep through the notification.
        holdsEnded_ = true;
    }
    holdChanged_.notify_all();
    if (!server_) return;
    // A stop before the server listens would be lost, and run() would answer for ever.
    while (runState_ == 1 && !server_->is_running()) std::this_thread::yield();
    server_->stop();
}

// A failed save is only reported on stderr. The change stays in memory, the request is still
// answered as a success, and the next save writes the state again.
void DevServer::saveState() {
    if (auto error = players_.save()) std::fprintf(stderr, "devserver: %s\n", error->c_str());
}

// Writes one line such as "POST /user/login 200" or "GET /latest_version no-cache 200". The mark
// tells the error handler that this request has its line. The log function runs with logMutex_
// held, so lines do not mix.
void DevServer::logLine(const httplib::Request& req, const std::string& outcome) {
    requestLogged = true;
    std::lock_guard lock(logMutex_);
    settings_.log(req.method + " " + req.path + (asksFresh(req) ? " no-cache " : " ") + outcome);
}

void DevServer::routes() {
    httplib::Server& s = *server_;
    // Lines are written as the requests are handled, before their answers go out, so the log
    // keeps the order in which the client sent them.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The library's threads handle many requests in turn, so the per-thread values are cleared
        // first. Otherwise a note or fault of the previous request would show up in this one.
        requestLogged = false;
        bodyFault.reset();
        logNote.clear();
        // Handled means the answer is complete and no route is tried. Unhandled lets the request
        // go on to its route, possibly with bodyFault set.
        return applyFault(req, res) ? httplib::Server::HandlerResponse::Handled
                                    : httplib::Server::HandlerResponse::Unhandled;
    });
    // The library also comes here for error statuses that handlers set themselves, such as a 401.
    // Those are logged already, and the mark keeps them from getting a second line.
    s.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& req, httplib::Response& res) {
        // A path no route takes, or a request the library refused.
        if (!requestLogged) logLine(req, std::to_string(res.status) + (res.status == 404 ? " (no such path)" : ""));
        return httplib::Server::HandlerResponse::Unhandled;
    }));

    // Wraps a handler in the steps that routes share: record a slot request, answer an injected
    // FAIL, run the handler, spoil or drop the answer, log, and hold. It does not take mutex_;
    // locked and withSession add that inside it.
    auto logged = [this](std::function<void(const httplib::Request&, httplib::Response&)> handler) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            const std::string path = withoutSlash(req.path);
            if (path.rfind("slots/", 0) == 0) {
                std::lock_guard lock(logMutex_);
                // Recorded before the handler runs, so requests that are refused, failed on
                // purpose or dropped are listed as well. Once 100'000 are kept, further ones are
                // not recorded.
                if (slotRequests_.size() < 100'000) slotRequests_.push_back({path, param(req, "requestId"), param(req, "free") == "true"});
            }
            // The injected FAIL replaces the handler, so nothing is booked. It still passes
            // through answer() and so carries the context id and the encoding the client asked
            // for.
            if (bodyFault && bodyFault->failMessage) {
                {
                    // answer() reads contextId_, which newContext() changes under this mutex. The
                    // inner scope releases it before the log line is written.
                    std::lock_guard lock(mutex_);
                    answer(req, res, object({{"status", "FAIL"}, {"message", *bodyFault->failMessage}}));
                }
                logLine(req, "200 (injected FAIL " + *bodyFault->failMessage + ")");
                return;
            }
            handler(req, res);
            const std::string note = logNote.empty() ? std::string() : " (" + logNote + ")";
            // The handler has run by now, so chips and bookings have changed although the client
            // gets no body. That leaves the client with a request whose outcome it cannot know.
            if (bodyFault && bodyFault->dropAnswer) {
                // The status and headers go, then the connection closes before the body: a
                // client cannot take it for a connection that died unused and send it again.
                cutBeforeBody(res);
                logLine(req, "dropped after handling" + note);
                return;
            }
            const std::string spoiled = bodyFault && bodyFault->spoilsBody() ? spoilBody(res, *bodyFault) : std::string();
            // A status of -1 means that the handler set none, and the library then sends 200.
            logLine(req, std::to_string(res.status == -1 ? 200 : res.status) + note + spoiled);
            // The wait comes last, when the handler has returned and its lock on mutex_ is gone.
            // Other requests are served while this answer is held, and its log line is already
            // out.
            if (bodyFault && bodyFault->hold) holdAnswer(path);
        };
    };
    // For handlers that need the shared state but no player. The lock covers the handler alone,
    // not the logging, spoiling or holding around it.
    auto locked = [this, logged](void (DevServer::*handler)(const httplib::Request&, httplib::Response&)) {
        return logged([this, handler](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            (this->*handler)(req, res);
        });
    };
    // Adds the session check to the lock. Without a signed-in player the handler is not called,
    // and the 401 from sessionPlayer() is the answer. The player pointer is used only while mutex_
    // is held.
    auto withSession = [this, logged](void (DevServer::*handler)(const httplib::Request&, httplib::Response&, DevPlayer&)) {
        return logged([this, handler](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            if (DevPlayer* player = sessionPlayer(req, res)) (this->*handler)(req, res, *player);
        });
    };

    s.Get("/mobileversion", locked(&DevServer::mobileVersion));
    s.Get("/latest_version", locked(&DevServer::latestVersion));
    s.Post("/user/requestcreate", locked(&DevServer::requestCreate));
    s.Post("/user/createguest2", locked(&DevServer::createGuest));
    s.Post("/user/requestotl", locked(&DevServer::requestOtl));
    s.Post("/user/login", locked(&DevServer::login));
    s.Post("/common/playerData", withSession(&DevServer::playerData));
    s.Post("/common/claimFreeChips", withSession(&DevServer::claimFreeChips));
    s.Post("/common/updatePromotions", withSession(&DevServer::updatePromotions));
    s.Post("/common/confirmGooglePlayPurchase", withSession(&DevServer::confirmPurchase));
    // Wrapped in logged alone because storeControl() locks mutex_ itself; locked would take the
    // mutex a second time on the same thread. The other "/_devserver/" routes follow the same
    // pattern.
    s.Post("/_devserver/store", logged([this](const httplib::Request& req, httplib::Response& res) { storeControl(req, res); }));
    s.Post("/common/claimRewardTicket", withSession(&DevServer::claimRewardTicket));
    s.Post("/common/enterSweepstakes", withSession(&DevServer::enterSweepstakes));
    s.Post("/common/saveSettings", withSession(&DevServer::saveSettings));
    s.Post("/common/setSessionSource", withSession(&DevServer::setSessionSource));
    s.Post("/common/setAppRatingPromptElligibility", withSession(&DevServer::setAppRatingPromptElligibility));
    s.Post("/fcmtokens/", withSession(&DevServer::reportPushToken));
    s.Post("/common/acceptReward", withSession(&DevServer::acceptReward));
    s.Post("/common/checkChallengeProgress", withSession(&DevServer::checkChallengeProgress));
    s.Post("/common/dailyPrizeWheel", withSession(&DevServer::dailyPrizeWheel));
    s.Post("/common/rejectReward", withSession(&DevServer::rejectReward));
    // One handler serves all these paths and branches on req.path. A path added here without a
    // branch of its own gets the plain OK answer.
    for (const char* path : {"/common/buildRequest", "/common/sentRequest", "/common/requestSent", "/common/buildFeed",
                             "/common/feedSent", "/common/ogSent"}) {
        s.Post(path, withSession(&DevServer::socialRequest));
    }
    for (const char* path : {"/common/acceptRequest", "/common/getViralTrackingRecords", "/common/getViralRequests"}) {
        s.Post(path, withSession(&DevServer::viralRequest));
    }
    s.Post("/_devserver/reward", logged([this](const httplib::Request& req, httplib::Response& res) { rewardControl(req, res); }));
    s.Post("/common/stats", logged([this](const httplib::Request& req, httplib::Response& res) {
        answer(req, res, object({{"status", "OK"}}));
    }));
    s.Post("/common/reportError", logged([](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"OK"})", JSON);
    }));
    s.Post("/time", logged([this](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::to_string(now()), "text/plain");
    }));
    s.Post("/getImageUploadCredentials", withSession(&DevServer::imageUploadCredentials));
    s.Post("/profilepic/upload", withSession(&DevServer::profilePicUpload));
    // This route reads its body itself and is not wrapped in logged, so it writes its own log
    // lines. Faults that act on a body or around a handler have no effect here, while a delay, a
    // drop or a status does, since applyFault() carries those out.
    s.Post(std::string("/") + BUCKET_PATH,
           [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
               BucketUpload form;
               // The library's form reader hands over every part, then reports a failure (and
               // sets 400) for a form whose closing boundary has no line break after it, which
               // the form allows and the client sends. The parts decide instead; a cut form
               // shows as a file part that is no whole JPEG.
               reader(
                   [&form](const httplib::MultipartFormData& header) {
                       form.parts.push_back({header.name, header.filename, header.content_type, {}});
                       return true;
                   },
                   [&form](const char* data, std::size_t length) {
                       // A part's content may arrive in several chunks, each appended to the part
                       // whose header came last. The test keeps back() from being called before
                       // any header has arrived.
                       if (!form.parts.empty()) form.parts.back().content.append(data, length);
                       return true;
                   });
               std::optional<std::string> problem;
               {
                   // The lock is taken once the whole form has been read, so a slow upload does
                   // not block other requests.
                   std::lock_guard lock(mutex_);
                   problem = bucketForm(std::move(form));
               }
               if (problem) {
                   res.status = 400;
                   res.set_content(*problem, "text/plain");
                   logLine(req, "400 (" + *problem + ")");
                   return;
               }
               // 204 without a body is what an S3 form upload answers by default.
               res.status = 204;
               logLine(req, "204");
           });
    s.Post("/slots/sit", withSession(&DevServer::slotsSit));
    s.Post("/slots/sitAtTournament", withSession(&DevServer::slotsSitAtTournament));
    s.Post("/slots/dospin", withSession(&DevServer::slotsSpin));
    s.Post("/slots/get", withSession(&DevServer::slotsGet));
    s.Post("/slots/keepalive", withSession(&DevServer::slotsKeepAlive));
    s.Post("/slots/leave", withSession(&DevServer::slotsLeave));
    s.Post("/slots/progressives", withSession(&DevServer::slotsProgressives));
    s.Post("/slots/competition/get", withSession(&DevServer::slotsCompetition));
    for (const char* path : {"/bj/sit", "/table/get", "/bj/bet", "/bj/hit", "/bj/stand", "/bj/doubledown",
                             "/bj/readyForNextRound", "/bj/leave", "/videopoker/sit", "/videopoker/deal",
                             "/videopoker/draw", "/videopoker/leave"}) {
        s.Post(path, withSession(&DevServer::cardGame));
    }
    s.Post("/slots/tournaments/available", withSession(&DevServer::slotsTournaments));
    s.Post("/slots/tournaments/current", withSession(&DevServer::slotsTournaments));
    s.Post("/common/checkPlayerEvents", withSession(&DevServer::checkPlayerEvents));
    s.Get(R"(/assets/.*)", locked(&DevServer::asset));
    // The group in the pattern becomes req.matches[1], the name control() branches on, so a new
    // control needs both an alternative here and a branch there.
    s.Post(R"(/_devserver/(fault|clear|context|release|stops))", logged([this](const httplib::Request& req, httplib::Response& res) {
        control(req, res);
    }));
    s.Post(R"(/_devserver/(bot/sit|bot/spin|bot/leave|standUp|tournament|script|progressive/won))",
           logged([this](const httplib::Request& req, httplib::Response& res) { slotControl(req, res); }));
    s.Post("/_devserver/player",
           logged([this](const httplib::Request& req, httplib::Response& res) { playerControl(req, res); }));
    s.Post("/_devserver/lobby",
           logged([this](const httplib::Request& req, httplib::Response& res) { lobbyControl(req, res); }));
    s.Post("/_devserver/competition",
           logged([this](const httplib::Request& req, httplib::Response& res) { competitionControl(req, res); }));
}

// Returns true when the request has been dealt with and no route may see it. A false result can
// still leave bodyFault set for the wrapper in routes() to carry out.
bool DevServer::applyFault(const httplib::Request& req, httplib::Response& res) {
    const std::string path = withoutSlash(req.path);
    // Controls are exempt from faults, so "/_devserver/clear" still works when a fault would match
    // every game path.
    if (path.rfind(CONTROL_PREFIX, 0) == 0) return false;
    const std::optional<Fault> fault = faults_.take(path);
    if (!fault) return false;
    // The delay comes first and combines with whatever else the fault does. No mutex is held, so
    // other requests go on meanwhile. A fault with only a delay falls through to the usual answer,
    // just later.
    if (fault->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
    // These kinds take precedence over a drop or a status: a fault with both garble and status 500
    // garbles the usual answer and does not send the 500.
    if (fault->spoilsBody() || fault->aroundHandler()) {
        // The usual answer is made first (unless the fault answers instead), then spoiled,
        // dropped or held before it goes out.
        bodyFault = fault;
        return false;
    }
    if (fault->drop) {
        logLine(req, "dropped");
        dropConnection(port_, req.remote_port);
        return true;
    }
    // 0 stands for no status, which is what control() stores when the parameter is missing.
    if (fault->status == 0) return false;
    res.status = fault->status;
    res.set_content("<html><body>" + std::to_string(fault->status) + "</body></html>", "text/html");
    // The request's body stays unread, so the connection cannot carry another request.
    if (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0") {
        res.set_header("Connection", "close");
    }
    logLine(req, std::to_string(fault->status) + " (injected)");
    return true;
}

void DevServer::answer(const httplib::Request& req, httplib::Response& res, const Value& value) {
    // Every envelope names the server context, as a real server's does: a client that logged
    // in under another one learns from any answer that the server was reopened.
    if (const auto envelope = value.asObject(); envelope && !contextId_.empty() && !envelope->has("contextId")) {
        // The id is written into the value's own object. An envelope that already names a context
        // keeps it, and a value that is no object goes out as it is.
        envelope->set("contextId", Value(contextId_));
    }
    // AMF is sent only when the request names it exactly; a missing or different value gets JSON.
    if (param(req, "responseEncoding") == AMF) {
        const Amf3WriteResult written = Amf3Writer().write(value);
        res.set_content(std::string(written.bytes.begin(), written.bytes.end()), AMF);
    } else {
        res.set_content(json::write(value), JSON);
    }
}

void DevServer::mobileVersion(const httplib::Request& req, httplib::Response& res) {
    answer(req, res,
           object({{"status", "OK"}, {"version", content_.version}, {"staticDataVersion", content_.staticDataVersion}}));
}

void DevServer::latestVersion(const httplib::Request& req, httplib::Response& res) {
    answer(req, res, object({{"status", "OK"}, {"staticDataVersion", content_.staticDataVersion}}));
}

void DevServer::requestCreate(const httplib::Request&, httplib::Response& res) {
    const std::string created = token();
    // A client that asks and never creates leaves its token; keep the store bounded.
    if (creationTokens_.size() >= 1000) creationTokens_.clear();
    // Added after the size check, so the new token survives a clearing. Tokens handed out earlier
    // are then unknown to createGuest(), and their clients have to ask for another.
    creationTokens_.insert(created);
    res.set_content(created, "text/plain");
}

void DevServer::createGuest(const httplib::Request& req, httplib::Response& res) {
    const auto used = creationTokens_.find(param(req, "createToken"));
    if (used == creationTokens_.end()) {
        res.set_content(R"({"status":"FAIL","message":"Unknown creation token"})", JSON);
        return;
    }
    // The token is spent before the device id is checked, so a request without a device id uses it
    // up too and the client needs a new one.
    creationTokens_.erase(used);
    const std::string device = param(req, "vtgDevice");
    if (device.empty()) {
        res.set_content(R"({"status":"FAIL","message":"A guest needs a device id"})", JSON);
        return;
    }
    DevPlayer& player = players_.guestForDevice(device, now());
    const std::string firstName = param(req, "firstName");
    if (!firstName.empty()) player.firstName = firstName;
    // The acquisition source the new account came with, for the log.
    if (!param(req, "kxSrc").empty()) logNote = "kxSrc=" + param(req, "kxSrc");
    // loginAnswer() saves the state, which also covers the name set above, so there is no separate
    // save here.
    loginAnswer(res, player);
}

// Gives a signed-in client a one-time token with which login() accepts the same account. It checks
// the session itself; when that fails the 401 is already in the answer.
void DevServer::requestOtl(const httplib::Request& req, httplib::Response& res) {
    DevPlayer* player = sessionPlayer(req, res);
    if (!player) return;
    const std::string otl = token();
    // One live token per account: a new one replaces the last.
    for (auto it = loginTokens_.begin(); it != loginTokens_.end();) {
        // erase returns the following element, so the loop header must not advance the iterator as
        // well.
        it = it->second == player->userId ? loginTokens_.erase(it) : std::next(it);
    }
    loginTokens_[otl] = player->userId;
    res.set_content(otl, "text/plain");
}

// Accepts either a social login, with both authToken and facebookId present, or an account id
// together with the one-time token issued for that account. The social form is tested first and
// leaves a token sent along with it unspent.
void DevServer::login(const httplib::Request& req, httplib::Response& res) {
    const std::string vantId = param(req, "vantId");
    const auto otl = loginTokens_.find(param(req, "vantOtl"));
    const std::string facebookId = param(req, "facebookId");
    DevPlayer* player = nullptr;
    if (!param(req, "authToken").empty() && !facebookId.empty()) {
        // The social login: there is no network to ask about the token on loopback, so any
        // token is taken; neither it nor the form reaches the request log.
        player = &players_.forFacebookId(facebookId, now());
    } else if (!vantId.empty() && otl != loginTokens_.end() && otl->second == vantId) {
        // Erased as soon as it is used, so repeating the same login is refused. A token sent with
        // another account's id does not get here and stays valid for its own account.
        loginTokens_.erase(otl);
        player = players_.find(vantId);
    }
    if (!player) {
        // An id alone, a token of another account or one already used: no login.
        res.set_content(R"({"status":"FAIL","message":"Login refused"})", JSON);
        return;
    }
    loginAnswer(res, *player);
}

// Completes every kind of login: updates the player, opens a session, saves and answers. It writes
// JSON directly instead of calling answer(), so it has to put the context id in by hand.
void DevServer::loginAnswer(httplib::Response& res, DevPlayer& player) {
    const int64_t started = now();
    player.lastLoginMs = started;
    // Counted before playerObject() runs below. On the first login the count is then 1, which
    // still qualifies for the first-time machine; the second login makes it 2 and the lobby opens.
    ++player.logins;
    const std::string session = token();
    // Adds a session without ending older ones, so a player may be signed in through several
    // cookies at once.
    sessions_[session] = player.userId;
    saveState();
    res.set_header("Set-Cookie", std::string(SESSION_COOKIE) + "=" + session + "; Path=/; HttpOnly");
    res.set_content(json::write(object({{"status", "OK"},
                                        {"contextId", contextId_},
                                        {"userId", player.userId},
                                        {"sessionStartTime", Value(started)},
                                        {"tags", Value(Array::make())},
                                        {"player", playerObject(player)}})),
                    JSON);
}

// Returns the cookie's player, or null with a 401 already filled in. A missing cookie is looked up
// as an empty name, which matches nothing because session tokens are 32 characters long.
DevPlayer* DevServer::sessionPlayer(const httplib::Request& req, httplib::Response& res) {
    const auto session = sessions_.find(cookie(req, SESSION_COOKIE));
    DevPlayer* player = session == sessions_.end() ? nullptr : players_.find(session->second);
    if (!player) {
        res.status = 401;
        res.set_content(R"({"status":"FAIL","message":"Not signed in"})", JSON);
    }
    return player;
}

// Builds the player as the client reads it, from the record and the inbox at this moment. Handlers
// that change the player call it after the change, so that the answer shows the new balance.
Value DevServer::playerObject(const DevPlayer& p) const {
    // The settings are stored as the text the client sent and parsed again for each answer. Text
    // that does not parse to an object is replaced by the defaults.
    const json::ParseResult saved = p.settings.empty() ? json::ParseResult{} : json::parse(p.settings);
    const Value settings = saved.ok() && saved.value.asObject() ? saved.value : defaultSettings();
    const Value currentLogin = object({{"time", Value(p.lastLoginMs)}, {"platform", "ANDROID"}, {"ipAddress", "127.0.0.1"}});
    Value identity = object({{"userId", p.userId},
                                   {"firstName", p.firstName},
                                   {"fullName", p.firstName},
                                   {"network", "VANTREL_GAMES"},
                                   {"platform", "ANDROID"},
                                   {"lastLogin", Value(p.lastLoginMs)},
                                   {"currentLogin", currentLogin}});
    if (!p.profileUrl.empty()) identity.asObject()->set("imageUrl", Value(p.profileUrl));
    // A player who has not spun the daily wheel is reported with the creation time as the last
    // spin. dailyPrizeWheel() measures from the same moment, so client and server agree on when
    // the wheel is due.
    auto player = object({{"xp", p.xp},
                          {"chips", p.chips},
                          {"identity", identity},
                          {"settings", settings},
                          {"lastSpecPlays", Value(Object::make())},
                          {"pendingRewards", inbox_.pendingRewards(p.userId)},
                          {"elligibleForRatingPrompt", p.elligibleForRatingPrompt},
                          {"bigWins", p.bigWins},
                          {"lastPrizeWheelReward", Value(p.lastPrizeWheelMs ? p.lastPrizeWheelMs : p.createdMs)},
                          {"slotsPlayer", Value(Object::make())}});
    // Through its first session a player is a first-time player, whose first screen is the
    // content's first-time machine; from the next login on the client opens the lobby.
    if (settings_.firstTimeMachine && content_.ftueSlotId && p.logins <= 1) {
        player.asObject()->set("ftue", Value(true));
        player.asObject()->set("ftueSlotID", Value(*content_.ftueSlotId));
    }
    // A time of 0 means that free chips were not claimed yet, and both members are then left out
    // instead of being sent as 0.
    if (p.lastFreeChipsClaimMs > 0) {
        player.asObject()->set("lastFreeChipsClaim", Value(p.lastFreeChipsClaimMs));
        player.asObject()->set("lastFreeChipsClaimAmount", Value(p.lastFreeChipsClaimAmount));
    }
    return player;
}

void DevServer::playerData(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    Value body = object({{"status", "OK"},
                         {"player", playerObject(player)},
                         {"activePromotions", store_.activePromotions(player.userId)},
                         {"playerBank", store_.bank(player.userId)}});
    if (auto lobby = lobbyOverrides_.take(player.userId)) body.asObject()->set("lobbyData", std::move(*lobby));
    // Counted after playerObject() has listed the inbox, so this answer cannot release a reward
    // into itself. A reward held for 2 answers is absent from the first and second and listed in
    // the third.
    inbox_.playerDataAnswered(player.userId);
    answer(req, res, body);
}

void DevServer::updatePromotions(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    DemoStore::Fields fields;
    for (const char* name : {"promotionTrigger", "promotionSeen", "promotionPurchased", "promotionData"}) {
        // Only fields the client really sent are recorded, so a report keeps the difference
        // between an absent field and an empty one.
        if (req.has_param(name)) fields[name] = param(req, name);
    }
    logNote = "trigger=" + param(req, "promotionTrigger");
    store_.report(player.userId, std::move(fields));
    answer(req, res, object({{"status", "OK"}, {"activePromotions", store_.activePromotions(player.userId)}}));
}

void DevServer::confirmPurchase(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    std::string pem;
    // The key file is read anew for every purchase, so replacing it takes effect without a
    // restart.
    if (settings_.billingKeyFile) {
        std::ifstream in(*settings_.billingKeyFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        pem = text.str();
    }
    DemoStore::Confirmed confirmed =
        store_.confirm(player.userId, param(req, "productId"), param(req, "json"), param(req, "signature"), pem);
    if (confirmed.chips > 0) {
        player.chips += confirmed.chips;
        saveState();
    }
    // Runs before the note is copied to the log, because grantSuperWheelSpin() appends the wedge,
    // or the lack of a wheel, to the same string.
    if (confirmed.currency == "SUPER_WHEEL") grantSuperWheelSpin(player, confirmed.note);
    logNote = confirmed.note;
    answer(req, res, confirmed.answer);
}

// Puts a super-wheel reward in the inbox; the chips are booked when the client claims it. The stop
// follows from the player's spin count: with 8 wedges the spins land on 5, 0, 3, 6 and so on,
// which makes test runs predictable.
void DevServer::grantSuperWheelSpin(DevPlayer& player, std::string& note) {
    const auto& wedges = content_.superWheelValues;
    // Also protects the remainder below, which is undefined for a wheel with no wedges.
    if (wedges.empty()) {
        note += ", no super wheel";
        return;
    }
    // The first spin stops on wedge 5, each later one three wedges on.
    const auto wedge = static_cast<std::size_t>(5 + 3 * std::max(0, player.superWheelSpins)) % wedges.size();
    RewardInbox::Reward reward;
    reward.rewardType = SUPER_WHEEL_REWARD;
    reward.createdMs = now();
    // The amount and the wedgeIndex sent below come from the same index. If they differed, the
    // client would show the wheel stopping on one value and be paid another.
    reward.chips = wedges[wedge];
    reward.heldAnswers = SUPER_WHEEL_HELD_ANSWERS;
    auto wedgeList = Array::make();
    for (double v : wedges) wedgeList->push(Value(v));
    reward.fields = object({{"wedgeValues", Value(wedgeList)}, {"wedgeIndex", Value(static_cast<int32_t>(wedge))}});
    inbox_.add(player.userId, std::move(reward));
    ++player.superWheelSpins;
    saveState();
    note += ", super wheel wedge=" + std::to_string(wedge);
}

// Chooses how store_ answers purchase confirmations from now on, until another mode is set. An
// unknown mode gets a 400 and leaves the current one in place.
void DevServer::storeControl(const httplib::Request& req, httplib::Response& res) {
    if (!fromLoopback(req, res)) return;
    const std::string mode = param(req, "confirm");
    std::lock_guard lock(mutex_);
    if (mode == "normal") {
        store_.setConfirm(DemoStore::Confirm::Normal);
    } else if (mode == "failWithoutList") {
        store_.setConfirm(DemoStore::Confirm::FailWithoutList);
    } else if (mode == "okWithoutList") {
        store_.setConfirm(DemoStore::Confirm::OkWithoutList);
    } else {
        res.status = 400;
        res.set_content("confirm is normal, failWithoutList or okWithoutList", "text/plain");
        return;
    }
    res.set_content("{}", JSON);
}

// Returns a copy made under the lock, so a caller on another thread can read it while requests go
// on. bucketUploads() and slotRequests() work the same way.
std::vector<DemoStore::PromotionReport> DevServer::promotionReports() {
    std::lock_guard lock(mutex_);
    return store_.reports();
}

void DevServer::claimFreeChips(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    const int64_t t = now();
    const auto interval = static_cast<int64_t>(content_.chipDripMinutes * 60'000);
    // A last claim of 0 means never, so a first claim is granted at once. Later ones are refused
    // until the full interval has passed; with 60 minutes, a claim exactly 3'600'000 ms after the
    // last succeeds.
    if (player.lastFreeChipsClaimMs > 0 && t - player.lastFreeChipsClaimMs < interval) {
        answer(req, res, object({{"status", "FAIL"}, {"message", "Free chips are not ready yet"}}));
        return;
    }
    player.chips += content_.hourlyChips;
    player.lastFreeChipsClaimMs = t;
    player.lastFreeChipsClaimAmount = content_.hourlyChips;
    saveState();
    answer(req, res, object({{"status", "OK"}, {"player", playerObject(player)}}));
}

// Claims rewards from the inbox. The inbox decides which claims count and adds up their chips,
// while the balance is changed and saved here.
void DevServer::acceptReward(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    // The answer is a bare list of results, not the envelope.
    RewardInbox::Claimed claimed = inbox_.accept(player.userId, param(req, "pendindRewardClaims"));
    if (claimed.chips > 0) {
        player.chips += claimed.chips;
        saveState();
    }
    std::string results;
    if (const auto list = claimed.answer.asArray()) {
        // Joins the results for the log, so two granted claims show as "results=SUCCESS,SUCCESS".
        // An entry without a text result leaves an empty place between the commas.
        for (std::size_t i = 0; i < list->size(); ++i) {
            results += (i ? "," : "") + std::string(list->at(i)["result"].asString().value_or(""));
        }
    }
    logNote = "results=" + results + " newHandler=" + param(req, "newHandler");
    res.set_content(json::write(claimed.answer), JSON);
}

void DevServer::dailyPrizeWheel(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    const int64_t t = now();
    // The 20 hours run from the last spin, or from the account's creation before the first one, so
    // a new player has to wait as well.
    const int64_t last = player.lastPrizeWheelMs ? player.lastPrizeWheelMs : player.createdMs;
    const auto& wedges = content_.wheelWedgeValues;
    const auto& days = content_.wheelDayValues;
    // An empty wheel counts as not due, which also protects the remainder below. A spin exactly
    // 72'000'000 ms after the last is allowed. A refusal changes nothing on the player.
    if (wedges.empty() || t - last < PRIZE_WHEEL_RESET_MS) {
        logNote = "not due";
        answer(req, res, object({{"status", "UNCHANGED"}, {"message", "The prize wheel is not ready yet"}}));
        return;
    }
    const auto spins = static_cast<std::size_t>(std::max(0, player.prizeWheelSpins));
    // Wedge and day both follow the spin count, each wrapping at its own length. With 8 wedges and
    // 5 days the seventh spin (count 6) gives wedge 6 and day 1, and it pays the sum of the two
    // values.
    const std::size_t wedge = spins % wedges.size();
    const std::size_t day = days.empty() ? 0 : spins % days.size();
    RewardInbox::Reward reward;
    reward.rewardType = PRIZE_WHEEL_REWARD;
    reward.createdMs = t;
    reward.chips = wedges[wedge] + (days.empty() ? 0 : days[day]);
    auto wedgeList = Array::make();
    for (double v : wedges) wedgeList->push(Value(v));
    auto dayList = Array::make();
    for (double v : days) dayList->push(Value(v));
    reward.fields = object({{"wedgeValues", Value(wedgeList)},
                            {"wedgeIndex", Value(static_cast<int32_t>(wedge))},
                            {"activeDays", Value(static_cast<int32_t>(day))},
                            {"dayValues", Value(dayList)}});
    // The answer is built from the reward before the reward is moved into the inbox; afterwards it
    // may no longer be read.
    Value body = RewardInbox::rewardObject(reward);
    body.asObject()->set("status", Value("OK"));
    // The spin does not touch the balance. The reward waits in the inbox, and acceptReward() books
    // the chips when the client claims it.
    inbox_.add(player.userId, std::move(reward));
    player.lastPrizeWheelMs = t;
    ++player.prizeWheelSpins;
    saveState();
    logNote = "wedge=" + std::to_string(wedge) + " payout=" + json::write(body["payoutAmount"]);
    answer(req, res, body);
}

void DevServer::rejectReward(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    logNote = "dropped=" + std::to_string(inbox_.reject(player.userId, param(req, "pendingRewards")));
    answer(req, res, object({{"status", "OK"}}));
}

void DevServer::socialRequest(const httplib::Request& req, httplib::Response& res, DevPlayer&) {
    // Logged with the fields the client sent; the answers carry what the client reads.
    std::string fields;
    for (const auto& [name, value] : req.params) {
        // These two fields are kept out of the log line. The others are written as name=value in
        // name order, since the library keeps the parameters in a sorted multimap.
        if (name == "sessionId" || name == "d") continue;
        fields += (fields.empty() ? "" : " ") + name + "=" + value;
    }
    logNote = fields;
    const std::string path = withoutSlash(req.path);
    // Echoes requestSpecId back as text, whereas the feed branch below turns feedSpecId into a
    // number, with 0 for text that is none.
    if (path == "common/buildRequest") {
        answer(req, res, object({{"status", "OK"}, {"data", object({{"requestSpecId", param(req, "requestSpecId")}})}}));
    } else if (path == "common/buildFeed") {
        answer(req, res,
               object({{"status", "OK"},
                       {"link", "https://lumivane.test/feed/" + param(req, "feedSpecId")},
                       {"specId", Value(std::atoi(param(req, "feedSpecId").c_str()))}}));
    } else {
        answer(req, res, object({{"status", "OK"}}));
    }
}

void DevServer::viralRequest(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    const std::string path = withoutSlash(req.path);
    if (path == "common/acceptRequest") {
        // Like a reward claim it answers without the envelope: the gifts' results and a
        // tracking record for each one granted.
        RewardInbox::Claimed claimed = inbox_.accept(player.userId, param(req, "pendindRewardClaims"));
        if (claimed.chips > 0) {
            player.chips += claimed.chips;
            saveState();
        }
        std::size_t granted = 0;
        if (const auto list = claimed.answer.asArray()) {
            // Each comparison adds 1 or 0. An entry whose result is missing or is no text compares
            // unequal and is not counted.
            for (std::size_t i = 0; i < list->size(); ++i) granted += list->at(i)["result"].asString() == "SUCCESS";
        }
        logNote = "granted=" + std::to_string(granted);
        // Only the number of granted gifts is passed on, so refused claims get no tracking record.
        const Value records = tracking_.accepted(player.userId, granted, now());
        res.set_content(json::write(object({{"trackingRecords", records}, {"acceptList", claimed.answer}})), JSON);
    } else if (path == "common/getViralTrackingRecords") {
        answer(req, res, tracking_.records(player.userId));
    } else {
        answer(req, res, object({{"status", "OK"}, {"pendingRewards", inbox_.pendingRewards(player.userId)}}));
    }
}

void DevServer::rewardControl(const httplib::Request& req, httplib::Response& res) {
    // It hands out chips: never from another machine.
    if (!fromLoopback(req, res)) return;
    std::lock_guard lock(mutex_);
    const std::string userId = param(req, "userId");
    if (!players_.find(userId)) {
        res.status = 404;
        res.set_content("no such player", "text/plain");
        return;
    }
    // Missing or empty fields take defaults: the rate-app type, the present time and 500 chips,
    // while an explicit chips=0 stays 0. atPlayerData=3 becomes 2 held answers, and values below 1
    // hold nothing.
    RewardInbox::Reward reward;
    reward.rewardType = param(req, "rewardType").empty() ? RewardInbox::RATE_APP : param(req, "rewardType");
    reward.createdMs = param(req, "created").empty() ? now() : std::atoll(param(req, "created").c_str());
    reward.chips = param(req, "chips").empty() ? 500 : std::atof(param(req, "chips").c_str());
    reward.placement = param(req, "placement");
    // Listed from the n-th player-data answer on.
    if (!param(req, "atPlayerData").empty()) reward.heldAnswers = std::max(0, std::atoi(param(req, "atPlayerData").c_str()) - 1);
    // Passed as a copy and not moved, because the type and the creation time are still read for
    // the log and the answer.
    inbox_.add(userId, reward);
    logNote = reward.rewardType + " created=" + std::to_string(reward.createdMs);
    res.set_content(json::write(object({{"rewardType", reward.rewardType}, {"created", Value(reward.createdMs)}})), JSON);
}

void DevServer::claimRewardTicket(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    const std::string ticket = param(req, "ticketId");
    if (ticket.empty()) {
        answer(req, res, object({{"status", "FAIL"}, {"message", "No such ticket"}, {"ticketId", nullptr}}));
        return;
    }
    // insert reports whether the ticket was new to this player, so the check and the record are
    // one step. The set belongs to the player: another player can claim the same ticket id.
    const bool already = !player.claimedTickets.insert(ticket).second;
    if (!already) {
        player.chips += content_.rewardTicketChips;
        saveState();
    }
    // A repeated claim still answers OK, but with alreadyClaimed true, a rewardAmount of 0 and an
    // unchanged balance.
    answer(req, res,
           object({{"status", "OK"},
                   {"ticketId", ticket},
                   {"alreadyClaimed", already},
                   {"maxUsersClaimed", false},
                   {"rewardAmount", already ? 0.0 : content_.rewardTicketChips},
                   {"message", already ? "This reward was already claimed" : ""},
                   {"player", playerObject(player)}}));
}

void DevServer::enterSweepstakes(const httplib::Request& req, httplib::Response& res, DevPlayer&) {
    // The entry is judged only by an '@' in the address and a sweepstakes name that is not empty;
    // nothing is stored.
    const bool valid = param(req, "email").find('@') != std::string::npos && !param(req, "sweepstakes").empty();
    answer(req, res, object({{"status", valid ? "OK" : "FAIL"}}));
}

void DevServer::saveSettings(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    const std::string text = param(req, "settings");
    const json::ParseResult parsed = json::parse(text);
    // playerObject() needs an object, so a valid JSON list or number is refused as well. On
    // refusal the earlier settings stay.
    if (!parsed.ok() || !parsed.value.asObject()) {
        answer(req, res, object({{"status", "FAIL"}, {"message", "The settings are not a JSON object"}}));
        return;
    }
    player.settings = text;
    saveState();
    answer(req, res, object({{"status", "OK"}}));
}

void DevServer::setSessionSource(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    // The source tag is no secret: the log shows it, so that a run can be checked against it.
    player.sessionSource = param(req, "kxSrc");
    logNote = "kxSrc=" + player.sessionSource;
    answer(req, res, object({{"status", "OK"}}));
}

void DevServer::setAppRatingPromptElligibility(const httplib::Request& req, httplib::Response& res,
                                               DevPlayer& player) {
    player.elligibleForRatingPrompt = param(req, "elligible") == "true";
    logNote = std::string("elligible=") + (player.elligibleForRatingPrompt ? "true" : "false");
    answer(req, res, object({{"status", "OK"}}));
}

void DevServer::reportPushToken(const httplib::Request& req, httplib::Response& res, DevPlayer&) {
    // The device token is a secret of the device: the log shows that one came, never its text.
    logNote = param(req, "fcmToken").empty() ? "no token" : "a token";
    answer(req, res, object({{"status", "OK"}}));
}

// The order in which an upload form has to list its fields. The key, the content type and the file
// are read by position in bucketForm(), so a change here has to be matched there.
const std::vector<std::string>& DevServer::bucketFormOrder() {
    static const std::vector<std::string> order = {"key",        "Content-Type",         "X-Amz-Credential",
                                                   "X-Amz-Algorithm", "X-Amz-Date", "x-amz-security-token",
                                                   "Policy",     "X-Amz-Signature",      "file"};
    return order;
}

void DevServer::imageUploadCredentials(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    const std::string name = token().substr(0, 16);
    // Gives keys such as "profilepic/<userId>/<16 hex digits>.jpg"; the answer's filename is the
    // last piece of the key.
    const std::string key = "profilepic/" + player.userId + "/" + name + ".jpg";
    // A client that asks and never uploads leaves its key; keep the set bounded.
    if (formKeys_.size() >= 1000) formKeys_.clear();
    // Added after the set may have been cleared, so the key in this answer is valid in any case.
    // bucketForm() accepts a key only while it is in this set.
    formKeys_.insert(key);
    // Demo values: the bucket checks the form's shape and its key, not a signature.
    answer(req, res,
           object({{"status", "OK"},
                   {"bucketURL", "http://127.0.0.1:" + std::to_string(port_) + "/" + BUCKET_PATH},
                   {"formKey", key},
                   {"formCredential", "DEMO/20260101/local/s3/aws4_request"},
                   {"formAlgorithm", "AWS4-HMAC-SHA256"},
                   {"formDate", "20260101T000000Z"},
                   {"securityToken", "demo-token"},
                   {"encodedPolicy", "ZGVtbw=="},
                   {"signature", "00ff"},
                   {"filename", name + ".jpg"}}));
}

// Checks an uploaded form and keeps it. Returns what is wrong with it, or nothing when it was
// taken. The caller holds mutex_, since the keys and the kept uploads are shared.
std::optional<std::string> DevServer::bucketForm(BucketUpload form) {
    std::vector<std::string> names;
    for (const BucketUpload::Part& part : form.parts) names.push_back(part.name);
    // Comparing the whole lists checks number, names and order together. It also guarantees that
    // parts[0], parts[1] and the last part exist for the reads below.
    if (names != bucketFormOrder()) return "the form's fields are not the credentials' fields in their order";
    const auto used = formKeys_.find(form.parts[0].content);
    if (used == formKeys_.end()) return "the form key was not handed out or is used";
    const BucketUpload::Part& file = form.parts.back();
    if (form.parts[1].content != "image/jpeg" || file.filename.empty() || file.contentType != "image/jpeg") {
        return "the file part is no named image/jpeg";
    }
    // A JPEG opens with the start-of-image marker and closes with the end-of-image marker.
    const std::string_view bytes = file.content;
    // Four bytes are the least that hold both markers without overlap: FF D8 FF D9 is the shortest
    // content accepted.
    if (bytes.size() < 4 || bytes.substr(0, 2) != "\xFF\xD8" || bytes.substr(bytes.size() - 2) != "\xFF\xD9") {
        return "the file part is no whole JPEG";
    }
    // The key is spent only after every check has passed, so a client whose upload was refused can
    // try again with the same key.
    formKeys_.erase(used);
    form.key = form.parts[0].content;
    // When the list is full the oldest upload makes room, so the newest ones are kept, in order of
    // arrival.
    if (bucket_.size() >= MAX_BUCKET_UPLOADS) bucket_.erase(bucket_.begin());
    bucket_.push_back(std::move(form));
    return std::nullopt;
}

std::vector<BucketUpload> DevServer::bucketUploads() {
    std::lock_guard lock(mutex_);
    return bucket_;
}

void DevServer::profilePicUpload(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    // Only a missing parameter is refused. An empty address is taken and clears the picture, after
    // which playerObject() leaves imageUrl out.
    if (!req.has_param("profileUrl")) {
        answer(req, res, object({{"status", "FAIL"}, {"message", "No profile picture address"}}));
        return;
    }
    player.profileUrl = param(req, "profileUrl");
    saveState();
    answer(req, res, object({{"status", "OK"}}));
}

// Nothing means no such player, while an empty string means a player without a picture.
std::optional<std::string> DevServer::profileUrl(const std::string& userId) {
    std::lock_guard lock(mutex_);
    const DevPlayer* player = players_.find(userId);
    if (!player) return std::nullopt;
    return player->profileUrl;
}

// Sends a slot result, adds what belongs to the player, sets the log note and saves. slotsLeave()
// and slotsProgressives() pass no player, so their answers get neither the competition nor the
// stored bank.
void DevServer::slotsAnswer(const httplib::Request& req, httplib::Response& res, const SlotGames::Answer& result,
                            const DevPlayer* player) {
    const auto body = result.value.asObject();
    const bool competition =
        competitionInSlotAnswers_ && player && body && body->get("status").asString() == std::string_view("OK");
    // The bank is replaced only where the game's answer already has one; other answers do not gain
    // the member.
    const bool bank = player && body && body->has("playerBank");
    if (competition || bank) {
        // A copy: the booked answer of a spin stays as it was booked.
        auto copy = Object::make();
        for (const auto& [key, value] : body->members()) copy->set(key, value);
        if (competition) copy->set("competition", DemoCompetition::summary(player->userId, now()));
        // The bank the store keeps for the player, which buying it empties.
        if (bank) copy->set("playerBank", store_.bank(player->userId));
        answer(req, res, Value(copy));
    } else {
        answer(req, res, result.value);
    }
    logNote = result.note;
    // Frequent requests such as keep-alives write the state file only when the game reports a
    // change to the player.
    if (result.playerChanged) saveState();
}

void DevServer::cardGame(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    const std::string path = withoutSlash(req.path);
    const CardTables::Params params = paramsOf(req);
    // Each module returns nothing for a path that is not its own, so the card tables are asked
    // first, then video poker, and a path neither knows becomes a FAIL.
    std::optional<Value> result = cardTables_.handle(path, player, params, now());
    if (!result) result = videoPoker_.handle(path, player, params);
    if (!result) result = object({{"status", "FAIL"}, {"message", "Unknown card game request"}});
    answer(req, res, *result);
    // Saved after every request, because these modules do not report whether the player changed.
    saveState();
}

void DevServer::slotsSit(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    slotsAnswer(req, res, slots_.sit(player, paramsOf(req), now()), &player);
}

void DevServer::slotsSitAtTournament(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    SlotGames::Answer result = slots_.sitAtTournament(player, paramsOf(req), now());
    // The entry counts for the daily challenges only if the seat was granted. The first test keeps
    // a status that is no text from being dereferenced.
    if (result.value["status"].asString() && *result.value["status"].asString() == "OK") {
        challenges_.enteredTournament(player.userId, now());
    }
    slotsAnswer(req, res, result, &player);
}

void DevServer::checkChallengeProgress(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    answer(req, res, challenges_.progress(player.userId, now()));
}

void DevServer::slotsSpin(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    // spin() raises the player's experience directly, so the old figure has to be read first for
    // deliverLevelUps() to see which levels were passed.
    const double xpBefore = player.xp;
    SlotGames::Answer result = slots_.spin(player, paramsOf(req), now());
    // An answer without a spin object, such as a refusal, does not count towards the challenges.
    if (const Value& spin = result.value["spin"]; spin.asObject()) {
        challenges_.spun(player.userId, static_cast<int32_t>(spin["specId"].asNumber().value_or(0)),
                         spin["payout"].asNumber().value_or(0), now());
    }
    // The tournament rewards have to come first: they set playerEvents to a new list, while
    // deliverLevelUps() appends to the list it finds. The other way round, the level-up events
    // would be overwritten.
    deliverTournamentRewards(player, result);
    deliverLevelUps(player, xpBefore, result);
    slotsAnswer(req, res, result, &player);
}

void DevServer::slotsGet(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    SlotGames::Answer result = slots_.get(player, paramsOf(req), now());
    deliverTournamentRewards(player, result);
    slotsAnswer(req, res, result, &player);
}

// Takes the player's finished tournaments from slots_ and delivers each one twice over: as an
// event in this answer, so the client learns of it now, and as an inbox reward, which is what the
// client claims.
void DevServer::deliverTournamentRewards(DevPlayer& player, SlotGames::Answer& result) {
    const auto rewards = slots_.takeTournamentRewards(player.userId);
    if (rewards.empty() || !result.value.asObject()) return;
    auto events = Array::make();
    for (const auto& ended : rewards) {
        RewardInbox::Reward reward;
        reward.rewardType = RewardInbox::TOURNAMENT;
        reward.createdMs = now();
        reward.chips = ended.chips;
        reward.fields = object({{"gameId", Value(ended.gameId)},
                                {"specId", ended.specId},
                                {"place", ended.place},
                                {"chips", ended.chips},
                                {"feedId", Value(ended.gameId)},
                                {"refund", false}});
        // The event is built before the reward is moved into the inbox on the next step.
        events->push(object({{"_type", "com.vantrelgames.event.PendingRewardNotification"},
                             {"pendingReward", RewardInbox::rewardObject(reward)}}));
        inbox_.add(player.userId, std::move(reward));
    }
    result.value.asObject()->set("playerEvents", Value(events));
    result.note += " tournament result " + std::to_string(rewards.size());
}

// Compares the level before and after a spin and grants one award for each level passed. It does
// nothing when the answer is no object, no experience was gained or the awards are switched off.
void DevServer::deliverLevelUps(DevPlayer& player, double xpBefore, SlotGames::Answer& result) {
    const auto answer = result.value.asObject();
    if (!answer || player.xp <= xpBefore || !settings_.levelUpAwards) return;
    const int from = levelOfXp(xpBefore);
    const int to = levelOfXp(player.xp);
    if (to <= from) return;
    // Continues the list that tournament rewards may have put into this answer, or starts a new
    // one.
    Ref<Array> events = answer->get("playerEvents").asArray();
    if (!events) events = Array::make();
    // Going from level 3 to 5 gives two awards: level 4 with 4000 chips and ticket "LU4", and
    // level 5 with 5000 chips, no ticket and a creation time offset by 1 ms.
    for (int level = from + 1; level <= to; ++level) {
        RewardInbox::Reward reward;
        reward.rewardType = LEVEL_UP_AWARD;
        // One creation time per award, even for levels gained in one spin.
        reward.createdMs = now() + (level - from - 1);
        reward.chips = 1000.0 * level;
        auto fields = Object::make();
        fields->set("level", Value(level));
        // Every second level carries a reward ticket for its share link.
        if (level % 2 == 0) fields->set("rewardTicketId", Value("LU" + std::to_string(level)));
        reward.fields = Value(fields);
        events->push(object({{"_type", "com.vantrelgames.event.PendingRewardNotification"},
                             {"pendingReward", RewardInbox::rewardObject(reward)}}));
        inbox_.add(player.userId, std::move(reward));
    }
    answer->set("playerEvents", Value(events));
}

// Climbs from level 1 until the next level's floor lies above xp or the table ends. With steps of
// 100 and 200, xp 99 is level 1, xp 100 is level 2, and 300 or more is level 3, the last.
int DevServer::levelOfXp(double xp) const {
    int level = 1;
    for (;;) {
        const auto floor = levelXpFloor(level + 1);
        if (!floor || *floor > xp) return level;
        ++level;
    }
}

void DevServer::slotsKeepAlive(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    slotsAnswer(req, res, slots_.keepAlive(player, paramsOf(req)), &player);
}

void DevServer::slotsLeave(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    slotsAnswer(req, res, slots_.leave(player, paramsOf(req)));
}

void DevServer::slotsProgressives(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    slotsAnswer(req, res, slots_.progressives(player.userId, paramsOf(req), now()));
}

void DevServer::slotsCompetition(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    answer(req, res, object({{"status", "OK"}, {"competition", DemoCompetition::summary(player.userId, now())}}));
}

void DevServer::slotsTournaments(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    const bool current = withoutSlash(req.path) == "slots/tournaments/current";
    answer(req, res, slots_.tournamentGames(player, current, now()));
}

void DevServer::checkPlayerEvents(const httplib::Request& req, httplib::Response& res, DevPlayer& player) {
    // Moves the tournaments up to the present first, so one whose time has run out can pay its
    // reward in this same answer.
    slots_.advanceTournaments(player, now());
    SlotGames::Answer result{object({{"status", "OK"}}), "", false};
    deliverTournamentRewards(player, result);
    answer(req, res, result.value);
}

std::size_t DevServer::slotBookings() {
    std::lock_guard lock(mutex_);
    return slots_.bookingCount();
}

// Returns the booked answer as text, so the caller holds no pointer into the bookings once the
// lock is released. Nothing means that no answer is booked under this request id.
std::optional<std::string> DevServer::slotBooking(const std::string& userId, const std::string& requestId) {
    std::lock_guard lock(mutex_);
    const Value* booked = slots_.booking(userId, requestId);
    if (!booked) return std::nullopt;
    return json::write(*booked);
}

std::vector<SlotRequest> DevServer::slotRequests() {
    // Uses logMutex_ and not mutex_, because the list is filled in the logging wrapper under that
    // lock.
    std::lock_guard lock(logMutex_);
    return slotRequests_;
}

void DevServer::forceSlotStops(int32_t specId, std::vector<int32_t> stops) {
    std::lock_guard lock(mutex_);
    slots_.forceStops(specId, std::move(stops));
}

// Blocks the request's thread until its path is released, everything is released or the server
// stops. After a stop the condition is true at once, so later answers do not wait.
void DevServer::holdAnswer(const std::string& path) {
    std::unique_lock lock(holdMutex_);
    // The counters are noted on entry and compared later. If the path stood at 4, a release makes
    // it 5 and frees all answers held there at that moment, while one that arrives afterwards
    // notes 5 and waits for the next release.
    const uint64_t mine = releases_[path];
    const uint64_t all = releaseAll_;
    ++held_[path];
    holdChanged_.notify_all();
    // The wait gives up holdMutex_ while it sleeps, so other answers can be held and releaseHeld()
    // can get in. The condition is tested after each wake-up, since one notification wakes the
    // waiters of every path.
    holdChanged_.wait(lock, [&] { return holdsEnded_ || releases_[path] != mine || releaseAll_ != all; });
    --held_[path];
    holdChanged_.notify_all();
}

// An empty path counts the held answers of all paths. The path is compared as given, so it is
// passed without a leading slash, whereas releaseHeld() removes one.
std::size_t DevServer::heldAnswers(const std::string& path) {
    std::lock_guard lock(holdMutex_);
    std::size_t count = 0;
    for (const auto& [held, n] : held_) {
        if (path.empty() || held == path) count += static_cast<std::size_t>(n);
    }
    return count;
}

void DevServer::releaseHeld(const std::string& path) {
    {
        std::lock_guard lock(holdMutex_);
        // An empty path frees every held answer through the common counter; otherwise only answers
        // of the one path go.
        if (path.empty()) ++releaseAll_;
        else ++releases_[withoutSlash(path)];
    }
    holdChanged_.notify_all();
}

void DevServer::asset(const httplib::Request& req, httplib::Response& res) {
    // "assets/", an optional version folder, then the asset's own path.
    static const std::regex data(R"(/assets/(?:[^/]+/)?Amf/Data/([^/]+)/Data\.amf)");
    static const std::regex uploaded(R"(/assets/(?:[^/]+/)?Amf/Uploaded/([^/]+)/([^/]+)/Manifest\.json)");
    static const std::regex manifest(R"(/assets/(?:[^/]+/)?Amf/([^/]+)/Manifest\.json)");
    std::smatch m;
    // The data bundle in memory is served only under its own version, as in
    // "/assets/v7/Amf/Data/<version>/Data.amf". A request for another version falls through to the
    // files on disk and gets a 404 if there is none.
    if (std::regex_match(req.path, m, data) && m[1] == content_.staticDataVersion) {
        res.set_content(content_.dataBundle, "application/octet-stream");
        return;
    }
    if (std::regex_match(req.path, m, uploaded) && m[1] == content_.staticDataVersion) {
        if (const auto it = content_.uploadedManifests.find(m[2]); it != content_.uploadedManifests.end()) {
            res.set_content(it->second, JSON);
            return;
        }
    } else if (std::regex_match(req.path, m, manifest)) {
        // These manifests are found by the folder name after "Amf/"; whatever version folder comes
        // before it is ignored. An unknown name goes on to the files on disk.
        if (const auto it = content_.manifests.find(m[1]); it != content_.manifests.end()) {
            res.set_content(it->second, JSON);
            return;
        }
    }
    // Any other file of the assets folder, read as it is now, with or without a version
    // folder in front.
    const std::string_view relative = std::string_view(req.path).substr(std::string_view("/assets/").size());
    // The full path is tried first and the path without its first folder second. "v7/Img/a.png"
    // looks for that file under the assets folder and then for "Img/a.png", so a version folder
    // need not exist on disk.
    std::optional<std::filesystem::path> file = fileUnder(settings_.assetsDir, relative);
    if (const std::size_t slash = relative.find('/'); !file && slash != std::string_view::npos) {
        file = fileUnder(settings_.assetsDir, relative.substr(slash + 1));
    }
    if (file) {
        std::ifstream in(*file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        res.set_content(bytes.str(), file->extension() == ".json" ? JSON : "application/octet-stream");
        return;
    }
    res.status = 404;
    res.set_content("<html><body>404</body></html>", "text/html");
}

// Carries out the general controls. It runs without mutex_, because newContext() and
// forceSlotStops() take it themselves and releaseHeld() uses a mutex of its own.
void DevServer::control(const httplib::Request& req, httplib::Response& res) {
    const std::string what = req.matches[1];
    if (what == "clear") {
        faults_.clear();
        res.set_content("OK", "text/plain");
    } else if (what == "release") {
        releaseHeld(param(req, "path"));
        res.set_content("OK", "text/plain");
    } else if (what == "stops") {
        const int32_t specId = std::atoi(param(req, "specId").c_str());
        forceSlotStops(specId, stopsOf(param(req, "stops")));
        res.set_content("OK", "text/plain");
    } else if (what == "context") {
        res.set_content(newContext(), "text/plain");
    } else {
        Fault fault;
        fault.path = param(req, "path");
        fault.status = std::atoi(param(req, "status").c_str());
        fault.delayMs = std::atoll(param(req, "delay").c_str());
        fault.drop = param(req, "drop") == "true";
        fault.garble = param(req, "garble") == "true";
        fault.truncate = param(req, "truncate") == "true";
        // Tests for presence, so "fail=" with an empty text still makes a FAIL answer, whose
        // message is empty.
        if (req.has_param("fail")) fault.failMessage = param(req, "fail");
        fault.hold = param(req, "hold") == "true";
        fault.dropAnswer = param(req, "dropAnswer") == "true";
        // Without the parameter the fault keeps the default count of its type.
        if (req.has_param("times")) fault.times = std::atoi(param(req, "times").c_str());
        // Refuses a fault that would change nothing. A request with path=slots/dospin, status=500
        // and times=2 passes, while one with only a path gets the 400.
        if (fault.path.empty() || (fault.status == 0 && fault.delayMs <= 0 && !fault.drop && !fault.garble &&
                                   !fault.truncate && !fault.failMessage && !fault.hold && !fault.dropAnswer)) {
            res.status = 400;
            res.set_content("a fault needs a path and a status, a delay, a fail message, or drop, garble, truncate, "
                            "hold or dropAnswer=true",
                            "text/plain");
            return;
        }
        faults_.add(std::move(fault));
        res.set_content("OK", "text/plain");
    }
}

void DevServer::slotControl(const httplib::Request& req, httplib::Response& res) {
    // They move other players' chips and a game's tournament: never from another machine.
    if (!fromLoopback(req, res)) return;
    const std::string what = req.matches[1];
    const std::string userId = param(req, "userId");
    const SlotGames::Params params = paramsOf(req);
    std::lock_guard lock(mutex_);
    SlotGames::Answer result;
    // The route's pattern lets only seven names through, so the final else can only mean
    // "tournament". A name added to the pattern needs its own branch before that.
    if (what == "bot/sit") result = slots_.botSit(userId, params, now());
    else if (what == "bot/spin") result = slots_.botSpin(userId, params, now());
    else if (what == "bot/leave") result = slots_.botLeave(userId, params, now());
    else if (what == "standUp") result = slots_.standUp(userId, params, now());
    else if (what == "script") result = slots_.script(userId, params);
    else if (what == "progressive/won") result = slots_.markProgressiveWon(userId, params);
    else result = slots_.tournament(userId, params, now());
    logNote = result.note;
    res.set_content(json::write(result.value), JSON);
}

// Returns the total experience at which a level starts, or nothing for a level outside the table
// or a file that cannot be read as expected. The file is read on each call, so edits count at
// once.
std::optional<double> DevServer::levelXpFloor(int level) const {
    std::ifstream in(settings_.contentDir / "Data" / "LevelSpec.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const json::ParseResult parsed = json::parse(text.str());
    const auto object = parsed.ok() ? parsed.value.asObject() : nullptr;
    const auto steps = object ? object->get("xpToNextLevel").asArray() : nullptr;
    // Entry i is the experience from level i to level i + 1; entry 0 is not used.
    if (!steps || level < 1 || static_cast<std::size_t>(level) > steps->dense.size()) return std::nullopt;
    // Adds the steps below the level. With entries 0, 100, 200, level 1 starts at 0, level 2 at
    // 100 and level 3 at 300, while level 4 has no entry and yields nothing.
    double floor = 0;
    for (int i = 1; i < level; ++i) floor += steps->dense[static_cast<std::size_t>(i)].asNumber().value_or(0);
    return floor;
}

void DevServer::playerControl(const httplib::Request& req, httplib::Response& res) {
    // It changes a player's balance: never from another machine.
    if (!fromLoopback(req, res)) return;
    std::optional<double> xp;
    // Worked out before the lock is taken, since it reads a file and needs no shared state. An
    // unknown level ends the request before the player is touched.
    if (req.has_param("level")) {
        xp = levelXpFloor(std::atoi(param(req, "level").c_str()));
        if (!xp) {
            res.status = 400;
            res.set_content("no such level", "text/plain");
            return;
        }
    }
    // An explicit xp wins over a level given in the same request.
    if (req.has_param("xp")) xp = std::atof(param(req, "xp").c_str());
    std::lock_guard lock(mutex_);
    DevPlayer* player = players_.find(param(req, "userId"));
    if (!player) {
        res.status = 404;
        res.set_content("no such player", "text/plain");
        return;
    }
    // Only fields present in the request are changed, so a single one can be set without
    // disturbing the others. Text that is no number sets 0.
    if (req.has_param("chips")) player->chips = std::atof(param(req, "chips").c_str());
    if (xp) player->xp = *xp;
    if (req.has_param("bigWins")) player->bigWins = std::max(0, std::atoi(param(req, "bigWins").c_str()));
    // The time of the last hourly free chips (ms since the epoch; 0: never claimed).
    if (req.has_param("lastFreeChipsClaim")) {
        player->lastFreeChipsClaimMs = std::max<int64_t>(0, std::atoll(param(req, "lastFreeChipsClaim").c_str()));
    }
    // Puts the last spin exactly one full interval back, which dailyPrizeWheel() accepts at once,
    // since it refuses only shorter gaps.
    if (param(req, "wheelDue") == "1") player->lastPrizeWheelMs = now() - PRIZE_WHEEL_RESET_MS;
    saveState();
    res.set_content(json::write(object({{"chips", player->chips},
                                        {"xp", player->xp},
                                        {"bigWins", player->bigWins},
                                        {"lastFreeChipsClaim", static_cast<double>(player->lastFreeChipsClaimMs)}})),
                    JSON);
}

void DevServer::competitionControl(const httplib::Request& req, httplib::Response& res) {
    if (!fromLoopback(req, res)) return;
    const std::string on = param(req, "inSlotAnswers");
    // Only "1" and "0" are taken; a missing value gets the 400 and the switch stays as it was. It
    // applies to the slot answers of all players.
    if (on != "1" && on != "0") {
        res.status = 400;
        res.set_content("inSlotAnswers is 1 or 0", "text/plain");
        return;
    }
    std::lock_guard lock(mutex_);
    competitionInSlotAnswers_ = on == "1";
    res.set_content(R"({"inSlotAnswers":)" + std::string(competitionInSlotAnswers_ ? "true" : "false") + "}", JSON);
}

void DevServer::lobbyControl(const httplib::Request& req, httplib::Response& res) {
    // It changes what a player's lobby lists: never from another machine.
    if (!fromLoopback(req, res)) return;
    auto lobby = LobbyOverrides::fromFields(paramsOf(req));
    // fromFields() returns either a problem as text or the finished lobby value. Bad fields are
    // therefore refused before the lock is taken and before anything is stored.
    if (const auto* problem = std::get_if<std::string>(&lobby)) {
        res.status = 400;
        res.set_content(*problem, "text/plain");
        return;
    }
    std::lock_guard lock(mutex_);
    const std::string userId = param(req, "userId");
    if (!players_.find(userId)) {
        res.status = 404;
        res.set_content("no such player", "text/plain");
        return;
    }
    const Value& override = std::get<Value>(lobby);
    // Stored for this one player; playerData() puts it into its answer as lobbyData. The control's
    // own answer repeats the value, so a test can see what was built from its fields.
    lobbyOverrides_.put(userId, override);
    res.set_content(json::write(override), JSON);
}

}  // namespace lumi::devserver
