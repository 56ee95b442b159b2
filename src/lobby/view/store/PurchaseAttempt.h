#pragma once

#include <functional>
#include <memory>

#include "core/dataModel/ProductInfo.h"
#include "platform/event/Connection.h"

namespace lumi {

class BaseSignal;
class DisplayMessageBoxSignal;
class IPackageUtil;
class IPlayerService;
class IProductStoreService;
class ITableModel;
class MiniSoundManager;

// One purchase of a selling screen, from the store's answer to the confirmation's collect.
// It holds the store's listeners and what the collect steps need, not the screen that
// started it: a purchase may complete after its screen is gone (left while the receipt is
// verified), and then the confirmation still shows and updates still resume, while only the
// screen's own steps are skipped. Its listeners keep it alive until the store has answered,
// the box's callbacks until the box is gone.
class PurchaseAttempt : public std::enable_shared_from_this<PurchaseAttempt> {
public:
    struct Services {
        // Held weakly: the store keeps the attempt through its listeners until it answers, and
        // a strong hold back would keep both for good when no answer comes.
        std::weak_ptr<IProductStoreService> store;
        std::shared_ptr<IPackageUtil> packages;
        std::shared_ptr<BaseSignal> showSpinner;
        std::shared_ptr<BaseSignal> hideSpinner;
        std::shared_ptr<BaseSignal> playerDataCommand;
        std::shared_ptr<DisplayMessageBoxSignal> displayMessageBox;
        std::shared_ptr<IPlayerService> players;
        std::shared_ptr<ITableModel> table;
        // The screen's sounds: the collect sound plays while the screen's sounds are there.
        std::weak_ptr<MiniSoundManager> sounds;
    };

    explicit PurchaseAttempt(Services services) : services_(std::move(services)) {}

    // Listens once to the store's completion and cancel: whichever comes first ends the
    // listening, drops the other listener and runs its step, so that a later purchase
    // anywhere reaches neither.
    void listen(std::function<void()> completed, std::function<void()> canceled);
    bool listening() const { return completed_.connected() || canceled_.connected(); }
    void stopListening();

    void showSpinner() const;
    void hideSpinner() const;
    // The store completed: the spinner goes and player-data updates pause until the collect.
    void completed() const;
    // The "THANK YOU!" box for the product; its collect runs the collect steps, then
    // `confirmed` (the screen's own step, when there is one).
    void confirm(const ProductInfo& product, std::function<void()> confirmed);
    // The table polled again when the player sits at one, updates on, a full player-data
    // refresh.
    void collect() const;

private:
    Services services_;
    Connection completed_;
    Connection canceled_;
};

}  // namespace lumi
