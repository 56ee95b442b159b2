/*
 * Announces a connection from work deferred on the mixer, not inside connect(); a generation
 * number voids a request that close() or a later connect() has overtaken.
 */
#include "platform/audio/StreamConnection.h"

#include "platform/audio/Mixer.h"
#include "platform/error/Error.h"

namespace lumi {

StreamConnection::StreamConnection(std::shared_ptr<Mixer> mixer, std::shared_ptr<LoaderContext> loaders)
    : mixer_(std::move(mixer)), loaders_(std::move(loaders)) {
    if (!mixer_) throw Error("a stream connection needs the mixer", 0, "ArgumentError");
}

void StreamConnection::connect(std::nullptr_t) {
    const uint64_t generation = ++generation_;
    // Held weakly, so a pending notice does not keep the connection alive.
    std::weak_ptr<StreamConnection> weak = weak_from_this();
    mixer_->defer([weak, generation] {
        auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        // Set before the dispatch so that listeners already see isConnected() as true.
        self->connected_ = true;
        self->connected.dispatch();
    });
}

void StreamConnection::close() {
    ++generation_;
    connected_ = false;
}

}  // namespace lumi
