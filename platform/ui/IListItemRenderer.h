#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace lumi::ui {

class Control;
class List;

// The side of an item renderer that a list drives. A renderer shows one item of the list's
// collection at a time; the list makes renderers only for the items in view, and as it scrolls
// it hands a renderer that left the view to an item that entered it (only among renderers of
// one factory id), so a renderer shows many items in its life.
//
// Hooks, for renderers to override (each reported through the uncaught-error hook when it
// throws; the list goes on):
// - onSetup(): once, when the list has made the renderer and before its first item;
// - onDataChange(item): the renderer shows another item; with none when it is cleared (its
//   item left and no other took its place); and again with its item when the collection
//   asks for it to be shown afresh (one item updated, or all of them, or all replaced);
// - onSelectionChange(): isSelected changed;
// - onDispose(): once, when the renderer is disposed (with its list, or when the list's
//   factories change), before its children are.
class IListItemRenderer {
public:
    virtual ~IListItemRenderer();

    // The item shown (none when cleared) and its index in the collection (-1 then).
    const std::optional<Value>& data() const { return data_; }
    int index() const { return index_; }
    bool isSelected() const { return selected_; }
    // The id of the factory that made it ("" for the default factory).
    const std::string& factoryId() const { return factoryId_; }
    // The list it belongs to, while that lives.
    std::shared_ptr<List> owner() const { return owner_.lock(); }
    // The renderer as a control (itself).
    virtual Control& control() = 0;

protected:
    virtual void onSetup() {}
    virtual void onDataChange(const std::optional<Value>& item) { (void)item; }
    virtual void onSelectionChange() {}
    virtual void onDispose() {}
    // For the renderers' dispose(): runs onDispose once.
    void runDisposeHook();

private:
    friend class ListDataViewPort;
    void setUp(std::weak_ptr<List> owner, std::string factoryId);
    // Shows the item at the index; the hook runs (and the result is true) when the item is
    // another one, or when forced.
    bool show(std::optional<Value> item, int index, bool force);
    void select(bool selected);

    std::weak_ptr<List> owner_;
    std::string factoryId_;
    std::optional<Value> data_;
    int index_ = -1;
    bool selected_ = false;
    bool setUp_ = false;
    bool disposeHookRun_ = false;
};

}  // namespace lumi::ui
