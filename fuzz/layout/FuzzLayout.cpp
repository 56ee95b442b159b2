// The layout builder driven by arbitrary layout files: whatever a downloaded layout holds, a
// build gives a tree or a lumi::Error, and never crashes, hangs, leaks or throws anything else.
//
// The input is JSON text. Its "layout" is built; every other member whose name ends in
// "_layout" is a sub-layout the asset lookup offers (so sources may chain and loop), "tags"
// are the player's experiment tags for the variant veto, and the textures "Chip" (20 x 10) and
// the atlas "Atlas" (holding "Chip") exist. Input that is not JSON is handed to the builder as
// the layout text itself. Each input is built twice: without hooks and trimmed, then with both
// hooks; then its style templates are read and its root's first child definition is built
// alone, as style templates are.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayClasses.h"
#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/text/TextClasses.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/texture/TextureClasses.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiListClasses.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/layout/GameUIBuilder.h"
#include "screen/layout/IAssetMediator.h"
#include "screen/layout/LayoutClasses.h"
#include "screen/layout/LayoutTemplates.h"
#include "screen/view/DisplayObjectHandler.h"
#include "screen/view/LoadTreeHandler.h"

using namespace lumi;

namespace {

class InputAssets : public IAssetMediator {
public:
    InputAssets() {
        chip = std::make_shared<Texture>(std::make_shared<TextureRoot>(20, 10));
        placeholder = std::make_shared<Texture>(std::make_shared<TextureRoot>(32, 32));
        atlas = std::make_shared<TextureAtlas>(std::make_shared<Texture>(std::make_shared<TextureRoot>(16, 16)));
        atlas->addRegion("Chip", TextureAtlas::Region{Rectangle{0, 0, 8, 8}, std::nullopt, false});
    }
    std::shared_ptr<Texture> getTexture(std::string_view name) override { return name == "Chip" ? chip : placeholder; }
    bool hasTexture(std::string_view name) override { return name == "Chip"; }
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view name) override {
        return name == "Atlas" ? atlas : nullptr;
    }
    Value getXml(std::string_view name) override { return name == "Paytable" ? Value::xml("<rows/>") : Value(); }
    Value getObject(std::string_view name) override {
        if (name.size() > 7 && name.substr(name.size() - 7) == "_layout") return input[name];
        return input["objects"][name];
    }

    Value input;
    std::shared_ptr<Texture> chip, placeholder;
    std::shared_ptr<TextureAtlas> atlas;
};

struct Session {
    ReflectRegistry registry;
    std::shared_ptr<InputAssets> assets = std::make_shared<InputAssets>();
    GameUIBuilder builder{registry, assets};

    Session() {
        registerGeometryClasses(registry);
        registerTextureClasses(registry);
        registerDisplayClasses(registry);
        registerTextClasses(registry, std::make_shared<BitmapFontRegistry>());
        ui::registerUiClasses(registry);
        ui::registerUiListClasses(registry);
        registerLayoutClasses(registry);
    }
};

std::vector<std::string> tagsOf(const Value& input) {
    std::vector<std::string> tags;
    if (auto list = input["tags"].asArray())
        for (const Value& t : list->dense)
            if (auto s = t.asString()) tags.emplace_back(*s);
    return tags;
}

template <typename F>
void attempt(F&& build) {
    try {
        build();
    } catch (const Error&) {
        // a layout that cannot be built says why; anything else would escape and fail the run
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Session* session = new Session();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    json::ParseResult parsed = json::parse(text);
    const Value layout = parsed.ok() ? parsed.value : Value(std::string(text));
    session->assets->input = parsed.ok() ? parsed.value : Value();

    attempt([&] { session->builder.load(layout, true); });
    attempt([&] {
        auto groups = std::make_shared<ControlGroups>();
        auto indexes = std::make_shared<ControlGroupIndexes>();
        GameUIBuilder::HookScope hooks(session->builder, std::make_shared<LoadTreeHandler>(tagsOf(layout)),
                                       std::make_shared<DisplayObjectHandler>(nullptr, nullptr, groups, indexes));
        session->builder.load(layout, false);
    });
    attempt([&] { LayoutTemplates::read(GameUIBuilder::readLayout(layout), *session->assets); });
    attempt([&] {
        const Value first = layout["layout"]["children"][0];
        if (!first.isUndefined()) session->builder.loadObject(first);
    });
    session->assets->input = Value();
    return 0;
}
