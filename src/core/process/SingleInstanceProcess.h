#pragma once

#include <memory>
#include <string>

#include "core/process/Process.h"
#include "platform/event/ScopedConnection.h"

namespace lumi {

// A session step of which one runs at a time per kind (the login, relogin, refresh and
// restart steps). The first of its kind to be injected becomes the live instance; one injected
// while another lives follows it: it does nothing when it becomes ready and completes when the
// live one completes. A live step that completes stops being live.
class SingleInstanceProcess : public Process {
public:
    // Whether a step of any single-instance kind lives: the automatic restarts, refreshes and
    // lobby fallbacks wait while one does.
    static bool anyLive();
    // Whether a step of the kind lives.
    static bool live(const std::string& kind);
    // No live steps, for tests.
    static void resetClassState();

    void inject(Injector& injector) override;
    bool isLiveInstance() const { return liveInstance_; }

protected:
    explicit SingleInstanceProcess(std::string kind) : kind_(std::move(kind)) {}

    // The live instance's own work, when it becomes ready.
    virtual void onLiveReady() = 0;
    void onReady() final;
    void onComplete(Event& event) override;

private:
    void claim();

    std::string kind_;
    bool claimed_ = false;
    bool liveInstance_ = false;
    ScopedConnection followed_;
};

}  // namespace lumi
