#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/schedule/ProcessManager.h"
#include "core/signals/CountedSignal.h"
#include "platform/amf3/Amf3Writer.h"
#include "platform/clock/FrameClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceManager.h"
#include "server/service/AssetUrlBuilder.h"
#include "src/resources/support/ResourceTestBed.h"
#include "support/RecordingConsole.h"

namespace lumi::testing {

// A bundle cache whose clean entries the test names: it serves them from "storage:/", files
// the bytes it is offered and remembers the hashes it was asked with.
class ScriptedResourceCache : public IResourceCache {
public:
    void load(const Value&, Callback success, Callback) override {
        if (success) success();
    }
    void update(const Value&, Callback success, Callback) override {
        if (success) success();
    }
    const std::optional<std::string>& version() const override { return version_; }
    void setVersion(std::optional<std::string> v) override { version_ = std::move(v); }
    const std::optional<std::string>& staticDataVersion() const override { return staticDataVersion_; }
    void setStaticDataVersion(std::optional<std::string> v) override { staticDataVersion_ = std::move(v); }
    std::string getAmfUrl(std::string_view name) const override { return "Amf/Phone/" + std::string(name) + ".amf"; }
    bool hasResource(std::string_view url, std::string_view hash) const override {
        asked.push_back(std::string(url) + (hash.empty() ? "" : " #" + std::string(hash)));
        return clean.count(std::string(url)) != 0;
    }
    std::string decorateUrl(std::string_view url) const override { return "storage:/" + std::string(url); }
    void cacheResource(std::string_view url, const Value& data) override {
        offered.push_back(std::string(url) + " " + data.kindName());
    }
    std::string defaultRootCacheLocation() const override { return "cache"; }

    std::set<std::string> clean;
    std::vector<std::string> offered;
    mutable std::vector<std::string> asked;

private:
    std::optional<std::string> version_;
    std::optional<std::string> staticDataVersion_;
};

// The bytes of a data bundle whose index holds the given entries.
inline std::string bundleBytes(const Ref<Object>& index) {
    auto record = Object::make("DataBundle");
    record->set("index", Value(index));
    record->set("size", Value(1));
    record->sealedCount = 2;
    const Amf3WriteResult written = Amf3Writer().write(Value(record));
    return {written.bytes.begin(), written.bytes.end()};
}

constexpr const char* kAssetBase = "http://cdn.vantrelgames.com/";

// A resource manager over the resource test bed: the application's scheduler on a frame clock
// that moves 0.1 s a frame, wall-clock timers on the loaders' clock, the asset server
// "http://cdn.vantrelgames.com/", a scripted bundle cache and a console that records.
struct ManagerTestBed {
    ManagerTestBed() {
        bed.services->cache = cache;
        manager = makeManager();
    }

    std::shared_ptr<ResourceManager> makeManager() {
        ResourceManager::Collaborators c;
        c.scheduler = scheduler;
        c.console = console;
        c.assetUrlBuilder = assets;
        c.statistics = bed.statistics;
        c.cache = cache;
        c.restoreComplete = restore;
        c.services = bed.services;
        c.timers = timers;
        c.errors = bed.errors;
        return std::make_shared<ResourceManager>(std::move(c));
    }

    // One frame as the application runs it: the network, the wall-clock timers, then the
    // scheduler's clock. `frames` counts the clock's advances, the one under way included: what
    // the network delivers is seen between two advances, and what it schedules for the next
    // frame runs in the advance that follows.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            bed.frame();
            timers->poll();
            ++frames;
            mainClock->advanceTime(0.1);
        }
    }
    // Frames until the predicate holds, at most `limit`.
    template <typename F>
    bool frameUntil(F&& done, int limit = 100) {
        for (int i = 0; i < limit && !done(); ++i) frame();
        return done();
    }
    void script(FakeHttpAnswer a) { bed.loading.fake->script(std::move(a)); }
    std::vector<std::string> requests() const { return bed.requests(); }
    std::vector<std::string> consoleLines(const std::string& level) const {
        std::vector<std::string> out;
        for (const auto& line : console->lines)
            if (line.rfind(level + " ", 0) == 0) out.push_back(line.substr(level.size() + 1));
        return out;
    }

    ResourceTestBed bed;
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(mainClock, *bed.loading.clock);
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(*bed.loading.clock);
    std::shared_ptr<RecordingConsole> console = std::make_shared<RecordingConsole>();
    std::shared_ptr<ScriptedResourceCache> cache = std::make_shared<ScriptedResourceCache>();
    std::shared_ptr<AssetUrlBuilder> assets = std::make_shared<AssetUrlBuilder>(kAssetBase);
    std::shared_ptr<CountedSignal> restore = std::make_shared<CountedSignal>(0, "RestoreCompleteSignal");
    std::shared_ptr<ResourceManager> manager;
    int frames = 0;
};

}  // namespace lumi::testing
