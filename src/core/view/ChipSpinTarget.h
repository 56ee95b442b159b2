#pragma once

#include <cstdint>
#include <memory>

namespace lumi {

class DisplayObject;

// A HUD bar that receives flying chips: the control the chips aim at, the bounce of its chip
// counter as a chip lands, and the count-up of its balance. The chip-spin overlay aims at the
// first live bar in rank order; the bars belong to libraries the overlay cannot name (the
// blackjack bar comes after it), so each live bar holds a Registration in its rank for as long
// as it lives.
class ChipSpinTarget {
public:
    // Lower ranks win: the lobby HUD over the blackjack bar over the slot control bar.
    enum class Rank : int { LobbyHud = 0, BlackjackBar = 1, SlotBar = 2 };

    virtual ~ChipSpinTarget() = default;

    // The control flying chips aim at (the bars' "CreditChip"); none when the layout lacks it.
    virtual std::shared_ptr<DisplayObject> chipSpinTarget() const = 0;
    // The counter's landing bounce.
    virtual void playChipBounce() = 0;
    // Counts the bar's balance up to `chips` over `duration` seconds.
    virtual void bangUpChips(double chips, double duration) = 0;

    // A bar's place among the live targets, held by the bar; it leaves when released or
    // destroyed. Moving hands the place on.
    class Registration {
    public:
        Registration() = default;
        Registration(Rank rank, ChipSpinTarget& target);
        ~Registration() { release(); }
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

        void release();
        bool registered() const { return id_ != 0; }

    private:
        uint64_t id_ = 0;
    };

    // A live target as it is kept across frames: get() answers none once its bar has left.
    class Ref {
    public:
        Ref() = default;
        explicit Ref(uint64_t id) : id_(id) {}
        ChipSpinTarget* get() const;
        explicit operator bool() const { return get() != nullptr; }

    private:
        uint64_t id_ = 0;
    };

    // The live target of the lowest rank (the earliest registered within a rank); an empty Ref
    // when no bar lives.
    static Ref first();
};

}  // namespace lumi
