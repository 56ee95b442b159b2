#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/DevServer.h"

namespace lumi::testing {

// The local game server on a free loopback port, answering on a thread of its own over the
// game content and assets folder it is given (and its players' state file, when one is given),
// with the line of every request it answered. Its new players start in the lobby unless
// `firstTimeMachine` sends their first session to the content's first-time machine, as the
// shipped server does. Purchases are verified with the demo store's public key file, when given.
class LoopbackGameServer {
public:
    LoopbackGameServer(const std::filesystem::path& content, const std::filesystem::path& assets,
                       std::optional<std::filesystem::path> stateFile = std::nullopt, bool firstTimeMachine = false,
                       std::optional<std::filesystem::path> billingKeyFile = std::nullopt, bool dailyChallenges = false) {
        devserver::DevServerSettings settings;
        settings.contentDir = content;
        settings.assetsDir = assets;
        settings.stateFile = std::move(stateFile);
        settings.firstTimeMachine = firstTimeMachine;
        settings.billingKeyFile = std::move(billingKeyFile);
        settings.dailyChallenges = dailyChallenges;
        settings.log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        };
        server_ = std::make_unique<devserver::DevServer>(settings);
        if (auto problem = server_->load()) throw std::runtime_error(*problem);
        port_ = server_->bind(0);
        if (port_ <= 0) throw std::runtime_error("no free port");
        thread_ = std::thread([this] { server_->run(); });
    }
    ~LoopbackGameServer() {
        server_->stop();
        thread_.join();
    }
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string assetBase() const { return url() + "assets/"; }
    devserver::FaultRules& faults() { return server_->faults(); }
    devserver::DevServer& server() { return *server_; }

    std::vector<std::string> log() {
        std::lock_guard lock(mutex_);
        return log_;
    }
    // The asset requests logged since the last call.
    std::vector<std::string> takeAssetLines() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (std::size_t i = taken_; i < log_.size(); ++i) {
            if (log_[i].find("/assets/") != std::string::npos) out.push_back(log_[i]);
        }
        taken_ = log_.size();
        return out;
    }

private:
    std::unique_ptr<devserver::DevServer> server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> log_;
    std::size_t taken_ = 0;
};

}  // namespace lumi::testing
