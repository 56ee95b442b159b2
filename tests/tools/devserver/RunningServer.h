/*
 * Runs a DevServer inside the test process and talks to it over real HTTP on loopback. The
 * constructor fills the settings, loads, binds and then runs the server on a second thread, while
 * requests go out from the test's own thread. The two threads share the atomic clock and the log,
 * which the mutex guards. The destructor stops the server and joins its thread.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/value/Value.h"
#include "tools/devserver/DevServer.h"

namespace lumi::devserver::testing {

// One running server on a free loopback port, with a clock the test sets and its request log.
class RunningServer {
public:
    explicit RunningServer(std::optional<std::filesystem::path> stateFile = std::nullopt,
                           std::optional<std::filesystem::path> billingKeyFile = std::nullopt,
                           const std::function<void(DevServerSettings&)>& adjust = {}) {
        DevServerSettings settings;
        settings.contentDir = LUMI_DEVSERVER_CONTENT;
        settings.assetsDir = LUMI_DEVSERVER_ASSETS;
        settings.stateFile = std::move(stateFile);
        settings.billingKeyFile = std::move(billingKeyFile);
        settings.now = [this] { return nowMs.load(); };
        settings.log = [this](const std::string& line) {
            std::lock_guard lock(mutex);
            log.push_back(line);
        };
        // Comes after the defaults, so a test can override any field set above, the clock and log
        // sink included.
        if (adjust) adjust(settings);
        server = std::make_unique<DevServer>(settings);
        if (auto problem = server->load()) throw std::runtime_error(*problem);
        // Port 0 lets the system pick a free one. Binding before the thread starts means the port
        // is known when the client is built.
        port = server->bind(0);
        if (port <= 0) throw std::runtime_error("no free port");
        thread = std::thread([this] { server->run(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_read_timeout(5);
    }
    // The server thread calls back into this object's clock and log, so it has to finish before
    // the members are destroyed.
    ~RunningServer() {
        server->stop();
        thread.join();
    }

    httplib::Result post(const std::string& path, const httplib::Params& form = {{"r", "0.5"}},
                         const std::string& session = {}) {
        httplib::Headers headers;
        if (!session.empty()) headers.emplace("Cookie", "JSESSIONID=" + session);
        return client->Post(path.c_str(), headers, form);
    }
    httplib::Result get(const std::string& path) { return client->Get(path.c_str()); }

    // A new guest of the device: its login answer and session.
    struct Login {
        Value answer;
        std::string session;
    };
    Login guest(const std::string& device) {
        const auto token = post("/user/requestcreate");
        const auto created = post("/user/createguest2?vtg_source=android",
                                  {{"createToken", token->body}, {"firstName", "Guest"}, {"vtgDevice", device}});
        return {json::parse(created->body).value, sessionOf(*created)};
    }
    static std::string sessionOf(const httplib::Response& res) {
        const std::string cookie = res.get_header_value("Set-Cookie");
        const std::size_t start = cookie.find("JSESSIONID=");
        if (start == std::string::npos) return {};
        // The prefix is 11 characters: in "JSESSIONID=ab; Path=/" the semicolon is at 13, which
        // leaves 13 - 0 - 11 = 2. Without a semicolon the count is huge and substr stops at the
        // end.
        return cookie.substr(start + 11, cookie.find(';', start) - start - 11);
    }
    // Returns a copy taken under the lock, as the server may still be appending.
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex);
        return log;
    }

    std::atomic<int64_t> nowMs{1'700'000'000'000};
    std::unique_ptr<DevServer> server;
    int port = 0;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
    std::mutex mutex;
    std::vector<std::string> log;
};

}  // namespace lumi::devserver::testing
