/*
 * Gives the layout tests an in-memory world: assets served from maps, probe sprites that reveal
 * what a build did to them, and a test base that ties both to a real GameUIBuilder. The base fills
 * one ReflectRegistry with the platform, layout and probe classes and only then makes the builder
 * from that registry, the fake assets and a recording console. A test puts its textures, atlases
 * or objects into the assets, passes layout JSON to a load helper, and casts the result back
 * through the same registry. JSON that does not parse throws before the builder is reached.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/DisplayClasses.h"
#include "platform/display/Sprite.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/text/TextClasses.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/texture/TextureClasses.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiListClasses.h"
#include "screen/layout/GameUIBuilder.h"
#include "screen/layout/IAssetMediator.h"
#include "screen/layout/LayoutClasses.h"
#include "support/RecordingConsole.h"

namespace lumi::test {

// An asset lookup over maps the test fills; a missing texture gives one shared stand-in.
class FakeAssets : public IAssetMediator {
public:
    // A miss does not give null unless a test resets placeholder, so a caller can tell a miss only
    // through hasTexture or by comparing with placeholder.
    std::shared_ptr<Texture> getTexture(std::string_view name) override {
        auto it = textures.find(std::string(name));
        return it == textures.end() ? placeholder : it->second;
    }
    bool hasTexture(std::string_view name) override { return textures.count(std::string(name)) != 0; }
    // Unlike a texture, a missing atlas is null.
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view name) override {
        auto it = atlases.find(std::string(name));
        return it == atlases.end() ? nullptr : it->second;
    }
    Value getXml(std::string_view name) override {
        auto it = xml.find(std::string(name));
        return it == xml.end() ? Value() : it->second;
    }
    // The name is noted before the lookup, so asked lists misses and repeats too, in call order.
    Value getObject(std::string_view name) override {
        asked.push_back(std::string(name));
        auto it = objects.find(std::string(name));
        return it == objects.end() ? Value() : it->second;
    }

    // Each call makes a new root, so two textures of the same size are still different objects.
    static std::shared_ptr<Texture> texture(int width, int height) {
        return std::make_shared<Texture>(std::make_shared<TextureRoot>(width, height));
    }

    std::shared_ptr<Texture> placeholder = texture(32, 32);
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, std::shared_ptr<TextureAtlas>> atlases;
    std::map<std::string, Value> xml;
    std::map<std::string, Value> objects;
    std::vector<std::string> asked;
};

// A sprite that writes down the order in which its properties are assigned.
class OrderProbe : public Sprite {
public:
    // The setters bound in registerProbes append their property's name here and drop the value. A
    // property assigned twice is therefore listed twice.
    std::vector<std::string> order;
};

// A sprite that keeps the arguments it was constructed with; an argument below 0 makes its
// one-argument constructor fail.
class ArgsProbe : public Sprite {
public:
    explicit ArgsProbe(std::vector<double> given = {}) : args(std::move(given)) {}
    std::vector<double> args;
    // Stays true only for a probe made by the registered constructor without arguments; the other
    // two clear it. This tells which constructor ran without looking at args.
    bool bare = true;
};

// A sprite with one property that takes any value as it stands.
class Holder : public Sprite {
public:
    Value held;
};

// A class that fails to construct whatever it is given.
class Unbuildable : public Sprite {};

inline json::ParseResult parseJson(std::string_view text) { return json::parse(text); }

// Throws on malformed text and puts the parser's message and the whole text in the error, so a
// typo in a test's JSON points to itself.
inline Value jsonValue(std::string_view text) {
    auto r = json::parse(text);
    if (!r.ok()) throw std::runtime_error("bad test JSON: " + r.error->message + " in " + std::string(text));
    return r.value;
}

// The leading :: is needed because, inside lumi, plain testing finds lumi::testing, the namespace
// RecordingConsole comes from.
class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        registerGeometryClasses(registry);
        registerTextureClasses(registry);
        registerDisplayClasses(registry);
        registerTextClasses(registry, std::make_shared<BitmapFontRegistry>());
        ui::registerUiClasses(registry);
        ui::registerUiListClasses(registry);
        registerLayoutClasses(registry);
        registerProbes();
        // Made in the body instead of a member initialiser, so that the registry is already full
        // when the builder receives it.
        builder = std::make_unique<GameUIBuilder>(registry, assets, console);
    }

    void registerProbes() {
        // Kept in a variable because the properties are added in a loop, before the finished
        // description goes to the registry.
        auto builderOf = ReflectClassBuilder<OrderProbe>("test.OrderProbe").group(kLayoutElements).extends<Sprite>();
        builderOf.constructor<>();
        for (const char* name : {"x", "y", "width", "height", "scaleX", "scaleY", "rotation", "alpha", "name", "Z",
                                 "\xEF\xBD\x9A", "\xF0\x9F\x98\x80"}) {
            // Each setter captures its own copy of the name, since it is called long after the
            // loop has ended.
            const std::string key = name;
            builderOf.property<Value>(
                key, [](const OrderProbe&) { return Value(); },
                [key](OrderProbe& p, Value) { p.order.push_back(key); });
        }
        registry.add(builderOf);

        // The three constructors differ in their number of arguments: none, one or two. Only the
        // one-argument form checks its value: -1 throws "refused" and 0 passes, while the pair -1,
        // 5 is accepted and stored as it is.
        registry.add(ReflectClassBuilder<ArgsProbe>("test.ArgsProbe")
                         .group(kLayoutElements)
                         .extends<Sprite>()
                         .constructor([]() { return std::make_shared<ArgsProbe>(); })
                         .constructor([](double a) {
                             if (a < 0) throw std::runtime_error("refused");
                             auto p = std::make_shared<ArgsProbe>(std::vector<double>{a});
                             p->bare = false;
                             return p;
                         })
                         .constructor([](double a, double b) {
                             auto p = std::make_shared<ArgsProbe>(std::vector<double>{a, b});
                             p->bare = false;
                             return p;
                         })
                         .property<Value>("tags", [](const ArgsProbe&) { return Value(); }, [](ArgsProbe&, Value) {}));
        registry.add(ReflectClassBuilder<Holder>("test.Holder")
                         .group(kLayoutElements)
                         .extends<Sprite>()
                         .constructor<>()
                         .property<Value>("held", [](const Holder& h) { return h.held; },
                                          [](Holder& h, Value v) { h.held = std::move(v); }));
        // The lambda spells out its return type because a body that only throws would be deduced
        // as void, which says nothing about the class being constructed.
        registry.add(ReflectClassBuilder<Unbuildable>("test.Unbuildable")
                         .group(kLayoutElements)
                         .extends<Sprite>()
                         .constructor([]() -> std::shared_ptr<Unbuildable> { throw std::runtime_error("no"); }));
    }

    GameUIBuilder::Result load(std::string_view text, bool trim = false) { return builder->load(jsonValue(text), trim); }

    // The error a build stops with.
    std::string loadError(std::string_view text) {
        // Parsing happens inside the try as well, so malformed JSON comes back as a "bad test
        // JSON" message and not as a builder error. A build that succeeds gives "(built)", which
        // keeps success distinct from an error with an empty message.
        try {
            builder->load(jsonValue(text), false);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(built)";
    }

    // What a holder built from the layout element {"cls": "test.Holder", "params": {"held": object}} holds.
    Value held(std::string_view object) {
        // The object is pasted in as raw JSON, so a string must bring its own quotes: 5 gives
        // {"held": 5}, and "a" with its quotes gives {"held": "a"}. The three closing braces end
        // params, the element and the document.
        const auto r = load(std::string(R"({"layout": {"cls": "test.Holder", "customParams": {}, "params": {"held": )") +
                            std::string(object) + "}}}");
        return registry.cast<Holder>(r.object)->held;
    }

    template <typename T>
    std::shared_ptr<T> as(const Value& v) {
        return registry.cast<T>(v);
    }

    // Members are destroyed in reverse order, so the builder, declared last, goes before the
    // registry and the helpers it was made from. Keep it last.
    ReflectRegistry registry;
    std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
    std::shared_ptr<testing::RecordingConsole> console = std::make_shared<testing::RecordingConsole>();
    std::unique_ptr<GameUIBuilder> builder;
};

}  // namespace lumi::test
