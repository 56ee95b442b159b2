// Any atlas or font descriptor gives an object or an error text, never a crash; what it gives
// stays inside its texture, and a font read from it lays text out without trouble.
// The first byte picks the form: atlas XML, atlas JSON, font XML, font JSON.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/text/TextLayout.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"

using namespace lumi;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkInside(const Texture& t) {
    for (auto [x, y] : {std::pair{0.0, 0.0}, {t.contentWidth(), t.contentHeight()}}) {
        Point uv = t.rootUv(x, y);
        check(uv.x >= -0.01 && uv.x <= 1.01 && uv.y >= -0.01 && uv.y <= 1.01);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    static auto texture = std::make_shared<Texture>(std::make_shared<TextureRoot>(64, 64));
    switch (data[0] % 4) {
        case 0:
        case 1: {
            auto r = data[0] % 4 == 0 ? TextureAtlas::fromXml(texture, text) : TextureAtlas::fromJsonText(texture, text);
            check(r.ok() == r.error.empty());
            if (r.ok())
                for (const auto& t : r.value->getTextures()) checkInside(*t);
            break;
        }
        default: {
            auto r = data[0] % 4 == 2 ? BitmapFont::fromXml(texture, text) : BitmapFont::fromJsonText(texture, text);
            check(r.ok() == r.error.empty());
            if (r.ok()) {
                TextFormat f;
                TextLayout::Box box{100, 40, true, true};
                auto arranged = TextLayout::arrange(*r.value, U"AV TA ?x\n12", f, box);
                for (const auto& g : arranged.glyphs) checkInside(*g.glyph->texture);
            }
            break;
        }
    }
    return 0;
}
