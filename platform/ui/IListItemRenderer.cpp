/*
 * Tracks what a renderer currently shows and calls its hooks only on real changes, each through a
 * guard that catches what the hook throws.
 */
#include "platform/ui/IListItemRenderer.h"

#include "platform/error/UncaughtErrors.h"

namespace lumi::ui {

IListItemRenderer::~IListItemRenderer() = default;

void IListItemRenderer::runDisposeHook() {
    if (disposeHookRun_) return;
    // Set before the hook runs, so a hook that leads back here does not run it twice.
    disposeHookRun_ = true;
    UncaughtErrors::runGuarded([&] { onDispose(); });
}

void IListItemRenderer::setUp(std::weak_ptr<List> owner, std::string factoryId) {
    // Owner and factory id are taken on each call; only onSetup() is limited to the first.
    owner_ = std::move(owner);
    factoryId_ = std::move(factoryId);
    if (setUp_) return;
    setUp_ = true;
    UncaughtErrors::runGuarded([&] { onSetup(); });
}

bool IListItemRenderer::show(std::optional<Value> item, int index, bool force) {
    // Updated even when the item is the same: an item moving from index 3 to 4 gets its new index
    // without a hook call.
    index_ = item ? index : -1;
    const bool same = item.has_value() == data_.has_value() && (!item || item->sameAs(*data_));
    if (same && !force) return false;
    data_ = std::move(item);
    // A copy: the hook may clear the renderer again.
    const std::optional<Value> shown = data_;
    UncaughtErrors::runGuarded([&] { onDataChange(shown); });
    return true;
}

void IListItemRenderer::select(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    UncaughtErrors::runGuarded([&] { onSelectionChange(); });
}

}  // namespace lumi::ui
