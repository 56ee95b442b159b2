/*
 * Adds a server-time offset and a registry of mini schedulers to the main scheduler. A mini
 * scheduler is itself an object on the main clock, so advancing that clock drives the clocks of
 * those not paused. Killing one unregisters it, purges it and then takes it off the main clock,
 * and purge does this for the registered ones before clearing its own work.
 */
#include "core/schedule/ProcessManager.h"

#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/time/IClock.h"

namespace lumi {
namespace {

ProcessManager*& latest() {
    static ProcessManager* p = nullptr;
    return p;
}

}  // namespace

ProcessManager::ProcessManager(std::shared_ptr<FrameClock> mainClock, const IClock& wallClock)
    : BaseProcessManager(std::move(mainClock)), wallClock_(wallClock) {
    latest() = this;
}

ProcessManager::~ProcessManager() {
    // Destroying an older manager must not clear the pointer to a newer one.
    if (latest() == this) latest() = nullptr;
    // The main clock is shared and may outlive this manager, so the mini schedulers are taken off
    // it here.
    for (auto& [id, mini] : minis_) clock().remove(mini.get());
}

ProcessManager* ProcessManager::instance() { return latest(); }

double ProcessManager::clientTime() const { return static_cast<double>(wallClock_.wallClockMs()); }

void ProcessManager::setServerTime(Date serverTime) {
    serverTime_ = serverTime;
    // With the client at 10000 ms and the server at 7000 ms the offset is 3000, and
    // clientToServerTime(10000) gives 7000.
    serverTimeOffset_ = static_cast<double>(wallClock_.wallClockMs()) - serverTime.ms;
}

std::shared_ptr<MiniProcessManager> ProcessManager::createMiniProcessManager(std::string_view id) {
    if (minis_.count(id)) {
        logConsoleError("Duplicate mini process manager: " + std::string(id));
        // Must come before emplace, which would keep the old entry and leave the new scheduler
        // unregistered.
        killMiniProcessManager(id);
    }
    auto mini = std::make_shared<MiniProcessManager>();
    minis_.emplace(std::string(id), mini);
    clock().add(mini);
    return mini;
}

std::shared_ptr<MiniProcessManager> ProcessManager::getMiniProcessManager(std::string_view id) const {
    auto it = minis_.find(id);
    return it == minis_.end() ? nullptr : it->second;
}

std::optional<std::string> ProcessManager::getMiniProcessManagerId(const MiniProcessManager* manager) const {
    for (const auto& [id, mini] : minis_) {
        if (mini.get() == manager) return id;
    }
    return std::nullopt;
}

void ProcessManager::killMiniProcessManager(std::string_view id) {
    auto it = minis_.find(id);
    if (it == minis_.end()) return;
    // Keeps the scheduler alive for the purge and the clock removal once its map entry is gone.
    std::shared_ptr<MiniProcessManager> mini = std::move(it->second);
    minis_.erase(it);
    mini->purge();
    // Off the main clock only when no other id still holds it.
    for (const auto& [other, registered] : minis_) {
        if (registered == mini) return;
    }
    clock().remove(mini.get());
}

// Each pass erases the entry it found, so the loop ends when no id is left.
void ProcessManager::killMiniProcessManagerInstance(const MiniProcessManager* manager) {
    while (auto id = getMiniProcessManagerId(manager)) killMiniProcessManager(*id);
}

void ProcessManager::pauseMiniProcessManagers() {
    for (auto& [id, mini] : minis_) mini->pause();
}

void ProcessManager::resumeMiniProcessManagers() {
    for (auto& [id, mini] : minis_) mini->resume();
}

void ProcessManager::purge() {
    // Ids are copied because each kill erases from minis_.
    std::vector<std::string> ids;
    for (const auto& [id, mini] : minis_) ids.push_back(id);
    for (const auto& id : ids) killMiniProcessManager(id);
    BaseProcessManager::purge();
}

}  // namespace lumi
