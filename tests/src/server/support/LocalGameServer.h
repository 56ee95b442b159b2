/*
 * Runs the development server inside the test process: the constructor loads the content, takes a
 * port and starts the serving thread, and the destructor stops and joins it.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "tools/devserver/DevServer.h"

namespace lumi::testing {

// The local game server on a free loopback port, answering on its own thread.
class LocalGameServer {
public:
    LocalGameServer() {
        devserver::DevServerSettings settings;
        settings.contentDir = LUMI_DEVSERVER_CONTENT;
        settings.assetsDir = LUMI_DEVSERVER_ASSETS;
        server = std::make_unique<devserver::DevServer>(settings);
        if (auto problem = server->load()) throw std::runtime_error(*problem);
        // The port is bound before the thread starts, so url() is already valid when the
        // constructor returns.
        port = server->bind(0);
        if (port <= 0) throw std::runtime_error("no free port");
        thread = std::thread([this] { server->run(); });
    }
    ~LocalGameServer() {
        // A std::thread destroyed while still joinable terminates the program.
        server->stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    std::unique_ptr<devserver::DevServer> server;
    int port = 0;
    std::thread thread;
};

}  // namespace lumi::testing
