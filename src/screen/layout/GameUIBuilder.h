#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"
#include "screen/layout/LayoutElementMap.h"

namespace lumi {

class ConsoleModel;
class DisplayObject;
class DisplayObjectHandler;
class IAssetMediator;
class ILoadTreeHandler;
class ReflectRegistry;

// Builds display trees from layout files: JSON trees of elements, each naming its class by
// dotted name ("cls"), its constructor arguments, its properties ("params"), builder settings
// ("customParams") and its children. Classes come only from the registry's layout-element
// group, so a downloaded layout can never construct a data model or a service; textures,
// atlases, XML, JSON and sub-layouts come from the view's asset lookup.
//
// Two hooks shape a build: the veto, asked before each element is created, and the element
// hook, run after each element's subtree is built (so it sees elements in post-order, a
// sourced sub-layout's elements before the element that sources them). A view sets both for
// one build only (HookScope), so that style templates built later with loadObject join no
// group and get no sound manager.
//
// A layout that cannot be built (a class the registry lacks, a missing atlas, XML or JSON
// resource, a missing or looping sub-layout, a property that refuses its value) throws
// lumi::Error naming the element, to whoever asked for the build; nothing is retried.
class GameUIBuilder {
public:
    // What a build gives: the root element (none when the veto left it out), every element of
    // the tree with its definition (a sourced sub-layout's elements are in its own map, not
    // here), and the parsed layout.
    struct Result {
        Value object;
        std::shared_ptr<DisplayObject> display;  // the root as a display object, when it is one
        LayoutElementMap params;
        Value data;
    };

    // The two hooks for the length of one scope, cleared when it ends (also by an error).
    class HookScope {
    public:
        HookScope(GameUIBuilder& builder, std::shared_ptr<ILoadTreeHandler> veto,
                  std::shared_ptr<DisplayObjectHandler> onCreate);
        ~HookScope();
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;

    private:
        GameUIBuilder& builder_;
    };

    // More elements than this in one build (sub-layouts included) stop it: a layout whose
    // sub-layouts source one another many times over would otherwise build without end.
    static constexpr std::size_t MAX_ELEMENTS = 20000;

    // console: where the lookups' and the builder's diagnostic lines go; none: the console's
    // instance.
    GameUIBuilder(const ReflectRegistry& registry, std::shared_ptr<IAssetMediator> assets,
                  std::shared_ptr<ConsoleModel> console = nullptr);
    ~GameUIBuilder();
    GameUIBuilder(const GameUIBuilder&) = delete;
    GameUIBuilder& operator=(const GameUIBuilder&) = delete;

    // Builds a whole layout file, given as JSON text or as the parsed object. With
    // trimLeadingSpace the root's children are shifted so that their smallest left and top
    // edges are 0.
    Result load(const Value& layout, bool trimLeadingSpace = false);
    // Builds one element definition with its subtree, with a fresh map (data stays undefined).
    Result loadObject(const Value& definition);

    // A layout as the builder reads it: a text is parsed as JSON (an error names the offset,
    // line and column), anything else is returned unchanged.
    static Value readLayout(const Value& layout);

    const std::shared_ptr<ILoadTreeHandler>& loadTreeHandler() const { return veto_; }
    void setLoadTreeHandler(std::shared_ptr<ILoadTreeHandler> handler) { veto_ = std::move(handler); }
    const std::shared_ptr<DisplayObjectHandler>& displayObjectHandler() const { return onCreate_; }
    void setDisplayObjectHandler(std::shared_ptr<DisplayObjectHandler> handler) { onCreate_ = std::move(handler); }
    const std::shared_ptr<IAssetMediator>& assetMediator() const { return assets_; }

private:
    class Build;
    friend class Build;

    const ReflectRegistry& registry_;
    std::shared_ptr<IAssetMediator> assets_;
    std::shared_ptr<ConsoleModel> console_;
    std::shared_ptr<ILoadTreeHandler> veto_;
    std::shared_ptr<DisplayObjectHandler> onCreate_;
};

}  // namespace lumi
