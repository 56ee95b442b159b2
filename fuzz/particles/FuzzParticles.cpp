// Any particle configuration gives a configuration or an error text, never a crash or a hang;
// an emitter made from it emits, draws and stops within its bounds.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/display/Painter.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/random/SeededRandomSource.h"
#include "platform/texture/Texture.h"

using namespace lumi;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    auto r = ParticleConfig::fromXml(std::string_view(reinterpret_cast<const char*>(data), size));
    check(r.ok() == r.error.empty());
    if (!r.ok()) return 0;
    static auto texture = std::make_shared<Texture>(std::make_shared<TextureRoot>(4, 4));
    ParticleSystem system(r.value, texture, nullptr, {nullptr, nullptr, std::make_shared<SeededRandomSource>(size)});
    Painter painter;
    system.start();
    for (double t : {0.0, 1.0 / 60, 0.5, 1e5, 1.0 / 60}) {
        system.advanceTime(t);
        check(system.numParticles() <= r.value->maxParticles);
        painter.begin();
        painter.drawObject(system);
    }
    system.stop(true);
    check(system.numParticles() == 0);
    return 0;
}
