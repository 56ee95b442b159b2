#pragma once

#include <memory>

#include "platform/signal/Signal.h"

namespace lumi {

class LoaderContext;
class Mixer;

// A connection for audio streams. There is no media server: connect() with none connects to
// nothing and says "connected" from the frame loop, after which streams play addresses
// directly (on-device files, or https files fetched through the loader library).
class StreamConnection : public std::enable_shared_from_this<StreamConnection> {
public:
    StreamConnection(std::shared_ptr<Mixer> mixer, std::shared_ptr<LoaderContext> loaders);

    Signal<> connected;

    void connect(std::nullptr_t);
    void close();
    bool isConnected() const { return connected_; }

    const std::shared_ptr<Mixer>& mixer() const { return mixer_; }
    const std::shared_ptr<LoaderContext>& loaders() const { return loaders_; }

private:
    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<LoaderContext> loaders_;
    bool connected_ = false;
    uint64_t generation_ = 0;
};

}  // namespace lumi
