// Any skeleton file gives a skeleton or an error text, never a crash or a hang; a skeleton
// read from it plays every one of its animations and draws without trouble.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "platform/display/Painter.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "platform/skeletal/SkeletonAttachmentLoader.h"
#include "platform/texture/Texture.h"

using namespace lumi;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

class OneTexture : public SkeletonAttachmentLoader {
public:
    std::shared_ptr<Texture> findTexture(std::string_view path) override {
        static auto t = std::make_shared<Texture>(std::make_shared<TextureRoot>(8, 8));
        return path.size() % 2 ? t : nullptr;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    auto r = SkeletonData::readBytes(std::span<const uint8_t>(data, size));
    check(r.ok() == r.error.empty());
    if (!r.ok()) return 0;
    auto skeleton = std::make_shared<SkeletonAnimation>(r.value, std::make_shared<OneTexture>(), nullptr,
                                                        [](const std::string&) {});
    Painter painter;
    int track = 0;
    for (const auto& name : r.value->animationNames()) {
        check(skeleton->state().setAnimation(track, name, track % 2 == 0) != nullptr);
        track = (track + 1) % 2;
    }
    for (const auto& name : r.value->skinNames()) check(skeleton->skeleton().setSkin(name));
    for (double t : {0.0, 0.3, 7.5, 1e6}) {
        skeleton->advanceTime(t);
        painter.begin();
        painter.drawObject(*skeleton);
        (void)skeleton->bounds(nullptr);
    }
    return 0;
}
