#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/value/Value.h"
#include "screen/layout/LayoutTemplates.h"

namespace lumi {

class DisplayObject;
class DisplayObjectContainer;
class GameUIBuilder;
class IAssetMediator;

// A view's style templates (element definitions from its layout's "Assets", keyed by name)
// and the pools of their instances, which screens and sub-views share. Short-lived copies
// (reel symbols, payline overlays, cards) come from a pool per name: a free list of instances
// given back and waiting, and a used list of instances handed out.
//
// A reused instance is not reset: it keeps the properties it had when it was given back, so
// the caller sets what it needs after each instantiation.
class StyleTemplates {
public:
    using Definitions = LayoutTemplates::Definitions;

    StyleTemplates();
    ~StyleTemplates();
    StyleTemplates(const StyleTemplates&) = delete;
    StyleTemplates& operator=(const StyleTemplates&) = delete;

    // Replaces the definitions with those of a built layout's "Assets" child; errors of the
    // reading (see LayoutTemplates) reach the caller and leave the definitions as they were.
    void read(const Value& layoutData, IAssetMediator& assets);
    void setDefinitions(Definitions definitions);
    const Definitions& definitions() const;
    bool hasStyle(std::string_view name) const;

    // An instance of the template, added on top of the parent's children when a parent is
    // given. With useCache the most recently given back instance of the name is taken when
    // there is one, and the instance is recorded as handed out; with autoReturn too it gives
    // itself back when it leaves the stage or dispatches "complete", whichever comes first.
    // Without useCache the instance is built and not tracked.
    //
    // New instances are built with the builder's loadObject with neither hook, so they join no
    // control group and get no sound manager or statistics controller. A name without a
    // definition throws lumi::Error "Could not find style \"<name>\"."; a definition that
    // builds no display object throws too.
    std::shared_ptr<DisplayObject> instantiateStyle(GameUIBuilder& builder, std::string_view name,
                                                    const std::shared_ptr<DisplayObjectContainer>& parent = nullptr,
                                                    bool useCache = true, bool autoReturn = true);

    // Gives an instance back to the pool of the name (none: the instance's own name): when
    // that pool exists and its free list does not hold the instance yet, the instance joins
    // the free list and leaves the used list. In every case its animations stop and it is
    // detached from its parent, not disposed. Nothing for none.
    void returnStyleInstance(const std::shared_ptr<DisplayObject>& instance,
                             std::optional<std::string_view> name = std::nullopt);
    // Gives back every handed-out instance of the name, the last handed out first.
    void returnAllStyleInstances(std::string_view name);

    // Disposes every instance of every pool, free or handed out, and forgets the pools; the
    // definitions stay.
    void disposeAll();

    // How many instances of the name wait in the free list, and how many are handed out.
    std::size_t freeCount(std::string_view name) const;
    std::size_t usedCount(std::string_view name) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace lumi
